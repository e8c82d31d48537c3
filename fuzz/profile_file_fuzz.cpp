// Feeds arbitrary bytes to the profile store as its file. Opening must never crash, and whatever it
// opens must take a write and read it back after a reopen.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/profile_fuzz_" + std::to_string(::getpid()) + ".db";
    Log::SetConsoleEnabled(false);
    for (const char* end : {"", "-wal", "-shm"}) std::remove((path + end).c_str());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    if (PlayerPrefs::Open(path)) {
        PlayerPrefs::SetInt(ProfileKeys::TotalCash, 77);
        PlayerPrefs::Close();
        if (!PlayerPrefs::Open(path) || PlayerPrefs::GetInt(ProfileKeys::TotalCash) != 77) __builtin_trap();
    }
    PlayerPrefs::Close();
    // A damaged file is moved aside under a new name each time: clear them so the disk does not fill.
    std::string cmd = "rm -f " + path + ".corrupt-* " + path + ".rebuild-*";
    if (std::system(cmd.c_str()) != 0) return 0;
    return 0;
}
