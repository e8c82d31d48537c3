#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "garage/ApplyBodyVisuals.h"
#include "shell/Manu_Handler.h"
#include "support/GameHost.h"
#include "support/TempDir.h"

using testing_support::GameHost;
using testing_support::TempDir;

namespace {

// A copy of the shipped content with one car's price turned into text.
struct BrokenContent {
    TempDir dir;
    BrokenContent() {
        std::filesystem::copy(GAME_CONTENT_DIR, dir.path(), std::filesystem::copy_options::recursive);
        auto cars = dir.path() / "garage" / "cars.json";
        std::ifstream in(cars);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        size_t at = text.find("\"price\"");
        EXPECT_NE(at, std::string::npos);
        size_t colon = text.find(':', at);
        size_t end = text.find_first_of(",}", colon);
        text.replace(colon + 1, end - colon - 1, " \"a lot\"");
        std::ofstream(cars) << text;
        setenv("GAME_CONTENT_DIR", dir.str().c_str(), 1);
    }
    ~BrokenContent() { unsetenv("GAME_CONTENT_DIR"); }
};

TEST(ContentCheckTest, ABrokenCatalogueStopsTheMenuWithAnErrorNamingTheFile) {
    BrokenContent content;
    GameHost host;
    ASSERT_TRUE(host.RunUntilScene("MainMenu", 5));
    host.StepFrames(2);
    EXPECT_NE(host.Find("ContentErrorCanvas"), nullptr);
    EXPECT_EQ(host.FindAny("MenuManager"), nullptr);  // no menu on half a catalogue
    auto detail = host.TextOf("ContentErrorCanvas/Detail");
    ASSERT_TRUE(detail);
    EXPECT_NE(detail->find("cars.json"), std::string::npos) << *detail;
    EXPECT_TRUE(host.Click("ContentErrorCanvas/Quit_Btn"));
    EXPECT_TRUE(host.engine().quitRequested());
}

TEST(ContentCheckTest, TheShippedCatalogueStartsTheMenu) {
    GameHost host;
    ASSERT_TRUE(host.RunUntilScene("MainMenu", 5));
    host.StepFrames(2);
    EXPECT_EQ(host.FindAny("ContentErrorCanvas"), nullptr);
    EXPECT_NE(host.FindAny("MenuManager"), nullptr);
}

// The content folder override reaches every reader: the garage's shop prices and the menu's links come
// from the overriding folder too, not only the catalogue and the courses.
TEST(ContentCheckTest, TheContentFolderOverrideReachesTheShopPricesAndTheMenuLinks) {
    TempDir dir;
    std::filesystem::copy(GAME_CONTENT_DIR, dir.path(), std::filesystem::copy_options::recursive);
    std::ofstream(dir.path() / "shop" / "garage_shop.json")
        << R"({"vinylPrice": 1234, "rimPrices": [1, -2]})";
    std::ofstream(dir.path() / "menu_links.json")
        << R"({"storePage": "https://store.example.org/x", "privacyNotice": "https://example.org/p"})";
    setenv("GAME_CONTENT_DIR", dir.str().c_str(), 1);
    GameHost host;
    const bool menu = host.RunUntilScene("MainMenu", 5);
    host.StepFrames(2);
    unsetenv("GAME_CONTENT_DIR");
    ASSERT_TRUE(menu);
    ASSERT_NE(Manu_Handler::instance, nullptr);
    EXPECT_EQ(Manu_Handler::instance->storePageUrl, "https://store.example.org/x");
    platform::GameObject* vinyl = host.FindAny("Vinyl_0");
    ASSERT_NE(vinyl, nullptr);
    EXPECT_EQ(vinyl->GetComponent<ApplyBodyVisuals>()->Price, 1234);
    // A list with a bad entry keeps its built-in prices, and the fault names the file and the entry.
    EXPECT_TRUE(host.log().Contains(platform::LogLevel::Error,
                                    "garage_shop.json: rimPrices[1]: expected a whole number"));
}

}  // namespace
