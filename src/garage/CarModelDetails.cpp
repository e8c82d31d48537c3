/*
 * Places boxes and tubes in the facet meshes of CarFacets, picking the mesh by the material or
 * opening panel that the part belongs to. Every position comes from CarProfile in car space, so
 * parts follow the body's size and style. Add runs three passes; none reads what another put in
 * the meshes.
 */
#include "garage/CarModelDetails.h"

#include <algorithm>

using namespace platform;

void CarModelDetails::Add(const CarProfile& p, CarFacets& f) {
    Ends(p, f);
    Sides(p, f);
    StyleParts(p, f);
}

void CarModelDetails::Ends(const CarProfile& p, CarFacets& f) {
    const CarStyle& s = p.style;
    const float half = p.length * 0.5f;
    // Chrome is tested first, so it wins even if bodyBumpers is left at its default of true. With
    // both false, as for the suv, the bumpers are black trim.
    FacetMesh& bumpers = s.chromeBumpers ? f.chrome : s.bodyBumpers ? f.body : f.trim;
    // Multiplying an offset by end mirrors it, so z - end * 0.04 lies inside the car at both ends.
    for (float end : {1.0f, -1.0f}) {
        const float z = end * half, bottom = p.Sill(z), top = p.Deck(z), face = top - bottom;
        // Read 5 cm in, as the very end is the narrowest point: with cornerRound 0.16 the width
        // here has lost about 10%, not 16%.
        const float w = p.HalfWidth(z - end * 0.05f);
        bumpers.Box({0, bottom + 0.05f, z - end * 0.04f}, {w * 2.02f, 0.13f, 0.2f});
        // The front plate shares the bumper's height and stands 1.5 cm proud of it; the rear one
        // sits higher, on the tail's face.
        const float plateY = end > 0 ? bottom + 0.05f : bottom + face * 0.45f + 0.04f;
        const float plateZ = end > 0 ? z + 0.065f : z - 0.012f;
        f.chrome.Box({0, plateY, plateZ}, {0.46f, 0.11f, 0.02f});
        if (end > 0) {
            // Head lamps sit just under the bonnet's front edge, the grille between them.
            const float lh = s.lampHeight, lz = z - 0.05f, ly = p.Deck(lz) - lh * 0.5f - 0.012f;
            for (float sx : {-1.0f, 1.0f}) f.headLamps.Box({sx * (w - 0.2f), ly, lz}, {0.3f, lh, 0.14f});
            // The grille's centre never rises above the lamps' centre, however low a dropped nose
            // puts them.
            const float gh = std::max(0.05f, face * 0.3f);
            f.trim.Box({0, std::min(ly, bottom + face * 0.5f), z + 0.004f}, {w * 0.72f, gh, 0.03f});
        } else {
            const float ly = top - 0.07f;
            // A tailgate carries the skin under its window; the tail lamps sit on either side of it.
            if (s.roofToTail) f.boot.Box({0, top - 0.13f, z - 0.012f}, {w * 1.2f, 0.24f, 0.026f});
            for (float sx : {-1.0f, 1.0f}) f.tailLamps.Box({sx * (w - 0.19f), ly, z}, {0.3f, 0.09f, 0.05f});
            // This is the count per side, so a muscle car gets four; with w = 0.9 they sit at 0.45
            // and 0.55 from the middle.
            const int pipes = s.name == "muscle" ? 2 : 1;
            for (float sx : {-1.0f, 1.0f})
                for (int i = 0; i < pipes; ++i) {
                    const float x = sx * (w * 0.5f + 0.1f * float(i));
                    f.chrome.Tube({x, p.clearance + 0.1f, z - 0.07f}, {x, p.clearance + 0.1f, z + 0.25f},
                                  0.035f, 8);
                }
        }
    }
}

void CarModelDetails::Sides(const CarProfile& p, CarFacets& f) {
    // Mirrors at the windscreen's foot, on short black stalks.
    const float mz = p.windscreen - 0.12f, mw = p.HalfWidth(mz) * 0.93f, my = p.Deck(mz) + 0.1f;
    for (float sx : {-1.0f, 1.0f}) {
        f.body.Box({sx * (mw + 0.09f), my, mz}, {0.09f, 0.07f, 0.15f});
        // The stalk reaches 2 cm into the mirror, so no gap shows between them.
        f.trim.Box({sx * (mw + 0.03f), my - 0.02f, mz}, {0.07f, 0.025f, 0.04f});
    }
    // A dark interior for the open doors to show, and door handles.
    const float mid = 0.5f * (p.windscreen + p.rearScreen), len = p.windscreen - p.rearScreen - 0.1f;
    const float floorY = p.clearance + 0.08f, w = p.HalfWidth(mid);
    // At 90% of the body width the block stays inside the doors: 1.62 m in a 1.8 m car leaves 9 cm
    // on each side. The 0.4 m minimum keeps its length positive for a very short cabin.
    f.trim.Box({0, 0.5f * (floorY + p.deck), mid}, {w * 1.8f, p.deck - floorY - 0.02f, std::max(len, 0.4f)});
    const float hz = p.doorRear + 0.15f, hy = p.Sill(hz) + 0.72f * (p.Deck(hz) - p.Sill(hz));
    // Handles go into the door meshes, not the trim, so that they belong to the panel that swings.
    f.leftDoor.Box({-p.HalfWidth(hz) - 0.008f, hy, hz}, {0.02f, 0.03f, 0.14f});
    f.rightDoor.Box({p.HalfWidth(hz) + 0.008f, hy, hz}, {0.02f, 0.03f, 0.14f});
}

