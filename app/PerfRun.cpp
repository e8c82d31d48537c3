/*
 * Turns one command-line choice into a printed table of driving figures. RunPerfRun builds the
 * ground scene, makes sure a catalogue is loaded, and resolves the choice to a range of catalogue
 * indices. It probes every car in that range before printing, so the rows and the stage table work
 * from records copied out of cars already destroyed. The measuring itself is done by the perf
 * functions, which get the template rather than the probed car.
 */
#include "PerfRun.h"

#include <cstdio>
#include <string>
#include <vector>

#include "PerfCourses.h"
#include "garage/CatalogueHolder.h"
#include "garage/CatalogueLoader.h"
#include "garage/Data_Info_Handler.h"
#include "garage/VehicleDataManager.h"
#include "platform/Graphics.h"
#include "platform/Log.h"

using namespace platform;
using perf::kFrame;

namespace {

const char* kClassNames[] = {"A", "B", "C"};

// Names live on the car's component, not in the template, so a name search builds and destroys one
// copy per car until the first match in catalogue order.
int FindCar(const GarageData& catalogue, const std::string& wanted) {
    const int count = static_cast<int>(catalogue.Cars.size());
    char* end = nullptr;
    const long n = std::strtol(wanted.c_str(), &end, 10);
    // A wholly numeric argument is only ever an index: with 10 cars, "12" gives -1 without trying
    // names, while "12x" goes on to the name search. The empty check is needed because strtol also
    // stops at the terminator for "".
    if (!wanted.empty() && end && *end == '\0') return (n >= 0 && n < count) ? static_cast<int>(n) : -1;
    for (int i = 0; i < count; ++i) {
        GameObject* car =
            GameObject::Instantiate(catalogue.Cars[static_cast<size_t>(i)], Vec3(0, -100, 0), Quat());
        auto* m = car ? car->GetComponent<VehicleDataManager>() : nullptr;
        const bool match = m && m->data && (m->data->name == wanted || m->data->VehicleName == wanted);
        if (car) GameObject::Destroy(car);
        if (match) return i;
    }
    return -1;
}

// Switching a copy on reads the car's save file over the shipped record, as every driving scene does;
// the copy's meshes are the model the template builds.
struct Probe {
    // Stays false when the copy, its manager or its record is missing; the other fields then keep
    // their defaults.
    bool ok = false;
    VehicleData record;
    size_t triangles = 0;
};

Probe ProbeCar(Engine& engine, const Template& tmpl) {
    Probe p;
    GameObject* car = GameObject::Instantiate(tmpl, Vec3(0, -100, 0), Quat());
    auto* manager = car ? car->GetComponent<VehicleDataManager>() : nullptr;
    if (manager && manager->data) {
        p.ok = true;
        // Copied by value, so the record outlives the car destroyed below.
        p.record = *manager->data;
        // What is drawn: the hidden tyre widths and the wheels the fitted ones replace do not count.
        p.triangles = DrawnTriangles(car);
    }
    if (car) GameObject::Destroy(car);
    engine.Step(kFrame);
    return p;
}

// Negative means the run never got there, matching the -1 of the perf functions; zero prints as a
// number. The format must take exactly one floating-point value.
std::string Fixed(float v, const char* format, const char* unit) {
    if (v < 0) return "not reached";
    char buf[32];
    std::snprintf(buf, sizeof buf, format, v);
    return std::string(buf) + unit;
}

// The column widths repeat those in PrintRow, so change both together.
void PrintHeader() {
    std::printf("%-22s %-5s %-10s %-11s %-14s %-9s %-14s %s\n", "car", "class", "top speed", "0-100 km/h",
                "braking 100-0", "skid pad", "lap of loop", "model");
}

// One row of the table: every run for the car at its saved speed stage.
void PrintRow(Engine& engine, int index, const Template& tmpl, const Probe& probe) {
    const perf::StraightFigures run = perf::Straight(engine, tmpl, -1, false);
    // Braking needs its own run, because the first one holds the throttle to find the top speed.
    const perf::StraightFigures stop = perf::Straight(engine, tmpl, -1, true);
    const float grip = perf::SkidPad(engine, tmpl);
    // The lap comes after the skid pad because its driver brakes from that grip.
    const float lap = perf::Lap(engine, tmpl, grip);
    const int cls = static_cast<int>(probe.record.Class);
    std::printf("%-22s %-5s %-10s %-11s %-14s %-9s %-14s %zu triangles\n",
                (std::to_string(index) + " " + probe.record.VehicleName).c_str(),
                cls >= 0 && cls <= 2 ? kClassNames[cls] : "?",
                (std::to_string(static_cast<int>(run.topSpeed + 0.5f)) + " km/h").c_str(),
                Fixed(run.zeroTo100, "%.2f", " s").c_str(), Fixed(stop.braking, "%.1f", " m").c_str(),
                Fixed(grip, "%.2f", " g").c_str(), Fixed(lap, "%.1f", " s").c_str(), probe.triangles);
}

// The upgrade check: 0-100, top speed and braking at each of the five speed stages.
void PrintStages(Engine& engine, const Template& tmpl, const VehicleData& saved) {
    // Each stage is worth 2 km/h, so this walks back from the saved one: 206 at stage 4 gives 200,
    // and the loop then tries 200, 202, 204, 206 and 208.
    const int stageOneTop = saved.TopSpeed - 2 * (saved.SpeedLevel - 1);
    std::printf("%-7s %-10s %-12s %-11s %s\n", "stage", "max speed", "0-100 km/h", "top speed",
                "braking 100-0");
    for (int stage = 1; stage <= 5; ++stage) {
        const int top = stageOneTop + 2 * (stage - 1);
        const perf::StraightFigures run = perf::Straight(engine, tmpl, top, false);
        const perf::StraightFigures stop = perf::Straight(engine, tmpl, top, true);
        std::printf("%d%-6s %-10s %-12s %-11s %s\n", stage, stage == saved.SpeedLevel ? " *" : "",
                    (std::to_string(top) + " km/h").c_str(), Fixed(run.zeroTo100, "%.2f", " s").c_str(),
                    (std::to_string(static_cast<int>(run.topSpeed + 0.5f)) + " km/h").c_str(),
                    Fixed(stop.braking, "%.1f", " m").c_str());
    }
    std::printf("* the saved speed stage\n");
}

}  // namespace

