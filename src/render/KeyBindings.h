#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Input.h"

namespace render {

// Confirm presses the focused button, and the buttons that answer the confirm key of their own (the
// city's ACCEPT, START and CONTINUE).
enum class DriveAction { Accelerate, Brake, SteerLeft, SteerRight, Handbrake, Boost, Back, Lights, Confirm };
constexpr int kDriveActionCount = 9;

// Which keyboard keys drive which action. Kept in the player profile ("KeyBinding_" + action name,
// a comma-separated list of key names) so a player's remapping survives restarts.
class KeyBindings {
public:
    // Each action's list is stored under this prefix and the action's name (the profile's key table
    // lists the family; the window back end may not include it).
    static constexpr const char* kProfilePrefix = "KeyBinding_";

    KeyBindings() { ResetToDefaults(); }

    static const char* ActionName(DriveAction a);
    // The key the game reads for the action, whatever physical key the player bound to it.
    static platform::KeyCode CanonicalKey(DriveAction a);
    static std::string KeyName(platform::KeyCode k);
    static platform::KeyCode KeyFromName(const std::string& name);  // None when unknown

    void ResetToDefaults();
    // Reads the profile; an action without a stored list, or with no usable key in it, keeps its default.
    void Load();
    void Save() const;

    const std::vector<platform::KeyCode>& Keys(DriveAction a) const { return keys_[int(a)]; }
    // Binds keys to an action; a key drives one action only, so it is taken off any other.
    void Bind(DriveAction a, const std::vector<platform::KeyCode>& keys);
    // The action a key drives, if any.
    bool ActionFor(platform::KeyCode k, DriveAction& out) const;

private:
    std::array<std::vector<platform::KeyCode>, kDriveActionCount> keys_;
};

}  // namespace render
