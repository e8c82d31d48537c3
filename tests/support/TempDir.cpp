/*
 * Makes a randomly named folder, retrying on failure up to 100 times before throwing, and deletes
 * it on destruction.
 */
#include "support/TempDir.h"

#include <random>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("drivegame-test-" + std::to_string(rd()));
        std::error_code ec;
        // False for a folder that already exists, so another run's folder is never adopted.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("could not make a temp dir");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form reports a failed removal without throwing from the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
