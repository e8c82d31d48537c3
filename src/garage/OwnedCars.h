#pragma once
#include <optional>

// How many cars the player owns, from each car's record: its save file when there is one, else the
// catalogue's shipped value. The profile's running counter can drift from the records (an old profile,
// a purchase replayed after a crash), so the menu's count is taken from the records themselves.
class OwnedCars {
public:
    // Empty while no catalogue is loaded.
    static std::optional<int> Count();
};
