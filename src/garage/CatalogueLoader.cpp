/*
 * Turns the five JSON files of the garage folder into one CatalogueEntries, refusing all of it at
 * the first value that fails a check. Load runs one reader per file in a fixed order, and they all
 * fill the same catalogue. Each file reader opens its own ContentReader, walks its entries while
 * that reader is still ok, and hands back its error text and verdict. The smaller helpers read one
 * record, body, curve or driving block and add the checks that span several fields. List entries
 * keep their file order, so an index into a vector is the entry's position in its list.
 */
#include "garage/CatalogueLoader.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "garage/CarStyle.h"
#include "garage/Data_Info_Handler.h"
#include "garage/RimMesh.h"
#include "platform/ContentReader.h"
#include "platform/persist/DataPath.h"

using platform::ContentReader;
using Json = ContentReader::Json;

namespace {

// The colour stays text here; only its form is checked. "FF8800" and "FF8800CC" pass, while
// "#FF8800" is refused because the sign makes it seven characters long.
bool ReadColour(ContentReader& r, const Json& obj, const std::string& path, const char* key,
                std::string& out) {
    if (!r.Text(obj, path, key, out)) return false;
    bool hex = out.size() == 6 || out.size() == 8;
    // The cast matters: isxdigit has undefined behaviour for a negative char, which a non-ASCII
    // byte in the file can give.
    for (char c : out) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (!hex) return r.Fail(ContentReader::Join(path, key), "expected six or eight hexadecimal digits");
    return true;
}

// Colours are stored by position: slot i takes the value of ColourKeys()[i], so the order of that
// list decides which slot each colour lands in.
bool ReadColours(const std::string& dir, CatalogueEntries& out, std::string& error) {
    ContentReader r(dir + "/garage/colours.json");
    Json root;
    if (r.Open(root))
        for (size_t i = 0; i < out.colours.size(); ++i)
            if (!ReadColour(r, root, "", CatalogueLoader::ColourKeys()[i], out.colours[i])) break;
    error = r.error();
    return r.ok();
}

// A null list means the file did not open or has no usable "wheels" array; the loop is then
// skipped and the reader's error is returned. An empty list is a fault too.
bool ReadWheels(const std::string& dir, CatalogueEntries& out, std::string& error) {
    ContentReader r(dir + "/garage/wheels.json");
    Json root;
    const Json* list = r.Open(root) ? r.Array(root, "", "wheels") : nullptr;
    if (list && list->empty()) r.Fail("wheels", "expected at least one wheel model");
    for (size_t i = 0; list && r.ok() && i < list->size(); ++i) {
        const std::string p = ContentReader::Item("wheels", i);
        const Json& w = (*list)[i];
        if (!w.is_object()) {
            r.Fail(p, "expected an object");
            break;
        }
        WheelEntry s;
        // The && chain stops at the first field that does not read, so later fields keep their
        // defaults. The style is looked up only when all six were read.
        r.Text(w, p, "name", s.name) && r.Int(w, p, "price", s.price, 0, 1000000) &&
            r.Int(w, p, "spokes", s.spokes, 3, 16) && r.Text(w, p, "style", s.style) &&
            r.Number(w, p, "radius", s.radius, 0.2f, 0.6f) && r.Number(w, p, "width", s.width, 0.1f, 0.5f);
        if (r.ok() && !RimMesh::IsStyle(s.style)) r.Fail(p + ".style", "not a rim style");
        // A faulty entry may be pushed too. That does no harm, because the loop then ends, the
        // reader returns false and Load drops the whole catalogue.
        out.wheels.push_back(s);
    }
    error = r.error();
    return r.ok();
}

bool ReadTyres(const std::string& dir, CatalogueEntries& out, std::string& error) {
    ContentReader r(dir + "/garage/tyres.json");
    Json root;
    const Json* list = r.Open(root) ? r.Array(root, "", "tyres") : nullptr;
    if (list && list->empty()) r.Fail("tyres", "expected at least one tyre");
    for (size_t i = 0; list && r.ok() && i < list->size(); ++i) {
        const std::string p = ContentReader::Item("tyres", i);
        const Json& t = (*list)[i];
        if (!t.is_object()) {
            r.Fail(p, "expected an object");
            break;
        }
        TreadDesign s;
        // The fault is raised only when all three reads succeed and the pattern is unknown. A
        // failed read cuts the chain short and has already left its own error in the reader.
        if (r.Text(t, p, "name", s.name) && r.Text(t, p, "pattern", s.pattern) &&
            r.Int(t, p, "grooves", s.grooves, 1, 16) && !TreadTextures::IsPattern(s.pattern))
            r.Fail(p + ".pattern", "unknown tread pattern \"" + s.pattern + "\"");
        out.tyres.push_back(s);
    }
    error = r.error();
    return r.ok();
}

// An empty vinyl list is accepted, unlike wheels, tyres and cars. Names must be unique because
// cars refer to vinyls by name, and a repeated name would leave it unclear which design is meant.
bool ReadVinyls(const std::string& dir, CatalogueEntries& out, std::string& error) {
    ContentReader r(dir + "/garage/vinyls.json");
    Json root;
    const Json* list = r.Open(root) ? r.Array(root, "", "vinyls") : nullptr;
    std::set<std::string> names;
    for (size_t i = 0; list && r.ok() && i < list->size(); ++i) {
        const std::string p = ContentReader::Item("vinyls", i);
        const Json& v = (*list)[i];
        if (!v.is_object()) {
            r.Fail(p, "expected an object");
            break;
        }
        VinylDesign s;
        if (!r.Text(v, p, "name", s.name) || !r.Text(v, p, "pattern", s.pattern) ||
            !r.Int(v, p, "count", s.count, 1, 16))
            break;
        if (!VinylTextures::IsPattern(s.pattern))
            r.Fail(p + ".pattern", "unknown vinyl pattern \"" + s.pattern + "\"");
        // The insert both records the name and tests it: second is false when an earlier vinyl
        // already used it.
        if (!names.insert(s.name).second) r.Fail(p + ".name", "a second vinyl named \"" + s.name + "\"");
        const Json* colours = r.Array(v, p, "colors");
        if (colours && colours->size() < 2) r.Fail(p + ".colors", "expected at least two colours");
        for (size_t c = 0; colours && r.ok() && c < colours->size(); ++c) {
            // ReadColour looks a value up by key, but these colours are bare list items. Each is
            // wrapped in a one-member object so that the same check serves both, with the item's
            // index kept in the path.
            Json holder = Json::object();
            holder["c"] = (*colours)[c];
            std::string hex;
            if (!ReadColour(r, holder, ContentReader::Item(p + ".colors", c), "c", hex)) break;
            // The text has already passed the hexadecimal check, so value_or only supplies a
            // default colour should the conversion still return nothing.
            s.colors.push_back(Data_Info_Handler::GetColorFromString(hex).value_or(platform::Color()));
        }
        out.vinyls.push_back(s);
    }
    error = r.error();
    return r.ok();
}

// Reads one car's record in a single chain that stops at the first fault. The enum fields go
// through plain ints so that their range is checked before the cast: Class 2 is accepted, Class 3
// is a fault.
bool ReadRecord(ContentReader& r, const Json& rec, const std::string& p, VehicleData& d) {
    // These start at zero so that the casts below have a defined value even when the chain stops
    // before reaching them.
    int cls = 0, brakes = 0, trans = 0, colour = 0;
    bool ok = r.Bool(rec, p, "DataFilesCreated", d.DataFilesCreated) &&
              r.Text(rec, p, "VehicleName", d.VehicleName) && r.Int(rec, p, "price", d.price, 0, 1000000) &&
              r.Int(rec, p, "TopSpeed", d.TopSpeed, 40, 500) && r.Int(rec, p, "Class", cls, 0, 2) &&
              r.Int(rec, p, "Breakes", brakes, 0, 2) && r.Text(rec, p, "CompanyName", d.CompanyName) &&
              r.Text(rec, p, "MaxTorque", d.MaxTorque) && r.Int(rec, p, "transmissionType", trans, 0, 1) &&
              r.Text(rec, p, "Mileage", d.Mileage) && r.Number(rec, p, "SpeedValue", d.SpeedValue, 0, 100) &&
              r.Number(rec, p, "AccelerationValue", d.AccelerationValue, 0, 100) &&
              r.Number(rec, p, "HandlingValue", d.HandlingValue, 0, 100) &&
              r.Int(rec, p, "BodyColor", colour, 0, 8) && r.Bool(rec, p, "hasVinyls", d.hasVinyls) &&
              r.Bool(rec, p, "hasSpoilers", d.hasSpoilers) && r.Bool(rec, p, "hasSkoopers", d.hasSkoopers) &&
              r.Bool(rec, p, "isUnlocked", d.isUnlocked);
    d.Class = static_cast<VehicleClass>(cls);
    d.Breakes = static_cast<Breaking>(brakes);
    d.transmissionType = static_cast<Transmission>(trans);
    d.BodyColor = static_cast<BodyColorValue>(colour);
    // The saved colour starts out equal to the factory colour, so both fields come from the one
    // BodyColor number.
    d.SavedColor_index = colour;
    return ok;
}

// An unknown style is answered with the full list of valid names, built from CarStyle::All(), so a
// newly added style shows up in the message by itself.
bool ReadStyle(ContentReader& r, const Json& body, const std::string& p, std::string& style) {
    if (!r.Text(body, p, "style", style)) return false;
    if (CarStyle::Named(style)) return true;
    std::string names;
    for (const CarStyle& c : CarStyle::All()) names += (names.empty() ? "" : ", ") + c.name;
    r.Fail(p + ".style", "expected one of " + names);
    return false;
}

// Wheel radius, wheel base and track are read from the car itself, not from its "body" object, and
// so use the path p instead of bp. The leading test of b keeps *b from being reached when the
// object is absent.
bool ReadBody(ContentReader& r, const Json& car, const std::string& p, CarEntry& s) {
    const Json* b = r.Object(car, p, "body");
    const std::string bp = p + ".body";
    auto& sh = s.body;
    return b && r.Number(*b, bp, "length", sh.length, 3, 6) &&
           r.Number(*b, bp, "width", sh.width, 1.4f, 2.4f) &&
           r.Number(*b, bp, "bodyHeight", sh.bodyHeight, 0.3f, 1.2f) &&
           r.Number(*b, bp, "cabinLength", sh.cabinLength, 0.8f, 3) &&
           r.Number(*b, bp, "cabinHeight", sh.cabinHeight, 0.2f, 1) &&
           r.Number(*b, bp, "cabinOffsetZ", sh.cabinOffsetZ, -1.5f, 1.5f) && ReadStyle(r, *b, bp, s.style) &&
           r.Number(car, p, "wheelRadius", s.wheelRadius, 0.2f, 0.6f) &&
           r.Number(car, p, "wheelBase", s.wheelBase, 1.8f, 4) &&
           r.Number(car, p, "track", s.track, 1.1f, 2.2f);
}

// Reads a curve of [rpm, share] pairs into out. Each point is compared with the last one in out,
// so out must be empty on entry. Rpm must strictly rise: 1000, 3000, 6000 passes, but 1000, 3000,
// 3000 fails at the third point.
bool ReadPairs(ContentReader& r, const Json& obj, const std::string& p, const char* key,
               std::vector<platform::TorquePoint>& out) {
    const Json* list = r.Array(obj, p, key);
    const std::string lp = ContentReader::Join(p, key);
    if (list && list->size() < 2) r.Fail(lp, "expected at least two [rpm, share] points");
    for (size_t i = 0; list && r.ok() && i < list->size(); ++i) {
        const Json& pt = (*list)[i];
        const std::string ip = ContentReader::Item(lp, i);
        if (!pt.is_array() || pt.size() != 2) return r.Fail(ip, "expected [rpm, share]");
        // The pair becomes an object, so [3000, 0.8] turns into rpm 3000 and share 0.8, because
        // the range-checked Number reads by key.
        Json holder = {{"rpm", pt[0]}, {"share", pt[1]}};
        platform::TorquePoint tp;
        if (!r.Number(holder, ip, "rpm", tp.rpm, 500, 12000) ||
            !r.Number(holder, ip, "share", tp.share, 0, 1))
            return false;
        if (!out.empty() && tp.rpm <= out.back().rpm)
            return r.Fail(ip, "expected rpm rising along the curve");
        out.push_back(tp);
    }
    return r.ok();
}

// Reads the forward gears, first gear first, then the reverse and final ratios. Ratios must
// strictly fall: 3.5, 2.1, 1.4 passes, while 3.5, 3.5 is refused. As with the torque curve,
// gearRatios must be empty on entry.
bool ReadGears(ContentReader& r, const Json& d, const std::string& p, platform::DrivingBlock& s) {
    const Json* list = r.Array(d, p, "gearRatios");
    const std::string lp = p + ".gearRatios";
    if (list && (list->size() < 2 || list->size() > 8)) r.Fail(lp, "expected two to eight forward gears");
    for (size_t i = 0; list && r.ok() && i < list->size(); ++i) {
        const Json& v = (*list)[i];
        const std::string ip = ContentReader::Item(lp, i);
        // Anything that is not a number becomes 0, which lies below 0.3, so the range test reports
        // it with the same message.
        const float ratio = v.is_number() ? v.get<float>() : 0.0f;
        if (!(ratio >= 0.3f && ratio <= 6)) return r.Fail(ip, "expected a ratio from 0.3 to 6");
        if (!s.gearRatios.empty() && ratio >= s.gearRatios.back())
            return r.Fail(ip, "expected ratios falling from first to top gear");
        s.gearRatios.push_back(ratio);
    }
    return r.ok() && r.Number(d, p, "reverseRatio", s.reverseRatio, 0.3f, 6) &&
           r.Number(d, p, "finalDrive", s.finalDrive, 1, 8);
}

// The position of a name is cast straight to DriveLayout, so this list must stay in the order of
// that enum; "biased", for example, is value 3.
bool ReadLayout(ContentReader& r, const Json& d, const std::string& p, platform::DrivingBlock& s) {
    static const char* names[] = {"front", "rear", "all", "biased"};
    std::string layout;
    if (!r.Text(d, p, "driveLayout", layout)) return false;
    for (int i = 0; i < 4; ++i)
        if (layout == names[i]) s.driveLayout = static_cast<platform::DriveLayout>(i);
    if (std::none_of(std::begin(names), std::end(names), [&](const char* n) { return layout == n; }))
        return r.Fail(p + ".driveLayout", "expected front, rear, all or biased");
    // The front share is asked for only with the biased layout; for the other three, a missing
    // frontShare is no fault.
    return s.driveLayout != platform::DriveLayout::Biased ||
           r.Number(d, p, "frontShare", s.biasedFrontShare, 0, 1);
}

// The car's own driving set-up; every field is required, so a typo is named rather than defaulted.
bool ReadDriving(ContentReader& r, const Json& car, const std::string& p, platform::DrivingBlock& s) {
    const Json* d = r.Object(car, p, "driving");
    const std::string dp = p + ".driving";
    if (!d) return false;
    // Each lookup depends on the one before it, so a non-null susp proves that com and tyre are
    // non-null as well, and the dereferences below rely on that.
    const Json* com = r.Object(*d, dp, "centreOfMass");
    const Json* tyre = com ? r.Object(*d, dp, "tyre") : nullptr;
    const Json* susp = tyre ? r.Object(*d, dp, "suspension") : nullptr;
    if (!susp) return false;
    bool ok = r.Number(*d, dp, "mass", s.mass, 500, 4000) &&
              r.Number(*com, dp + ".centreOfMass", "height", s.centreOfMass.y, 0.1f, 1.5f) &&
              r.Number(*com, dp + ".centreOfMass", "forward", s.centreOfMass.z, -1, 1) &&
              r.Number(*d, dp, "maxTorque", s.maxEngineTorque, 50, 3000) &&
              ReadPairs(r, *d, dp, "torqueCurve", s.torqueCurve) && ReadGears(r, *d, dp, s) &&
              ReadLayout(r, *d, dp, s) && r.Number(*d, dp, "brakeTorque", s.brakeTorque, 200, 10000) &&
              r.Number(*tyre, dp + ".tyre", "grip", s.tyre.staticGrip, 0.3f, 2.5f) &&
              r.Number(*tyre, dp + ".tyre", "slidingGrip", s.tyre.slidingGrip, 0.2f, 2.5f) &&
              r.Number(*tyre, dp + ".tyre", "corneringStiffness", s.tyre.corneringStiffness, 1, 40) &&
              r.Number(*susp, dp + ".suspension", "spring", s.suspensionSpring, 5000, 300000) &&
              r.Number(*susp, dp + ".suspension", "damper", s.suspensionDamper, 200, 30000) &&
              r.Number(*susp, dp + ".suspension", "travel", s.suspensionTravel, 0.05f, 0.5f) &&
              r.Number(*d, dp, "antiRoll", s.antiRoll, 0, 100000) &&
              r.Number(*d, dp, "downForce", s.downForce, 0, 1000) &&
              r.Number(*d, dp, "steeringLock", s.steeringLock, 10, 60);
    // Each grip passed its own range already; this compares the two. A grip of 1.0 with a
    // slidingGrip of 1.2 is refused although both numbers are allowed alone.
    if (ok && s.tyre.slidingGrip > s.tyre.staticGrip)
        return r.Fail(dp + ".tyre.slidingGrip", "expected at most the rolling grip");
    // At least one point must be exactly 1. The exact comparison works because a 1 or 1.0 in the
    // file converts to float without rounding; a curve that tops out at 0.99 is refused.
    if (ok && std::none_of(s.torqueCurve.begin(), s.torqueCurve.end(),
                           [](const platform::TorquePoint& t) { return t.share == 1.0f; }))
        return r.Fail(dp + ".torqueCurve", "expected the peak of the curve at a share of 1");
    return ok;
}

// Reads the cars and ties them to the vinyls already in out, so ReadVinyls must have filled
// out.vinyls first. Car names must be unique and usable as folder names, as must PathName.
bool ReadCars(const std::string& dir, CatalogueEntries& out, std::string& error) {
    ContentReader r(dir + "/garage/cars.json");
    Json root;
    const Json* list = nullptr;
    if (r.Open(root) && r.Text(root, "", "PathName", out.PathName) &&
        r.Int(root, "", "SavedWheelIndex", out.SavedWheelIndex, 0, 1000))
        list = r.Array(root, "", "cars");
    if (r.ok() && !platform::persist::IsSafePathName(out.PathName))
        r.Fail("PathName", "not usable as a folder name inside the data folder");
    if (list && list->empty()) r.Fail("cars", "expected at least one car");
    std::set<std::string> names;
    for (size_t i = 0; list && r.ok() && i < list->size(); ++i) {
        const std::string p = ContentReader::Item("cars", i);
        const Json& car = (*list)[i];
        if (!car.is_object()) {
            r.Fail(p, "expected an object");
            break;
        }
        CarEntry s;
        const Json* rec = nullptr;
        // The steps run left to right and stop at the first failure. The record pointer is
        // assigned inside the condition, so ReadRecord dereferences it only after it has been
        // found.
        if (!r.Text(car, p, "name", s.record.name) || !(rec = r.Object(car, p, "record")) ||
            !ReadRecord(r, *rec, p + ".record", s.record) || !r.Int(car, p, "spoilers", s.spoilers, 0, 8) ||
            !r.Int(car, p, "scoops", s.scoops, 0, 8) || !ReadBody(r, car, p, s) ||
            !ReadDriving(r, car, p, s.driving))
            break;
        if (!platform::persist::IsSafePathName(s.record.name))
            r.Fail(p + ".name", "not usable as a folder name inside the data folder");
        if (!names.insert(s.record.name).second)
            r.Fail(p + ".name", "a second car named \"" + s.record.name + "\"");
        // Vinyl names become indices into out.vinyls: if vinyls.json lists Flames then Stripes, a
        // car naming "Stripes" stores 1. An item that is not text skips the search and stays at
        // -1, giving the same fault as an unknown name.
        if (const Json* vinyls = r.Array(car, p, "vinyls")) {
            for (size_t v = 0; r.ok() && v < vinyls->size(); ++v) {
                const Json& name = (*vinyls)[v];
                int found = -1;
                for (size_t k = 0; name.is_string() && k < out.vinyls.size(); ++k)
                    if (out.vinyls[k].name == name.get<std::string>()) found = static_cast<int>(k);
                if (found < 0) r.Fail(ContentReader::Item(p + ".vinyls", v), "not a vinyl of vinyls.json");
                s.vinyls.push_back(found);
            }
        }
        // These three checks work one way only. A true flag needs something to back it, but a car
        // may list vinyls, spoilers or scoops with its flag false.
        if (r.ok() && s.record.hasVinyls && s.vinyls.empty())
            r.Fail(p + ".vinyls", "hasVinyls is true but no vinyl is listed");
        if (r.ok() && s.record.hasSpoilers && s.spoilers == 0)
            r.Fail(p + ".spoilers", "hasSpoilers is true but there are none");
        if (r.ok() && s.record.hasSkoopers && s.scoops == 0)
            r.Fail(p + ".scoops", "hasSkoopers is true but there are none");
        out.cars.push_back(std::move(s));
    }
    error = r.error();
    return r.ok();
}

}  // namespace

