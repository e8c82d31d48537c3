// One save and one load of a vehicle record, as a car's switch-on and a purchase do them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "garage/CatalogueLoader.h"
#include "garage/VehicleSaveFile.h"

namespace {

// Gives each benchmark a vehicle record on disk in a temporary folder of its own, which the
// destructor removes. The save run alters the record and rewrites the file, while the load run
// parses what the constructor wrote. Setup sits outside the timed loops.
struct BenchFile {
    std::filesystem::path dir;
    std::string path;
    VehicleData record;
    BenchFile() {
        dir = std::filesystem::temp_directory_path() /
              ("savefile-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        path = (dir / "Record_Save.txt").string();
        CatalogueEntries catalogue;
        std::string error;
        // If the catalogue does not load, the record keeps its defaults and setup carries on.
        if (CatalogueLoader::Load(CatalogueLoader::ContentDir(), catalogue, error))
            record = catalogue.cars.back().record;
        record.name = "Record";
        record.DataFilesCreated = true;
        VehicleSaveFile::Write(path, record, error);
    }
    ~BenchFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_SaveRecord(benchmark::State& state) {
    BenchFile f;
    std::string error;
    for (auto _ : state) {
        // Cycles the level through 1 to 5 (2 becomes 3, 5 becomes 1), so each save differs from
        // the last.
        f.record.SpeedLevel = f.record.SpeedLevel % 5 + 1;
        if (!VehicleSaveFile::Write(f.path, f.record, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
    BenchFile f;
    std::string error;
    for (auto _ : state) {
        VehicleData d;
        if (!VehicleSaveFile::Read(f.path, d, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(d.SpeedLevel);
    }
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
