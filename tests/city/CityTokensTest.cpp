#include "CityJobsFixture.h"
#include "props/DiamondCollector.h"
#include "props/cashcollector.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {
// The first token of a kind, alone on the streets: the others stand in rows a car drives through together.
template <typename T>
T* FirstToken(Engine& engine) {
    auto all = engine.FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}
void KeepOnly(Engine& engine, std::initializer_list<const Component*> keep) {
    auto hide = [&](Component* t) {
        if (std::find(keep.begin(), keep.end(), t) == keep.end()) t->gameObject()->SetActive(false);
    };
    for (auto* t : engine.FindObjectsOfType<cashcollector>()) hide(t);
    for (auto* t : engine.FindObjectsOfType<DiamondCollector>()) hide(t);
}
// Along the road a token lies on: east-west roads run on the rows of junctions 80 m apart.
float RoadHeading(const Vec3& p) {
    return std::abs(p.z - 80.0f * std::round(p.z / 80.0f)) < 6.0f ? 90.0f : 0.0f;
}
}  // namespace

TEST_F(CityJobsTest, TokensPayTenOnceThenHideAndComeBackFortySecondsLater) {
    Drive();
    struct Case {
        const char* key;
        GameObject* token;
        GameObject* visual;
    };
    auto* cash = FirstToken<cashcollector>(host->engine());
    auto* gem = FirstToken<DiamondCollector>(host->engine());
    ASSERT_TRUE(cash && gem);
    EXPECT_GE(host->engine().FindObjectsOfType<cashcollector>().size() +
                  host->engine().FindObjectsOfType<DiamondCollector>().size(),
              20u);
    KeepOnly(host->engine(), {cash, gem});
    for (Case c : {Case{ProfileKeys::TotalCash, cash->gameObject(), cash->cash.get()},
                   Case{ProfileKeys::TotalDiamond, gem->gameObject(), gem->Diamond.get()}}) {
        SCOPED_TRACE(c.key);
        const int before = host->PrefInt(c.key);
        // Driven straight through at 30 km/h: every collider of the car crosses the volume.
        const Vec3 at = c.token->transform().position();
        const float heading = RoadHeading(at);
        Approach(at, heading, 8, 30);
        ASSERT_TRUE(host->RunUntil([&] { return host->PrefInt(c.key) != before; }, 2));
        const double collected = host->gameTime();
        EXPECT_TRUE(city()->cashcollector->isPlaying());
        host->StepSeconds(1);
        EXPECT_EQ(host->PrefInt(c.key), before + 10);
        EXPECT_FALSE(c.visual->activeSelf());

        // Back through while it is hidden: nothing (the volume is still there).
        Approach(at, heading + 180, 8, 30);
        host->StepSeconds(1.5);
        EXPECT_EQ(host->PrefInt(c.key), before + 10);

        // It shows again after 40 s of game time, and pays again.
        city()->currentPlayer->GetComponent<HoldSpeed>()->kmh = 0;
        Approach(at + math::Euler(0, heading, 0) * Vec3(0, 0, 30), heading, 0, 0);
        host->RunUntil([&] { return host->gameTime() - collected > 39.8; }, 45);
        EXPECT_FALSE(c.visual->activeSelf());
        host->RunUntil([&] { return host->gameTime() - collected > 40.2; }, 2);
        EXPECT_TRUE(c.visual->activeSelf());
        Approach(at, heading, 8, 30);
        host->StepSeconds(1.5);
        EXPECT_EQ(host->PrefInt(c.key), before + 20);
    }
}

TEST_F(CityJobsTest, ATokenWaitsWhileTheGameIsPausedAndIgnoresOtherCars) {
    Drive();
    auto* cash = FirstToken<cashcollector>(host->engine());
    ASSERT_TRUE(cash);
    KeepOnly(host->engine(), {cash});
    const int before = Cash();
    // A car that is not the player's drives through: nothing.
    city()->currentPlayer->tag = "Untagged";
    for (auto* col : city()->currentPlayer->GetComponentsInChildren<Collider>(true))
        col->gameObject()->tag = "Untagged";
    Approach(cash->transform().position(), RoadHeading(cash->transform().position()), 8, 30);
    host->StepSeconds(1.5);
    EXPECT_EQ(Cash(), before);
    EXPECT_TRUE(cash->cash->activeSelf());
    city()->currentPlayer->tag = "Player";
    for (auto* col : city()->currentPlayer->GetComponentsInChildren<Collider>(true))
        col->gameObject()->tag = "Player";

    Approach(cash->transform().position(), RoadHeading(cash->transform().position()), 8, 30);
    host->StepSeconds(1.5);
    ASSERT_EQ(Cash(), before + 10);
    ASSERT_TRUE(host->Click("Pause_Btn"));
    host->StepSeconds(60);  // paused: game time stands still, and so does the re-show
    EXPECT_FALSE(cash->cash->activeSelf());
}
