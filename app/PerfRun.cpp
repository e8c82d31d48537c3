#include "PerfRun.h"

#include <cstdio>
#include <string>

#include "garage/CatalogueHolder.h"
#include "garage/CatalogueLoader.h"
#include "garage/Data_Info_Handler.h"
#include "garage/VehicleDataManager.h"
#include "missions/VehicleTuning.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kMaxRunSeconds = 120;

struct Figures {
    float zeroTo100 = -1;  // seconds; -1: never reached
    float topSpeed = 0;    // km/h
    float braking = -1;    // metres from 100 km/h; -1: never reached 100
};

int FindCar(const GarageData& catalogue, const std::string& wanted) {
    const int count = static_cast<int>(catalogue.Cars.size());
    char* end = nullptr;
    const long n = std::strtol(wanted.c_str(), &end, 10);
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

// One run on a fresh copy of the car: full throttle from rest, and either braking hard once at 100 km/h
// or holding the throttle until the speed stops rising.
Figures Drive(Engine& engine, const Template& tmpl, int topSpeed, bool brakeAt100) {
    Figures f;
    GameObject* car = GameObject::Instantiate(tmpl, Vec3(0, 0.6f, -900), Quat());
    auto* vc = car ? car->GetComponent<VehicleController>() : nullptr;
    auto* m = car ? car->GetComponent<VehicleDataManager>() : nullptr;
    if (!vc || !m || !m->data) return f;
    // The set-up the driving scenes give the player's car, from the record they read.
    VehicleTuning::ApplyDrivingSettings(*vc, m->data.get());
    vc->maxSpeed = static_cast<float>(topSpeed);
    vc->StartEngine();
    bool braking = false;
    vc->inputSource = [&] {
        VehicleInput in;
        in.throttle = braking ? 0.0f : 1.0f;
        in.brake = braking ? 1.0f : 0.0f;
        return in;
    };
    engine.Step(kFrame);  // settle on the wheels before the clock starts
    const double start = engine.time();
    Vec3 brakeFrom{0};
    float best = 0, bestAt = 0;
    while (engine.time() - start < kMaxRunSeconds) {
        engine.Step(kFrame);
        const float t = static_cast<float>(engine.time() - start);
        const float v = vc->speed();
        if (f.zeroTo100 < 0 && v >= 100) {
            f.zeroTo100 = t;
            if (brakeAt100) {
                braking = true;
                brakeFrom = car->transform().position();
            }
        }
        if (braking) {
            if (v < 0.5f) {
                f.braking = math::Distance(brakeFrom, car->transform().position());
                break;
            }
            continue;
        }
        if (v > best + 0.05f) {
            best = v;
            bestAt = t;
        }
        if (!brakeAt100 && t - bestAt > 4) break;  // no gain for four seconds: this is the top speed
    }
    f.topSpeed = best;
    vc->inputSource = nullptr;
    GameObject::Destroy(car);
    engine.Step(kFrame);
    return f;
}

}  // namespace

int RunPerfRun(Engine& engine, const GameOptions& options) {
    // The run's own bare scene: registered here, used nowhere else.
    const char* const kPerfScene = "PerfRun";
    engine.RegisterScene(kPerfScene, [] {
        GameObject* ground = GameObject::Create("PerfGround");
        auto* box = ground->AddComponent<BoxCollider>();
        box->size = Vec3(60, 1, 20000);
        box->center = Vec3(0, -0.5f, 0);
    });
    engine.LoadScene(kPerfScene);
    engine.Step(kFrame);
    if (!Data_Info_Handler::instance && !CatalogueHolder::Build(CatalogueLoader::ContentDir())) {
        std::fprintf(stderr, "perf run: the catalogue did not load\n");
        return 1;
    }
    engine.Step(kFrame);
    const GarageData* catalogue =
        Data_Info_Handler::instance ? Data_Info_Handler::instance->garageData.get() : nullptr;
    if (!catalogue) return 1;
    const int index = FindCar(*catalogue, options.perfRun);
    engine.Step(kFrame);
    if (index < 0) {
        std::fprintf(stderr,
                     "perf run: no car \"%s\" (give an index from 0 to %zu, a record or a car name)\n",
                     options.perfRun.c_str(), catalogue->Cars.size() - 1);
        return 2;
    }
    const Template& tmpl = catalogue->Cars[static_cast<size_t>(index)];

    // Switching a copy on reads the car's save file over the shipped record, as every driving scene does.
    GameObject* probe = GameObject::Instantiate(tmpl, Vec3(0, -100, 0), Quat());
    auto* manager = probe ? probe->GetComponent<VehicleDataManager>() : nullptr;
    if (!manager || !manager->data) return 1;
    const VehicleData saved = *manager->data;
    GameObject::Destroy(probe);
    engine.Step(kFrame);

    std::printf("Perf run: car %d, %s (%s)\n", index, saved.VehicleName.c_str(), saved.name.c_str());
    std::printf("saved record: %s\n", saved.ToJson().c_str());
    const int stageOneTop = saved.TopSpeed - 2 * (saved.SpeedLevel - 1);
    std::printf("%-7s %-10s %-12s %-11s %s\n", "stage", "max speed", "0-100 km/h", "top speed",
                "braking 100-0");
    for (int stage = 1; stage <= 5; ++stage) {
        const int top = stageOneTop + 2 * (stage - 1);
        const Figures run = Drive(engine, tmpl, top, false);
        const Figures stop = Drive(engine, tmpl, top, true);
        char zero[32], brake[32];
        if (run.zeroTo100 >= 0)
            std::snprintf(zero, sizeof zero, "%.2f s", run.zeroTo100);
        else
            std::snprintf(zero, sizeof zero, "not reached");
        if (stop.braking >= 0)
            std::snprintf(brake, sizeof brake, "%.1f m", stop.braking);
        else
            std::snprintf(brake, sizeof brake, "not reached");
        std::printf("%d%-6s %-10s %-12s %-11s %s\n", stage, stage == saved.SpeedLevel ? " *" : "",
                    (std::to_string(top) + " km/h").c_str(), zero,
                    (std::to_string(static_cast<int>(run.topSpeed + 0.5f)) + " km/h").c_str(), brake);
    }
    std::printf("* the saved speed stage\n");
    return 0;
}
