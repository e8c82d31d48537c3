// Feeds arbitrary bytes to the small outside files read by the menu, the garage shop, the services and
// the purchase journal. Links must stay web addresses; a journal accepted must name safe files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "garage/PurchaseJournal.h"
#include "platform/Log.h"
#include "platform/persist/DataPath.h"
#include "scenes/GarageScreensParts.h"
#include "services/StoreData.h"
#include "shell/MenuLinks.h"

namespace fs = std::filesystem;

namespace {
bool IsWebAddress(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = fs::temp_directory_path() / ("menu_files_fuzz_" + std::to_string(::getpid()));
    // create_directories returns false when the folder is already there, so its result is ignored;
    // as a static initialiser it runs once per process.
    static bool ready = fs::create_directories(dir) || true;
    (void)ready;
    platform::Log::SetConsoleEnabled(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The same bytes go out under each name. Truncating drops the tail of a longer earlier input,
    // and each stream closes at the end of its pass, before the loaders read.
    for (const char* name : {"menu_links.json", "shop.json", "StoreData.json"}) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // This has to hold for refused bytes too, whatever mix of file and defaults comes back.
    MenuLinks links = MenuLinks::LoadFile((dir / "menu_links.json").string(), MenuLinks::Defaults());
    if (!IsWebAddress(links.storePage) || !IsWebAddress(links.privacyNotice)) __builtin_trap();
    scenes::garage_screens::ShopSettings::Load((dir / "shop.json").string());
    StoreData::Load(dir.string(), "StoreData");

    PurchaseJournal::Entry e;
    std::string error;
    if (PurchaseJournal::Decode(text, e, error)) {
        if (!platform::persist::IsSafePathName(e.folder) || !platform::persist::IsSafePathName(e.car))
            __builtin_trap();
        for (const auto& [key, value] : e.values)
            if (value < 0) __builtin_trap();
    }
    return 0;
}