// The tests are independent, so one style can collect several parts. Some go by flag and some by
// name: renaming "suv", "super" or "muscle" in the style table drops their parts without an error.
void CarModelDetails::StyleParts(const CarProfile& p, CarFacets& f) {
    const CarStyle& s = p.style;
    const float half = p.length * 0.5f;
    if (s.openTop) {
        // Cockpit: a black tub on the deck, two seats and the roll hoops behind them.
        const float front = p.windscreen - 0.1f, back = p.rearScreen + 0.3f, mid = 0.5f * (front + back);
        const float w = p.HalfWidth(mid) * 0.78f, y = p.Deck(mid);
        f.trim.Box({0, y + 0.01f, mid}, {w * 2, 0.02f, front - back});
        for (float sx : {-1.0f, 1.0f}) {
            f.trim.Box({sx * w * 0.5f, y + 0.12f, back + 0.35f}, {w * 0.7f, 0.08f, 0.45f});
            f.trim.Box({sx * w * 0.5f, y + 0.28f, back + 0.12f}, {w * 0.7f, 0.36f, 0.1f}, {-12, 0, 0});
            // Each seat has its own hoop: two uprights 0.4 m apart, joined by a bar that uses
            // their top points as its ends.
            f.chrome.Tube({sx * w * 0.5f - 0.2f, y, back - 0.05f},
                          {sx * w * 0.5f - 0.2f, y + 0.42f, back - 0.05f}, 0.03f, 8);
            f.chrome.Tube({sx * w * 0.5f + 0.2f, y, back - 0.05f},
                          {sx * w * 0.5f + 0.2f, y + 0.42f, back - 0.05f}, 0.03f, 8);
            f.chrome.Tube({sx * w * 0.5f - 0.2f, y + 0.42f, back - 0.05f},
                          {sx * w * 0.5f + 0.2f, y + 0.42f, back - 0.05f}, 0.03f, 8);
        }
    }
    if (s.bed) {
        const float front = p.rearScreen - 0.04f, back = -half + 0.08f, mid = 0.5f * (front + back);
        // Deck gives the belt line at the side; Crown adds the 3.5 cm by which parts on the middle
        // of the deck are raised.
        const float w = p.HalfWidth(mid), y = p.Deck(mid) + p.Crown();
        f.trim.Box({0, y + 0.005f, mid}, {w * 1.72f, 0.01f, front - back});
        for (float sx : {-1.0f, 1.0f})
            f.body.Box({sx * (w * 0.9f), y + 0.11f, mid}, {0.07f, 0.22f, front - back});
        f.boot.Box({0, y + 0.11f, back + 0.03f}, {w * 1.86f, 0.22f, 0.07f});  // the tailgate
        f.body.Box({0, y + 0.11f, front - 0.03f}, {w * 1.86f, 0.22f, 0.07f});
    }
    if (s.name == "suv")
        for (float sx : {-1.0f, 1.0f}) {
            // The rails follow the narrower roof: a 1.8 m wide suv with tumblehome 0.9 gets them
            // about 0.6 m from the middle.
            const float x = sx * p.HalfWidth(0) * 0.93f * s.tumblehome * 0.8f;
            f.trim.Tube({x, p.roof + 0.07f, p.windscreen - 0.35f}, {x, p.roof + 0.07f, p.rearScreen + 0.3f},
                        0.025f, 6);
        }
    if (s.louvres)
        for (int i = 0; i < 5; ++i) {
            // Each slat reads its own deck height, so the row follows the falling tail.
            const float z = p.rearScreen - 0.12f - 0.1f * float(i), w = p.HalfWidth(z) * 0.6f;
            f.trim.Box({0, p.Deck(z) + p.Crown() + 0.012f, z}, {w * 2, 0.02f, 0.05f});
        }
    if (s.name == "super")
        for (float sx : {-1.0f, 1.0f}) {
            // The piece covers 5 to 45 cm behind the door's rear line, clear of the opening door.
            const float z = p.doorRear - 0.25f;
            f.trim.Box({sx * (p.HalfWidth(z) + 0.005f), p.Sill(z) + 0.55f * (p.Deck(z) - p.Sill(z)), z},
                       {0.03f, 0.16f, 0.4f});
        }
    if (s.name == "muscle") {
        // Centred between windscreen and nose, and part of the bonnet mesh so that it lifts with
        // it.
        const float z = p.windscreen + (half - p.windscreen) * 0.5f;
        f.bonnet.Box({0, p.Deck(z) + p.Crown() + 0.02f, z},
                     {p.width * 0.3f, 0.05f, (half - p.windscreen) * 0.7f});
    }
}
