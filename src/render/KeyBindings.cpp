/*
 * Maps keyboard keys to driving actions and stores the mapping as text in the player profile.
 * Loading starts from the defaults and passes stored lists through Bind, which filters the keys
 * and takes them off other actions. Saving writes the lists back with the same names. The key
 * table serves both directions of the name lookup, so it also decides which keys can be bound.
 */
#include "render/KeyBindings.h"

#include <algorithm>
#include <sstream>

#include "platform/PlayerPrefs.h"

using platform::KeyCode;

namespace render {

namespace {

// The name is what the profile holds, so renaming an entry makes lists saved under the old name
// lose that key on the next load.
struct Named {
    KeyCode key;
    const char* name;
};
// Every key a player may bind, by the name stored in the profile.
constexpr Named kKeys[] = {
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Return, "Return"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
};

// Indexed by the DriveAction value, so the order must match the enum. The names are also part of
// the profile keys, and changing one orphans the list stored under it.
const char* kActionNames[kDriveActionCount] = {"Accelerate", "Brake", "SteerLeft", "SteerRight", "Handbrake",
                                               "Boost",      "Back",  "Lights",    "Confirm"};

}  // namespace

const char* KeyBindings::ActionName(DriveAction a) {
    return kActionNames[int(a)];
}

// Fixed for each action and independent of keys_, so rebinding does not alter it. These keys are
// also the first default of their action in ResetToDefaults.
KeyCode KeyBindings::CanonicalKey(DriveAction a) {
    switch (a) {
        case DriveAction::Accelerate:
            return KeyCode::UpArrow;
        case DriveAction::Brake:
            return KeyCode::DownArrow;
        case DriveAction::SteerLeft:
            return KeyCode::LeftArrow;
        case DriveAction::SteerRight:
            return KeyCode::RightArrow;
        case DriveAction::Handbrake:
            return KeyCode::Space;
        case DriveAction::Boost:
            return KeyCode::LeftShift;
        case DriveAction::Back:
            return KeyCode::Escape;
        case DriveAction::Lights:
            return KeyCode::L;
        case DriveAction::Confirm:
            return KeyCode::Return;
    }
    return KeyCode::None;
}

std::string KeyBindings::KeyName(KeyCode k) {
    for (const Named& n : kKeys)
        if (n.key == k) return n.name;
    return "";
}

// The match is exact and case-sensitive: "w" or " W" with a leading space is unknown and gives
// None.
KeyCode KeyBindings::KeyFromName(const std::string& name) {
    for (const Named& n : kKeys)
        if (name == n.name) return n.key;
    return KeyCode::None;
}

void KeyBindings::ResetToDefaults() {
    keys_[int(DriveAction::Accelerate)] = {KeyCode::UpArrow, KeyCode::W};
    keys_[int(DriveAction::Brake)] = {KeyCode::DownArrow, KeyCode::S};
    keys_[int(DriveAction::SteerLeft)] = {KeyCode::LeftArrow, KeyCode::A};
    keys_[int(DriveAction::SteerRight)] = {KeyCode::RightArrow, KeyCode::D};
    keys_[int(DriveAction::Handbrake)] = {KeyCode::Space};
    keys_[int(DriveAction::Boost)] = {KeyCode::LeftShift, KeyCode::RightShift};
    keys_[int(DriveAction::Back)] = {KeyCode::Escape};
    keys_[int(DriveAction::Lights)] = {KeyCode::L};
    keys_[int(DriveAction::Confirm)] = {KeyCode::Return};
}

// Defaults go in first, so an action with nothing stored still has keys. Stored lists are then
// bound in enum order, and a later action takes a shared key from an earlier one: if Accelerate
// and Brake both list W, Brake ends up with it.
void KeyBindings::Load() {
    ResetToDefaults();
    for (int i = 0; i < kDriveActionCount; ++i) {
        std::string key = std::string(kProfilePrefix) + kActionNames[i];
        if (!platform::PlayerPrefs::HasKey(key)) continue;
        std::vector<KeyCode> keys;
        std::stringstream in(platform::PlayerPrefs::GetString(key));
        std::string name;
        // Unknown names are dropped one by one, so "W,Foo,UpArrow" still yields W and UpArrow.
        while (std::getline(in, name, ','))
            if (KeyCode k = KeyFromName(name); k != KeyCode::None) keys.push_back(k);
        if (!keys.empty()) Bind(DriveAction(i), keys);
    }
}

void KeyBindings::Save() const {
    for (int i = 0; i < kDriveActionCount; ++i) {
        std::string list;
        // Keeps the order of the keys, with a comma before each one but the first: the default
        // Accelerate list becomes "UpArrow,W".
        for (KeyCode k : keys_[i]) list += (list.empty() ? "" : ",") + KeyName(k);
        platform::PlayerPrefs::SetString(std::string(kProfilePrefix) + kActionNames[i], list);
    }
}

void KeyBindings::Bind(DriveAction a, const std::vector<KeyCode>& keys) {
    std::vector<KeyCode> mine;
    // Keeps the first occurrence of a key and drops None and duplicates. A key missing from the
    // table does not survive the trip through its name and back, so it is dropped too, as it could
    // not be saved.
    for (KeyCode k : keys)
        if (k != KeyCode::None && KeyFromName(KeyName(k)) == k &&
            std::find(mine.begin(), mine.end(), k) == mine.end())
            mine.push_back(k);
    if (mine.empty()) return;  // an action always keeps at least one key
    // Takes the new keys off the other actions before storing them, which lets ActionFor stop at
    // its first match. Binding S to Accelerate leaves a default Brake with DownArrow alone.
    for (int i = 0; i < kDriveActionCount; ++i) {
        if (i == int(a)) continue;
        auto& other = keys_[i];
        std::vector<KeyCode> left;
        for (KeyCode k : other)
            if (std::find(mine.begin(), mine.end(), k) == mine.end()) left.push_back(k);
        other = left;
    }
    keys_[int(a)] = mine;
}

// When no action has the key, out is left untouched, so callers must check the result before using
// it.
bool KeyBindings::ActionFor(KeyCode k, DriveAction& out) const {
    for (int i = 0; i < kDriveActionCount; ++i)
        if (std::find(keys_[i].begin(), keys_[i].end(), k) != keys_[i].end()) {
            out = DriveAction(i);
            return true;
        }
    return false;
}

}  // namespace render
