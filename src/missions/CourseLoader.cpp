/*
 * Parses JSON level files into CourseData or ParkingData, checking types and ranges on the way.
 * The load functions read the text, check that its root is an object and pass it through a chain
 * of section readers sharing one Reader, which holds the file's name and the error. Each section
 * reader returns false at a fault, which ends the chain, so one message comes back per file.
 * Results are built in a local value and moved to the caller only after the last check.
 */
#include "missions/CourseLoader.h"
#include "platform/persist/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/ContentReader.h"

using Json = nlohmann::json;
using platform::Vec3;

namespace {

// Limits coordinates to between -5000 and 5000 on each axis, and is also the upper limit for
// sizes.
constexpr float kMaxCoord = 5000.0f;

// The content reader with the course files' own shapes: points, sizes, poses and list elements.
class Reader : public platform::ContentReader {
public:
    using ContentReader::ContentReader;

    // Checks each component as a double before narrowing it to float. Components are stored as
    // they pass, so [1, 2, "x"] has already written the first two when it fails; callers must drop
    // the record on false.
    bool Vector(const Json& v, const std::string& path, Vec3& out, float min = -kMaxCoord,
                float max = kMaxCoord) {
        if (!v.is_array() || v.size() != 3) return Fail(path, "expected an array of 3 numbers");
        for (size_t i = 0; i < 3; ++i) {
            if (!v[i].is_number()) return Fail(path, "expected an array of 3 numbers");
            double d = v[i].get<double>();
            if (!std::isfinite(d) || d < min || d > max)
                return Fail(path, "expected numbers from " + Num(min) + " to " + Num(max));
            out[static_cast<int>(i)] = static_cast<float>(d);
        }
        return true;
    }
    // Looks the key up first. An absent optional key counts as success and leaves out untouched,
    // so callers put the default there beforehand.
    bool Vector(const Json& obj, const std::string& path, const char* key, Vec3& out, bool required = true,
                float min = -kMaxCoord, float max = kMaxCoord) {
        const Json* v = Get(obj, path, key, required);
        if (!v) return !required;
        return Vector(*v, Join(path, key), out, min, max);
    }
    // The lower limit applies to each component, so [4, 0, 2] is refused: a size can't be flat or
    // negative on any axis.
    bool Size(const Json& obj, const std::string& path, const char* key, Vec3& out, bool required = true) {
        return Vector(obj, path, key, out, required, 0.01f, kMaxCoord);
    }
    // Even an optional pose needs a position once its object is present; only yaw may be left out.
    // With no object, ok() tells a key that is simply absent from one that has already recorded a
    // fault.
    bool Pose(const Json& obj, const std::string& path, const char* key, CoursePose& out,
              bool required = true) {
        const Json* p = Object(obj, path, key, required);
        if (!p) return !required && ok();
        std::string at = Join(path, key);
        return Vector(*p, at, "position", out.position) && Number(*p, at, "yaw", out.yaw, -360, 360, false);
    }
    bool Element(const Json& item, const std::string& path) {
        if (!item.is_object()) return Fail(path, "expected an object");
        return true;
    }
};

// Serves both courses and parking levels. A block is appended only after all its fields pass, and
// the first fault ends the list. Rotation is limited to -360 to 360 on each axis.
bool ReadBlocks(Reader& r, const Json& root, std::vector<CourseBlock>& blocks) {
    const Json* arr = r.Array(root, "", "blocks", false);
    if (!arr) return false;
    for (size_t i = 0; i < arr->size(); ++i) {
        const Json& b = (*arr)[i];
        std::string at = Reader::Item("blocks", i);
        CourseBlock block;
        if (!r.Element(b, at) || !r.Vector(b, at, "position", block.position) ||
            !r.Size(b, at, "size", block.size) ||
            !r.Vector(b, at, "rotation", block.rotation, false, -360, 360) ||
            !r.String(b, at, "material", block.material, false))
            return false;
        blocks.push_back(block);
    }
    return true;
}

// Ramps turn by a single yaw, where blocks take a three-axis rotation. Position and size are
// required.
bool ReadRamps(Reader& r, const Json& root, std::vector<CourseRamp>& ramps) {
    const Json* arr = r.Array(root, "", "ramps", false);
    if (!arr) return false;
    for (size_t i = 0; i < arr->size(); ++i) {
        const Json& b = (*arr)[i];
        std::string at = Reader::Item("ramps", i);
        CourseRamp ramp;
        if (!r.Element(b, at) || !r.Vector(b, at, "position", ramp.position) ||
            !r.Size(b, at, "size", ramp.size) || !r.Number(b, at, "yaw", ramp.yaw, -360, 360, false))
            return false;
        ramps.push_back(ramp);
    }
    return true;
}

bool ReadGates(Reader& r, const Json& root, CourseData& c) {
    const Json* arr = r.Array(root, "", "gates");
    if (!arr) return false;
    // An empty array is refused as well as a missing one, so a loaded course has at least one
    // gate. CourseLibrary's templates treat a course without gates as not loaded.
    if (arr->empty()) return r.Fail("gates", "expected at least one gate");
    for (size_t i = 0; i < arr->size(); ++i) {
        const Json& g = (*arr)[i];
        std::string at = Reader::Item("gates", i);
        CourseGate gate;
        if (!r.Element(g, at) || !r.Vector(g, at, "position", gate.pose.position) ||
            !r.Number(g, at, "yaw", gate.pose.yaw, -360, 360, false) ||
            !r.Number(g, at, "width", gate.width, 1, 100, false) ||
            !r.Number(g, at, "height", gate.height, 1, 100, false))
            return false;
        // The default must be set before Pose runs, which overwrites it only with what the file
        // gives. A gate at (10, 2, 30) with yaw 90 respawns at (10, 2.5, 30) with yaw 90; a
        // respawn that gives only a position keeps the gate's yaw.
        gate.respawn = {gate.pose.position + Vec3(0, 0.5f, 0), gate.pose.yaw};
        if (!r.Pose(g, at, "respawn", gate.respawn, false)) return false;
        c.gates.push_back(gate);
    }
    return true;
}

bool ReadFailZones(Reader& r, const Json& root, CourseData& c) {
    const Json* arr = r.Array(root, "", "failZones");
    if (!arr) return false;
    if (arr->empty()) return r.Fail("failZones", "expected at least one fail zone");
    for (size_t i = 0; i < arr->size(); ++i) {
        const Json& z = (*arr)[i];
        std::string at = Reader::Item("failZones", i);
        CourseFailZone zone;
        if (!r.Element(z, at) || !r.String(z, at, "kind", zone.kind) ||
            !r.Vector(z, at, "position", zone.position) || !r.Size(z, at, "size", zone.size))
            return false;
        // The comparison is exact, so "Lava" with a capital is refused. A new kind has to be added
        // both here and to the message.
        if (zone.kind != "fall" && zone.kind != "water" && zone.kind != "lava")
            return r.Fail(Reader::Join(at, "kind"), "expected \"fall\", \"water\" or \"lava\"");
        c.failZones.push_back(zone);
    }
    // failTrigger is an index into the zones, so it is read after them: three zones allow 0 to 2.
    // The check for an empty list above keeps the upper limit from becoming -1.
    c.failTrigger = 0;
    return r.Int(root, "", "failTrigger", c.failTrigger, 0, static_cast<int>(c.failZones.size()) - 1, false);
}

// Reads a list of bare [x, y, z] points, coins for courses and cones for parking. The key both
// finds the array and names the faulty item in messages.
bool ReadPoints(Reader& r, const Json& root, const char* key, std::vector<Vec3>& out) {
    const Json* arr = r.Array(root, "", key, false);
    if (!arr) return false;
    for (size_t i = 0; i < arr->size(); ++i) {
        Vec3 p;
        if (!r.Vector((*arr)[i], Reader::Item(key, i), p)) return false;
        out.push_back(p);
    }
    return true;
}

bool ReadHelpers(Reader& r, const Json& root, CourseHelpers& h) {
    const Json* obj = r.Object(root, "", "helpers", false);
    // The section is optional: without it the helpers keep their defaults. A recorded error means
    // the key was there but unusable, and that fails the file.
    if (!obj) return r.error().empty();
    // On a const JSON object, operator[] with a missing key is undefined behaviour, so contains
    // has to come first.
    if (const Json* arrow = obj->contains("arrow") ? &(*obj)["arrow"] : nullptr) {
        if (!arrow->is_boolean()) return r.Fail("helpers.arrow", "expected true or false");
        h.arrow = arrow->get<bool>();
    }
    const Json* slopes = r.Array(*obj, "helpers", "slopes", false);
    if (!slopes) return false;
    for (size_t i = 0; i < slopes->size(); ++i) {
        const std::string at = Reader::Item("helpers.slopes", i);
        // A slope needs both its enter and its exit point; one without the other fails the file.
        CourseSlope s;
        if (!r.Element((*slopes)[i], at) || !r.Vector((*slopes)[i], at, "enter", s.enter) ||
            !r.Vector((*slopes)[i], at, "exit", s.exit))
            return false;
        h.slopes.push_back(s);
    }
    const Json* tunnels = r.Array(*obj, "helpers", "tunnels", false);
    if (!tunnels) return false;
    for (size_t i = 0; i < tunnels->size(); ++i) {
        const std::string at = Reader::Item("helpers.tunnels", i);
        CourseTunnel t;
        if (!r.Element((*tunnels)[i], at) || !r.Vector((*tunnels)[i], at, "position", t.position) ||
            !r.Size((*tunnels)[i], at, "size", t.size) ||
            !r.Number((*tunnels)[i], at, "yaw", t.yaw, -360, 360, false))
            return false;
        h.tunnels.push_back(t);
    }
    // Checkpoints are bare points with no fields of their own, so they skip the Element check that
    // slopes and tunnels go through.
    const Json* marks = r.Array(*obj, "helpers", "checkpoints", false);
    if (!marks) return false;
    for (size_t i = 0; i < marks->size(); ++i) {
        Vec3 p;
        if (!r.Vector((*marks)[i], Reader::Item("helpers.checkpoints", i), p)) return false;
        h.checkpoints.push_back(p);
    }
    return true;
}

// Sorts one mixed list into two by type. Order is kept within a type but not between them: hammer,
// floor, hammer gives two hammers and one floor, and nothing records that the floor came second.
// The type is read first because it decides which fields are looked for.
bool ReadHazards(Reader& r, const Json& root, CourseData& c) {
    const Json* arr = r.Array(root, "", "hazards", false);
    if (!arr) return false;
    for (size_t i = 0; i < arr->size(); ++i) {
        const Json& h = (*arr)[i];
        std::string at = Reader::Item("hazards", i);
        std::string type;
        if (!r.Element(h, at) || !r.String(h, at, "type", type)) return false;
        if (type == "hammer") {
            CourseHammer hm;
            if (!r.Vector(h, at, "pivot", hm.pivot) || !r.Number(h, at, "length", hm.length, 1, 50, false) ||
                !r.Number(h, at, "amplitude", hm.amplitude, 0, 90, false) ||
                !r.Number(h, at, "phase", hm.phase, -100, 100, false))
                return false;
            c.hammers.push_back(hm);
        } else if (type == "floor") {
            CourseFloor f;
            if (!r.Vector(h, at, "start", f.start) || !r.Vector(h, at, "mid", f.mid) ||
                !r.Vector(h, at, "final", f.final) || !r.Size(h, at, "size", f.size, false) ||
                !r.Number(h, at, "speed", f.speed, 0.01f, 10, false) ||
                !r.Number(h, at, "wait", f.wait, 0, 60, false))
                return false;
            c.floors.push_back(f);
        } else {
            // An unknown type fails the file instead of being skipped, so a misspelt hazard can't
            // silently vanish from a course.
            return r.Fail(Reader::Join(at, "type"), "expected \"hammer\" or \"floor\"");
        }
    }
    return true;
}

// [x, y, z, speed] points, or [x, y, z, speed, "boost"]; at names the array for messages.
bool ReadLine(Reader& r, const Json* arr, const std::string& where, std::vector<DriverPoint>& out) {
    // Accepting null lets callers pass the result of r.Array straight in.
    if (!arr) return false;
    for (size_t i = 0; i < arr->size(); ++i) {
        const Json& p = (*arr)[i];
        std::string at = Reader::Item(where, i);
        // The length is checked before any indexing, because the lines below read items 0 to 3
        // directly.
        if (!p.is_array() || p.size() < 4 || p.size() > 5)
            return r.Fail(at, "expected [x, y, z, speed] or [x, y, z, speed, \"boost\"]");
        Vec3 pos;
        // Vector accepts exactly three items, so the coordinates are copied into an array of their
        // own to get the same range checks as other points.
        Json xyz = Json::array({p[0], p[1], p[2]});
        if (!r.Vector(xyz, at, pos)) return false;
        // is_number has to be tested first, since get<double> throws on a string or an array.
        if (!p[3].is_number() || p[3].get<double>() < 0 || p[3].get<double>() > 400)
            return r.Fail(at, "expected a speed from 0 to 400 km/h as the fourth number");
        if (p.size() == 5 && p[4] != "boost") return r.Fail(at, "expected \"boost\" as the fifth item");
        // By now a fifth item can only be "boost", so the length alone sets the flag: [0, 1, 20,
        // 80] gives false and [0, 1, 20, 80, "boost"] gives true.
        out.push_back({pos, p[3].get<float>(), p.size() == 5});
    }
    return true;
}

// Shared by barriers and parked cars, which have the same fields. Yaw and length may be left out.
bool ReadObstacles(Reader& r, const Json& root, const char* key, std::vector<ParkingObstacle>& out) {
    const Json* arr = r.Array(root, "", key, false);
    if (!arr) return false;
    for (size_t i = 0; i < arr->size(); ++i) {
        const Json& o = (*arr)[i];
        std::string at = Reader::Item(key, i);
        ParkingObstacle ob;
        if (!r.Element(o, at) || !r.Vector(o, at, "position", ob.pose.position) ||
            !r.Number(o, at, "yaw", ob.pose.yaw, -360, 360, false) ||
            !r.Number(o, at, "length", ob.length, 0.5f, 100, false))
            return false;
        out.push_back(ob);
    }
    return true;
}

// The bay and its position are required; yaw and size are optional. The null test leads the chain
// so that b is not dereferenced when the object is missing.
bool ReadBay(Reader& r, const Json& root, ParkingBay& bay) {
    const Json* b = r.Object(root, "", "bay");
    return b && r.Vector(*b, "bay", "position", bay.pose.position) &&
           r.Number(*b, "bay", "yaw", bay.pose.yaw, -360, 360, false) &&
           r.Size(*b, "bay", "size", bay.size, false);
}

// The parker's legs: at least one, each with at least one point.
bool ReadParker(Reader& r, const Json& root, std::vector<ParkerLeg>& legs) {
    const Json* arr = r.Array(root, "", "parker");
    if (!arr) return false;
    if (arr->empty()) return r.Fail("parker", "expected at least one leg");
    for (size_t i = 0; i < arr->size(); ++i) {
        const Json& l = (*arr)[i];
        std::string at = Reader::Item("parker", i);
        ParkerLeg leg;
        if (!r.Element(l, at)) return false;
        // The key may be absent, in which case the leg keeps its default direction. A present
        // value must be a real boolean, so 1 or "true" is refused.
        if (auto it = l.find("reverse"); it != l.end()) {
            if (!it->is_boolean()) return r.Fail(Reader::Join(at, "reverse"), "expected true or false");
            leg.reverse = it->get<bool>();
        }
        if (!r.Number(l, at, "speed", leg.speed, 1, 40, false) ||
            !ReadLine(r, r.Array(l, at, "points"), Reader::Join(at, "points"), leg.points))
            return false;
        // ReadLine accepts an empty array, as an empty driver line is allowed, so the rule of at
        // least one point is enforced here.
        if (leg.points.empty()) return r.Fail(Reader::Join(at, "points"), "expected at least one point");
        legs.push_back(std::move(leg));
    }
    return true;
}

// Parsing runs with exceptions off, so malformed text yields a discarded value instead of a throw.
// A valid document whose root is an array or a number is refused too.
bool ReadRoot(const std::string& text, const std::string& file, Json& root, std::string& error) {
    root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = file + ": (file): expected a JSON object";
        return false;
    }
    return true;
}

