// Profile reads are what the menu and garage do every frame; writes happen on pickups and purchases.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using namespace platform;

namespace {

// A profile on a fresh file in a temp folder, with a realistic number of entries.
class ProfileFixture {
  public:
    ProfileFixture() {
        Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "profile-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        ok_ = !dir_.empty() && PlayerPrefs::Open(dir_ + "/profile.db");
        PlayerPrefs::SetInt(ProfileKeys::TotalCash, 1250);
        for (int i = 0; i < 40; ++i) {
            PlayerPrefs::SetInt(ProfileKeys::StarsLevel + std::to_string(i), 3);
            PlayerPrefs::SetString(ProfileKeys::StuntsLevel + std::to_string(i), "00:45");
        }
    }
    ~ProfileFixture() {
        PlayerPrefs::Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
        Log::SetConsoleEnabled(true);
    }
    bool ok() const { return ok_; }

  private:
    std::string dir_;
    bool ok_ = false;
};

void BM_ProfileGetInt(benchmark::State& state) {
    ProfileFixture profile;
    if (!profile.ok()) state.SkipWithError("could not open a profile");
    const std::string key = ProfileKeys::TotalCash;
    int64_t sum = 0;
    for (auto _ : state) {
        sum += PlayerPrefs::GetInt(key);
        benchmark::DoNotOptimize(sum);
    }
    if (sum != 1250 * state.iterations()) state.SkipWithError("read back the wrong value");
}
BENCHMARK(BM_ProfileGetInt);

// Each write is committed to the file before it returns.
void BM_ProfileSetInt(benchmark::State& state) {
    ProfileFixture profile;
    if (!profile.ok()) state.SkipWithError("could not open a profile");
    int value = 0;
    for (auto _ : state) PlayerPrefs::SetInt(ProfileKeys::TotalCash, ++value);
    if (PlayerPrefs::GetInt(ProfileKeys::TotalCash) != value) state.SkipWithError("write was lost");
}
BENCHMARK(BM_ProfileSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
