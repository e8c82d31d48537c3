#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "GarageHost.h"
#include "garage/PaintType.h"
#include "garage/PurchaseJournal.h"
#include "platform/PlayerPrefs.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
constexpr int kCar = 0;

int Journals(const std::string& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += e.path().extension() == ".journal";
    return n;
}

// The game dies after the paint's save file is written but before the profile file took the charge
// (another program holds it locked). The next start completes the purchase: charged and saved.
TEST(PurchaseJournal, APurchaseCutShortBeforeItsChargeWasSavedIsCompletedAtTheNextStart) {
    testing_support::TempDir dir;
    std::string colour;
    {
        GarageHost g({dir.str()});
        g.Browse(kCar);
        colour = paint::Names()[static_cast<size_t>((g.Current().SavedColor_index + 1) % paint::kCount)];
        PlayerPrefs::SetInt("TotalCash", 5000);
    }
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        GarageHost g({dir.str()});
        g.Browse(kCar);
        g.Press("Customization_Btn");
        g.Press("PaintCustomization_Btn");
        g.Press("Paint_" + colour);
        // Everything so far in the file first: the writer must not be mid-transaction (or syncing a
        // logical change) when the other program asks for its lock.
        if (!PlayerPrefs::Save()) _exit(4);
        sqlite3* other = nullptr;
        sqlite3_open((dir.str() + "/profile.db").c_str(), &other);
        sqlite3_busy_timeout(other, 5000);
        if (sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(2);
        g.Press("SaveColorData_Btn");
        if (PlayerPrefs::GetInt("TotalCash") != 4000) _exit(3);
        _exit(0);  // killed: no close, the charge never reached the file
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Journals(dir.str()), 1);

    GarageHost g({dir.str()});
    EXPECT_EQ(g->PrefInt("TotalCash"), 4000) << "the paint is paid for";
    g.Browse(kCar);
    EXPECT_EQ(static_cast<int>(g.Current().BodyColor), paint::NumberOf(colour)) << "and on the car";
    EXPECT_EQ(Journals(dir.str()), 0);
}

TEST(PurchaseJournal, AJournalThatIsNotOursIsSetAsideAndChangesNothing) {
    const std::string good = PurchaseJournal::Encode({"VehiclesData", "Car", "{}", {{"TotalCash", 5}}});
    PurchaseJournal::Entry e;
    std::string error;
    EXPECT_TRUE(PurchaseJournal::Decode(good, e, error)) << error;
    for (const std::string& bad :
         {std::string("not json"), PurchaseJournal::Encode({"..", "Car", "{}", {}}),
          PurchaseJournal::Encode({"VehiclesData", "a/b", "{}", {}}),
          PurchaseJournal::Encode({"VehiclesData", "Car", "{}", {{"MusicVolume", 1}}}),
          PurchaseJournal::Encode({"VehiclesData", "Car", "{}", {{"TotalCash", -1}}}),
          PurchaseJournal::Encode({"VehiclesData", "Car", "[1]", {}})}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(PurchaseJournal::Decode(bad, e, error));
    }
}

}  // namespace
