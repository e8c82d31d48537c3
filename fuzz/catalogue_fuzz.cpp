// Replaces one of the catalogue's files (the first byte picks which) with arbitrary bytes and loads the
// catalogue. A refused catalogue must say why; nothing may crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "garage/CatalogueLoader.h"

namespace fs = std::filesystem;

// Keeps a private copy of the catalogue folder per process, overwrites one file in it with the
// input, loads the whole, then puts the original back. A refusal with an empty error traps, which
// the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kFiles[] = {"cars.json", "colours.json", "wheels.json", "tyres.json",
                                         "vinyls.json"};
    static const fs::path dir = fs::temp_directory_path() / ("catalogue_fuzz_" + std::to_string(::getpid()));
    static bool ready = [] {
        fs::create_directories(dir / "garage");
        for (const char* f : kFiles)
            fs::copy_file(fs::path(GAME_CONTENT_DIR) / "garage" / f, dir / "garage" / f,
                          fs::copy_options::overwrite_existing);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    // A first byte of 7 gives 7 % 5 = 2, wheels.json; a one-byte input leaves that file empty.
    const char* file = kFiles[data[0] % 5];
    const fs::path target = dir / "garage" / file;
    {
        // The inner scope closes the stream, so the bytes are on disk before the load reads them.
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    CatalogueEntries entries;
    std::string error;
    if (!CatalogueLoader::Load(dir.string(), entries, error) && error.empty()) __builtin_trap();
    // Without this the next input would meet two altered files, and a crash would not replay from
    // its input alone.
    fs::copy_file(fs::path(GAME_CONTENT_DIR) / "garage" / file, target, fs::copy_options::overwrite_existing);
    return 0;
}