// What every level file starts with: its name and rewards.
bool ReadHeader(Reader& r, const Json& root, std::string& name, int& cash, int& diamond) {
    // Assigned inside the chain below, after the name has passed; a null there stops the chain
    // before the rewards are dereferenced.
    const Json* rewards = nullptr;
    return r.String(root, "", "name", name) && (rewards = r.Object(root, "", "rewards")) != nullptr &&
           r.Int(*rewards, "rewards", "cash", cash, 0, 1000000) &&
           r.Int(*rewards, "rewards", "diamond", diamond, 0, 1000000);
}

// A missing file gets the short message, while other failures add the reason in brackets.
bool ReadText(const std::string& path, std::string& text, std::string& error) {
    std::string why;
    bool missing = false;
    if (!platform::persist::ReadWholeFile(path, text, why, &missing)) {
        error = path + ": (file): cannot be read" + (missing ? "" : " (" + why + ")");
        return false;
    }
    return true;
}

}  // namespace

bool CourseLoader::Parse(const std::string& text, const std::string& file, CourseData& out,
                         std::string& error) {
    Reader r(file);
    Json root;
    if (!ReadRoot(text, file, root, error)) return false;
    // Filled locally so that a failed parse leaves out as the caller had it. The chain sets which
    // fault is reported: the first in reading order, whatever the order of keys in the file.
    CourseData c;
    c.file = file;
    bool ok = ReadHeader(r, root, c.name, c.rewardCash, c.rewardDiamond) &&
              r.Pose(root, "", "start", c.start) && r.Pose(root, "", "secondStart", c.secondStart) &&
              ReadBlocks(r, root, c.blocks) && ReadRamps(r, root, c.ramps) && ReadGates(r, root, c) &&
              ReadFailZones(r, root, c) && ReadPoints(r, root, "coins", c.coins) && ReadHazards(r, root, c) &&
              ReadLine(r, r.Array(root, "", "driverLine", false), "driverLine", c.driverLine) &&
              ReadHelpers(r, root, c.helpers);
    if (ok) {
        // The finish is read apart from the chain because its fields need the object pointer. The
        // object and its position are required, while yaw and size may keep their defaults.
        const Json* fin = r.Object(root, "", "finish");
        ok = fin && r.Vector(*fin, "finish", "position", c.finish.position) &&
             r.Number(*fin, "finish", "yaw", c.finish.yaw, -360, 360, false) &&
             r.Size(*fin, "finish", "size", c.finishSize, false);
    }
    if (!ok) {
        error = r.error();
        return false;
    }
    out = std::move(c);
    return true;
}