// The position in this list is the colour's index in CatalogueEntries::colours, so reordering the
// keys changes which colour an index gives. There are nine keys, as many as the values 0 to 8 that
// BodyColor may take.
const std::array<const char*, 9>& CatalogueLoader::ColourKeys() {
    static const std::array<const char*, 9> keys{"BlackColorValue",  "WhiteColorValue", "GrayColorValue",
                                                 "GoldColorValue",   "GreenColorValue", "RedColorValue",
                                                 "OrangeColorValue", "BlueColorValue",  "YellowColorValue"};
    return keys;
}

std::string CatalogueLoader::ContentDir() {
    return ContentReader::ContentDir();
}

// Everything is read into a local catalogue and moved to out only at the end, so a failed load
// leaves out as it was. Reading stops at the first bad file, and error then holds that file's
// fault; faults in later files show only once it loads.
bool CatalogueLoader::Load(const std::string& contentDir, CatalogueEntries& out, std::string& error) {
    CatalogueEntries catalogue;
    // Vinyls before cars: the cars name their vinyls.
    if (!ReadColours(contentDir, catalogue, error) || !ReadWheels(contentDir, catalogue, error) ||
        !ReadTyres(contentDir, catalogue, error) || !ReadVinyls(contentDir, catalogue, error) ||
        !ReadCars(contentDir, catalogue, error))
        return false;
    out = std::move(catalogue);
    return true;
}