int RunPerfRun(Engine& engine, const GameOptions& options) {
    const char* const kPerfScene = "PerfRun";  // the tool's own scene, not one of the game's
    engine.RegisterScene(kPerfScene, [] { perf::BuildGround(); });
    engine.LoadScene(kPerfScene);
    engine.Step(kFrame);
    if (!Data_Info_Handler::instance && !CatalogueHolder::Build(CatalogueLoader::ContentDir())) {
        std::fprintf(stderr, "perf run: the catalogue did not load\n");
        return 1;
    }
    engine.Step(kFrame);
    // Looked up afresh, since the handler may have been created only by the build above.
    const GarageData* catalogue =
        Data_Info_Handler::instance ? Data_Info_Handler::instance->garageData.get() : nullptr;
    if (!catalogue) return 1;
    const bool all = options.perfRun == "all";
    const int index = all ? 0 : FindCar(*catalogue, options.perfRun);
    engine.Step(kFrame);
    if (index < 0) {
        std::fprintf(stderr,
                     "perf run: no car \"%s\" (give all, an index from 0 to %zu, a record or a car name)\n",
                     options.perfRun.c_str(), catalogue->Cars.size() - 1);
        return 2;
    }
    // With "all" and an empty catalogue this is -1, so neither loop runs.
    const int last = all ? static_cast<int>(catalogue->Cars.size()) - 1 : index;
    std::vector<Probe> probes;
    for (int i = index; i <= last; ++i) {
        probes.push_back(ProbeCar(engine, catalogue->Cars[static_cast<size_t>(i)]));
        // Stops before any output, so a car without a record never leaves a partial table.
        if (!probes.back().ok) return 1;
    }
    if (!all) {
        const VehicleData& saved = probes[0].record;
        std::printf("Perf run: car %d, %s (%s)\n", index, saved.VehicleName.c_str(), saved.name.c_str());
        std::printf("saved record: %s\n", saved.ToJson().c_str());
    }
    std::printf("test loop: %.0f m; skid pad: 50 m radius; at each car's saved speed stage\n",
                perf::LapLength());
    PrintHeader();
    for (int i = index; i <= last; ++i)
        PrintRow(engine, i, catalogue->Cars[static_cast<size_t>(i)], probes[static_cast<size_t>(i - index)]);
    if (!all) {
        std::printf("model: %zu triangles\n", probes[0].triangles);
        PrintStages(engine, catalogue->Cars[static_cast<size_t>(index)], probes[0].record);
    }
    return 0;
}