// The path doubles as the file name at the start of messages and is stored in the loaded course.
bool CourseLoader::LoadFile(const std::string& path, CourseData& out, std::string& error) {
    std::string text;
    return ReadText(path, text, error) && Parse(text, path, out, error);
}

// Works as Parse does, reusing the block, ramp and point readers. The bay and the parker are
// required here; gates and fail zones are not read at all.
bool CourseLoader::ParseParking(const std::string& text, const std::string& file, ParkingData& out,
                                std::string& error) {
    Reader r(file);
    Json root;
    if (!ReadRoot(text, file, root, error)) return false;
    ParkingData p;
    p.file = file;
    bool ok = ReadHeader(r, root, p.name, p.rewardCash, p.rewardDiamond) &&
              r.Pose(root, "", "start", p.start) && ReadBay(r, root, p.bay) &&
              ReadBlocks(r, root, p.blocks) && ReadRamps(r, root, p.ramps) &&
              ReadPoints(r, root, "cones", p.cones) && ReadObstacles(r, root, "barriers", p.barriers) &&
              ReadObstacles(r, root, "parkedCars", p.parkedCars) && ReadParker(r, root, p.parker);
    if (!ok) {
        error = r.error();
        return false;
    }
    out = std::move(p);
    return true;
}

bool CourseLoader::LoadParkingFile(const std::string& path, ParkingData& out, std::string& error) {
    std::string text;
    return ReadText(path, text, error) && ParseParking(text, path, out, error);
}

std::string CourseLoader::ContentDir() {
    return platform::ContentReader::ContentDir();
}

// Only the folder itself is searched, not its subfolders, and the extension must be lower case. A
// folder that can't be opened gives an empty list, because the error_code form of the iterator
// doesn't throw on opening.
std::vector<std::string> CourseLoader::CourseFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().string());
    // Directory order is unspecified, and level numbers depend on this sort. It compares text, so
    // "level10.json" comes before "level2.json"; numbers in file names need leading zeros.
    std::sort(files.begin(), files.end());
    return files;
}
