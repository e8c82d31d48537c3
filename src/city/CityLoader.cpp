/*
 * Turns the city's JSON text into a CityData, checking each value against its allowed range on the
 * way. LoadFile and Parse differ only in where the JSON comes from; both end in ReadCity, which
 * runs the section readers in a fixed order. The readers share one Reader, which keeps the error,
 * and return false at a fault so that the && chains stop there. The grid has to be read first,
 * because blocks, roads and the hill are checked against it.
 */
#include "city/CityLoader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/ContentReader.h"

using Json = platform::ContentReader::Json;

namespace {

// Limits x and z of a place and the centre of a restart zone, in both directions from the origin.
// A zone's size may reach twice this, enough to span the whole range.
constexpr float kMaxCoord = 5000.0f;

// The content reader with the city file's own shapes: fixed-length number lists and places.
class Reader : public platform::ContentReader {
public:
    using ContentReader::ContentReader;

    // A fixed-length array of numbers within [min, max].
    bool Numbers(const Json& obj, const std::string& path, const char* key, float* out, size_t n, float min,
                 float max, bool required = true) {
        const Json* v = Get(obj, path, key, required);
        // A missing optional list counts as success and leaves the output as it was, so the
        // caller's defaults survive.
        if (!v) return !required;
        std::string what =
            "expected an array of " + std::to_string(n) + " numbers from " + Num(min) + " to " + Num(max);
        if (!v->is_array() || v->size() != n) return Fail(Join(path, key), what);
        for (size_t i = 0; i < n; ++i) {
            // An entry that is not a number becomes NAN, so the finite check below rejects it with
            // the same message as a value out of range.
            double d = (*v)[i].is_number() ? (*v)[i].get<double>() : NAN;
            if (!std::isfinite(d) || d < min || d > max) return Fail(Join(path, key), what);
            // Entries are stored as they pass, so after a failure the output may be partly filled
            // and must not be used.
            out[i] = static_cast<float>(d);
        }
        return true;
    }
    // A place is a point on the ground, given as x then z with no height. The heading may be left
    // out and then keeps the value it had in the output.
    bool Place(const Json& obj, const std::string& path, CityPlace& out) {
        float at[2];
        if (!Numbers(obj, path, "at", at, 2, -kMaxCoord, kMaxCoord)) return false;
        out.x = at[0];
        out.z = at[1];
        return Number(obj, path, "heading", out.heading, -360, 360, false);
    }
};

bool ReadGrid(Reader& r, const Json& root, CityData& c) {
    const Json* g = r.Object(root, "", "grid");
    // The numbers are read before BlockInner is asked for, so its test sees the file's values and
    // not the defaults. A road and sidewalk too wide for the spacing is thus caught even when each
    // number is within its own range.
    return g && r.Int(*g, "grid", "columns", c.columns, 2, 12) && r.Int(*g, "grid", "rows", c.rows, 2, 12) &&
           r.Number(*g, "grid", "spacing", c.spacing, 40, 300) &&
           r.Number(*g, "grid", "roadWidth", c.roadWidth, 6, 30) &&
           r.Number(*g, "grid", "sidewalkWidth", c.sidewalkWidth, 1, 10) &&
           r.Number(*g, "grid", "laneOffset", c.laneOffset, 0.5f, 10) &&
           r.Number(*g, "grid", "groundMargin", c.groundMargin, 5, 500, false) &&
           (c.BlockInner() >= 10 || r.Fail("grid.spacing", "leaves no room for the blocks"));
}

bool ReadBlocks(Reader& r, const Json& root, CityData& c) {
    const Json* blocks = r.Array(root, "", "blocks");
    if (!blocks) return false;
    for (size_t i = 0; i < blocks->size(); ++i) {
        std::string at = Reader::Item("blocks", i);
        const Json& b = (*blocks)[i];
        if (!b.is_object()) return r.Fail(at, "expected an object");
        CityBlock block;
        // Blocks lie between the junctions, so there is one fewer of them each way: 5 columns of
        // junctions leave block columns 0 to 3, which is where the limit of columns - 2 comes
        // from.
        if (!r.Int(b, at, "column", block.column, 0, c.columns - 2) ||
            !r.Int(b, at, "row", block.row, 0, c.rows - 2) || !r.String(b, at, "kind", block.kind) ||
            !r.String(b, at, "colour", block.colour, false))
            return false;
        if (block.kind != "buildings" && block.kind != "park" && block.kind != "stuntPark")
            return r.Fail(Reader::Join(at, "kind"), "expected \"buildings\", \"park\" or \"stuntPark\"");
        // A null result ends the load, while a list with nothing in it simply leaves the block's
        // heights empty.
        if (const Json* h = r.Array(b, at, "heights", false)) {
            if (h->size() > 4) return r.Fail(Reader::Join(at, "heights"), "expected at most 4 heights");
            for (const Json& v : *h) {
                // The type test has to come first, since asking the JSON library for a number from
                // another type throws.
                if (!v.is_number() || v.get<double>() < 3 || v.get<double>() > 200)
                    return r.Fail(Reader::Join(at, "heights"), "expected heights from 3 to 200");
                block.heights.push_back(v.get<float>());
            }
        } else {
            return false;
        }
        c.blocks.push_back(std::move(block));
    }
    return true;
}

// A road between neighbouring junctions of the grid.
bool ReadRoad(Reader& r, const Json& obj, const std::string& at, const CityData& c, CityRoadRef& out) {
    // The range of 0 to 12 is only a first sieve, matching the largest grid allowed. The real grid
    // may be smaller, so the junctions are compared with it below.
    float from[2], to[2];
    if (!r.Numbers(obj, at, "from", from, 2, 0, 12) || !r.Numbers(obj, at, "to", to, 2, 0, 12)) return false;
    out = {int(from[0]), int(from[1]), int(to[0]), int(to[1])};
    bool inside =
        out.fromColumn < c.columns && out.toColumn < c.columns && out.fromRow < c.rows && out.toRow < c.rows;
    // Counts the grid steps between the two ends. From [1, 2] to [1, 3] is 0 + 1 = 1 and passes;
    // the diagonal to [2, 3] gives 2, and a road back to its own start gives 0, so both are
    // refused.
    int steps = std::abs(out.fromColumn - out.toColumn) + std::abs(out.fromRow - out.toRow);
    if (!inside || steps != 1) return r.Fail(at, "expected two neighbouring junctions of the grid");
    return true;
}

bool ReadFeatures(Reader& r, const Json& root, CityData& c) {
    const Json* tunnel = r.Object(root, "", "tunnel");
    // The hill is looked up only when the tunnel was found, so the single null test below covers
    // both.
    const Json* hill = tunnel ? r.Object(root, "", "hill") : nullptr;
    // The ramp length is capped by the spacing already read: at a spacing of 100 it may be 45 at
    // most, so two such lengths still leave 10 of the road between them.
    if (!hill || !ReadRoad(r, *tunnel, "tunnel", c, c.tunnel) ||
        !r.Number(*tunnel, "tunnel", "height", c.tunnelHeight, 4, 20, false) ||
        !ReadRoad(r, *hill, "hill", c, c.hill) ||
        !r.Number(*hill, "hill", "height", c.hillHeight, 1, 20, false) ||
        !r.Number(*hill, "hill", "rampLength", c.hillRampLength, 8, 0.45f * c.spacing, false))
        return false;
    const Json* ramps = r.Array(root, "", "stuntRamps", false);
    for (size_t i = 0; ramps && i < ramps->size(); ++i) {
        std::string at = Reader::Item("stuntRamps", i);
        CityRamp ramp;
        float size[3];
        if (!r.Place((*ramps)[i], at, ramp.at) || !r.Numbers((*ramps)[i], at, "size", size, 3, 0.5f, 60))
            return false;
        ramp.size = {size[0], size[1], size[2]};
        c.ramps.push_back(ramp);
    }
    // Null means the list could not be read; an empty list passes and adds no ramps.
    return ramps != nullptr;
}

bool ReadProps(Reader& r, const Json& root, CityData& c) {
    // These names must match the ones CityProps::Build compares with, as it passes over a kind it
    // does not know without a word. A new kind has to be added here, in the message below and
    // there.
    static const char* kinds[] = {"bin", "busStop", "bench", "mirror", "hydrant", "fence", "sign", "gate"};
    const Json* props = r.Array(root, "", "props", false);
    for (size_t i = 0; props && i < props->size(); ++i) {
        std::string at = Reader::Item("props", i);
        CityProp p;
        if (!r.String((*props)[i], at, "kind", p.kind) || !r.Place((*props)[i], at, p.at)) return false;
        if (std::find(std::begin(kinds), std::end(kinds), p.kind) == std::end(kinds))
            return r.Fail(Reader::Join(at, "kind"),
                          "expected bin, busStop, bench, mirror, hydrant, fence, sign or gate");
        c.props.push_back(p);
    }
    // The zones are read only if the props went through, so the closing null test answers for both
    // lists. Unlike the props, this list is asked for as required.
    const Json* zones = props ? r.Array(root, "", "restartZones") : nullptr;
    for (size_t i = 0; zones && i < zones->size(); ++i) {
        std::string at = Reader::Item("restartZones", i);
        float centre[3], size[3];
        if (!r.Numbers((*zones)[i], at, "centre", centre, 3, -kMaxCoord, kMaxCoord) ||
            !r.Numbers((*zones)[i], at, "size", size, 3, 0.5f, 2 * kMaxCoord))
            return false;
        c.restartZones.push_back({{centre[0], centre[1], centre[2]}, {size[0], size[1], size[2]}});
    }
    return zones != nullptr;
}

bool ReadPeople(Reader& r, const Json& root, CityData& c) {
    const Json* spawn = r.Object(root, "", "spawn");
    if (!spawn || !r.Place(*spawn, "spawn", c.spawn)) return false;
    const Json* police = r.Array(root, "", "police");
    for (size_t i = 0; police && i < police->size(); ++i) {
        CityPlace p;
        if (!r.Place((*police)[i], Reader::Item("police", i), p)) return false;
        c.police.push_back(p);
    }
    // Each section is fetched only when the one before it was found, so a pedestrians object that
    // is not null proves that police and traffic are there too.
    const Json* traffic = police ? r.Object(root, "", "traffic") : nullptr;
    const Json* peds = traffic ? r.Object(root, "", "pedestrians") : nullptr;
    return peds && r.Int(*traffic, "traffic", "cars", c.trafficCars, 0, 200) &&
           r.Number(*traffic, "traffic", "cruiseKmh", c.trafficCruiseKmh, 5, 120) &&
           r.Number(*traffic, "traffic", "spawnRadius", c.trafficSpawnRadius, 50, 5000, false) &&
           r.Number(*traffic, "traffic", "signalCycleSeconds", c.signalCycleSeconds, 2, 120, false) &&
           r.Int(*peds, "pedestrians", "count", c.pedestrians, 0, 400) &&
           r.Number(*peds, "pedestrians", "walkSpeed", c.walkSpeed, 0.2f, 5, false);
}

bool ReadTuning(Reader& r, const Json& root, CityData& c) {
    const Json* deco = r.Object(root, "", "decoration", false);
    const Json* cull = r.Object(root, "", "culling", false);
    const Json* quality = r.Object(root, "", "quality", false);
    const Json* light = r.Object(root, "", "lighting", false);
    // All four sections are optional, so a null pointer may just mean absent. The recorded error
    // is what tells a malformed section from one left out.
    if (!r.error().empty()) return false;
    if (light && (!r.Number(*light, "lighting", "dayCycleSeconds", c.dayCycleSeconds, 0, 86400, false) ||
                  !r.Number(*light, "lighting", "startHour", c.startHour, 0, 24, false)))
        return false;
    if (deco && !r.Number(*deco, "decoration", "lampSpacing", c.lampSpacing, 5, 200, false)) return false;
    if (cull && (!r.Number(*cull, "culling", "pedestrians", c.pedestrianCullDistance, 10, 5000, false) ||
                 !r.Number(*cull, "culling", "traffic", c.trafficCullDistance, 10, 5000, false)))
        return false;
    if (quality && (!r.Number(*quality, "quality", "targetFpsMin", c.targetFpsMin, 1, 500, false) ||
                    !r.Number(*quality, "quality", "targetFpsMax", c.targetFpsMax, 1, 500, false) ||
                    !r.Bool(*quality, "quality", "adaptive", c.adaptiveQuality, false)))
        return false;
    // Compared even if the file gives one limit or neither, so a minimum raised above the default
    // maximum is refused until the maximum is raised as well.
    if (c.targetFpsMax < c.targetFpsMin)
        return r.Fail("quality.targetFpsMax", "expected at least targetFpsMin");
    return true;
}

bool ReadTaxiJobs(Reader& r, const Json& root, CityData& c) {
    const Json* items = r.Array(root, "", "taxiJobs", false);
    for (size_t i = 0; items && i < items->size(); ++i) {
        const Json& item = (*items)[i];
        std::string at = Reader::Item("taxiJobs", i);
        CityTaxiJob job;
        if (!r.Place(item, at, job.at)) return false;
        struct Part {
            const char* key;
            CityPlace* place;
        };
        // Pairs each key with the member it fills, so the three places share one piece of reading
        // code and a fault still names its own key. The pointers refer to the local job, which is
        // copied into the list only after all three are read.
        for (Part p : {Part{"pickup", &job.pickup}, Part{"passenger", &job.passenger},
                       Part{"dropoff", &job.dropoff}}) {
            const Json* o = r.Object(item, at, p.key);
            if (!o || !r.Place(*o, Reader::Join(at, p.key), *p.place)) return false;
        }
        c.taxiJobs.push_back(job);
    }
    return items != nullptr;
}

bool ReadSpeedCameras(Reader& r, const Json& root, CityData& c) {
    const Json* items = r.Array(root, "", "speedCameras", false);
    for (size_t i = 0; items && i < items->size(); ++i) {
        std::string at = Reader::Item("speedCameras", i);
        CitySpeedCamera cam;
        // A reward of 0 is allowed, but the required speed must be at least 1.
        if (!r.Place((*items)[i], at, cam.at) || !r.Int((*items)[i], at, "reward", cam.reward, 0, 1000000) ||
            !r.Int((*items)[i], at, "requiredSpeed", cam.requiredSpeed, 1, 1000))
            return false;
        c.speedCameras.push_back(cam);
    }
    return items != nullptr;
}

bool ReadTokens(Reader& r, const Json& root, CityData& c) {
    const Json* items = r.Array(root, "", "tokens", false);
    for (size_t i = 0; items && i < items->size(); ++i) {
        std::string at = Reader::Item("tokens", i);
        CityToken t;
        if (!r.Place((*items)[i], at, t.at) || !r.String((*items)[i], at, "kind", t.kind)) return false;
        // The kind is compared exactly, so a capital letter or a plural fails the file.
        if (t.kind != "cash" && t.kind != "diamond")
            return r.Fail(Reader::Join(at, "kind"), "expected cash or diamond");
        c.tokens.push_back(t);
    }
    return items != nullptr;
}

// Taxi jobs, speed cameras and the cash and diamond tokens.
bool ReadMarkers(Reader& r, const Json& root, CityData& c) {
    return ReadTaxiJobs(r, root, c) && ReadSpeedCameras(r, root, c) && ReadTokens(r, root, c);
}

bool ReadCity(Reader& r, const Json& root, CityData& out, std::string& error) {
    // Everything is read into a local city and moved out only at the end. A fault in the last
    // section therefore leaves the caller's city untouched, and the error is written only on
    // failure.
    CityData c;
    c.file = r.file();
    if (r.String(root, "", "name", c.name) && ReadGrid(r, root, c) && ReadBlocks(r, root, c) &&
        ReadFeatures(r, root, c) && ReadProps(r, root, c) && ReadPeople(r, root, c) &&
        ReadTuning(r, root, c) && ReadMarkers(r, root, c)) {
        out = std::move(c);
        return true;
    }
    error = r.error();
    return false;
}
}  // namespace

bool CityLoader::Parse(const std::string& text, const std::string& file, CityData& out, std::string& error) {
    Reader r(file);
    // With exceptions turned off, bad syntax comes back as a discarded value, which is tested
    // next. The file name is used only to label messages; nothing is opened here.
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded())
        r.Fail("", "not valid JSON");
    else if (!root.is_object())
        r.Fail("", "the top level is not an object");
    // Both faults above meet here, so no section reader sees a root that is not an object.
    if (!r.ok()) {
        error = r.error();
        return false;
    }
    return ReadCity(r, root, out, error);
}

bool CityLoader::LoadFile(const std::string& path, CityData& out, std::string& error) {
    Reader r(path);
    Json root;
    if (!r.Open(root)) {
        error = r.error();
        return false;
    }
    return ReadCity(r, root, out, error);
}

std::string CityLoader::ShippedPath() {
    return platform::ContentReader::ContentDir() + "/" + kCityFile;
}
