#pragma once
#include <string>
#include <vector>

// How a body type bends the lofted car model: the catalogue gives each car its size, the style gives it
// its character (a hatch's cut-off tail, a pickup's bed, a super car's wedge). Visual only: the physics
// shape comes from the size alone.
struct CarStyle {
    std::string name;
    float lift = 0;             // extra height of deck and roof over the catalogue's, metres
    float cornerRound = 0.16f;  // share of the half width lost at the ends, seen from above
    float noseDrop = 0.08f;     // how far the bonnet falls from the windscreen to the nose
    float tailDrop = 0.06f;     // how far the boot falls to the tail
    float frontRake = 0.35f;    // share of the cabin length the windscreen leans over
    float rearRake = 0.22f;     // share of the cabin length the rear window leans over
    float tumblehome = 0.84f;   // roof width over belt width
    bool roofToTail = false;    // hatch and SUV: the roof runs to the tail
    bool openTop = false;       // roadster: windscreen and roll hoops, no roof
    bool bed = false;           // pickup: short cab and an open load bed
    bool fourDoors = false;     // a pillar between front and rear side windows
    bool cladding = false;      // black plastic on the sills and arches
    bool chromeBumpers = false;
    bool bodyBumpers = true;   // bumpers in the paint colour (else black)
    bool louvres = false;      // slatted engine cover behind the cabin
    float lampHeight = 0.09f;  // head lamp height; wide slim lamps read as fast cars

    // The style of a name in the catalogue; nullptr when there is no such style.
    static const CarStyle* Named(const std::string& name);
    static const std::vector<CarStyle>& All();
};
