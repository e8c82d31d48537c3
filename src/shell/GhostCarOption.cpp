/*
 * Keeps the ghost car setting in the player preferences and mirrors it in a label, reading it back
 * through GhostsOn instead of caching it.
 */
#include "shell/GhostCarOption.h"

#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"
#include "shell/MenuServices.h"

using namespace platform;

bool GhostCarOption::GhostsOn() {
    // The key stores hiding, not showing, so an unset key reads 0 and means "On"; Toggle writes 1
    // when ghosts are on.
    return PlayerPrefs::GetInt(ProfileKeys::HideGhost, 0) != 1;
}

void GhostCarOption::Start() {
    Show();
}

void GhostCarOption::Toggle() {
    PlayerPrefs::SetInt(ProfileKeys::HideGhost, GhostsOn() ? 1 : 0);
    if (label) menu_services::RestartTweenById(label->gameObject(), "Scale");
    Show();
}

void GhostCarOption::Show() {
    if (label) label->text = GhostsOn() ? "On" : "Off";
}
