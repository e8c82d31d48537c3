/*
 * Holds the fixed table of body styles, built on first use and shared from then on. Named searches
 * the table that All returns and gives a pointer into it, so callers share one copy of each style.
 */
#include "garage/CarStyle.h"

namespace {

std::vector<CarStyle> MakeStyles() {
    std::vector<CarStyle> all;
    CarStyle s;
    // Back to the defaults before each style; without this the coupe would inherit the hatch's
    // roofToTail.
    s = {};
    s.name = "hatch";
    s.roofToTail = true, s.noseDrop = 0.1f, s.rearRake = 0.12f, s.cornerRound = 0.2f;
    all.push_back(s);
    s = {};
    s.name = "coupe";
    s.rearRake = 0.55f, s.frontRake = 0.42f, s.noseDrop = 0.1f, s.tumblehome = 0.8f;
    all.push_back(s);
    s = {};
    s.name = "saloon";
    s.fourDoors = true, s.chromeBumpers = false, s.rearRake = 0.28f, s.tailDrop = 0.03f;
    all.push_back(s);
    s = {};
    s.name = "muscle";
    s.noseDrop = 0.02f, s.tailDrop = 0.02f, s.cornerRound = 0.06f, s.chromeBumpers = true,
    s.bodyBumpers = false, s.rearRake = 0.45f, s.lampHeight = 0.12f;
    all.push_back(s);
    s = {};
    s.name = "sports";
    s.openTop = true, s.noseDrop = 0.14f, s.cornerRound = 0.24f, s.lampHeight = 0.07f;
    all.push_back(s);
    s = {};
    s.name = "suv";
    // With bodyBumpers off and chromeBumpers left at false, the bumpers come out black.
    s.lift = 0.22f, s.roofToTail = true, s.cladding = true, s.bodyBumpers = false, s.cornerRound = 0.1f,
    s.noseDrop = 0.05f, s.frontRake = 0.3f, s.rearRake = 0.08f, s.tumblehome = 0.9f, s.fourDoors = true,
    s.lampHeight = 0.14f;
    all.push_back(s);
    s = {};
    s.name = "pickup";
    s.lift = 0.16f, s.bed = true, s.bodyBumpers = false, s.chromeBumpers = true, s.cornerRound = 0.08f,
    s.noseDrop = 0.04f, s.frontRake = 0.28f, s.rearRake = 0.06f, s.tumblehome = 0.9f, s.lampHeight = 0.14f;
    all.push_back(s);
    s = {};
    s.name = "super";
    s.noseDrop = 0.2f, s.tailDrop = 0.04f, s.cornerRound = 0.22f, s.frontRake = 0.55f, s.rearRake = 0.4f,
    s.tumblehome = 0.72f, s.louvres = true, s.lampHeight = 0.05f;
    all.push_back(s);
    return all;
}

}  // namespace

const std::vector<CarStyle>& CarStyle::All() {
    // The vector is const and lives until the program ends, so pointers and references to its
    // styles stay valid.
    static const std::vector<CarStyle> all = MakeStyles();
    return all;
}

const CarStyle* CarStyle::Named(const std::string& name) {
    // The comparison is exact, so "SUV" does not find "suv".
    for (const CarStyle& s : All())
        if (s.name == name) return &s;
    return nullptr;
}
