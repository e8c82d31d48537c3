/*
 * Checks tweens, which move a value of a game object from a start to an end over a set time. The
 * tests create tweens, step the engine in sixtieths of a second and read the value back from the
 * object's transform or UI component. Tweens are controlled through their own pointer, by id, or
 * through a whole hierarchy. Most expected numbers rest on linear easing, where the fraction of
 * the time passed equals the fraction of the way covered.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GlobalSettings.h"
#include "platform/Tween.h"
#include "platform/UI.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct TweenTest : ::testing::Test {
    Engine engine;
    TweenTest() { ResetGlobalSettings(); }
    void Seconds(double s) {
        // The count is rounded, so half a second is 30 frames even if the division comes out
        // slightly low.
        for (int i = 0, n = int(std::lround(s / kFrame)); i < n; ++i) engine.Step(kFrame);
    }
    // A linear 0 -> 1 scale tween over one second.
    Tween* LinearScale(GameObject* go, const std::string& id = "") {
        Tween* t = Tween::Scale(go, Vec3(0), Vec3(1), 1.0f, id);
        // Set before the first frame, so that the value at any moment can be worked out by hand:
        // 0.25 s gives a scale of 0.25.
        t->ease = Ease::Linear;
        return t;
    }
    static float ScaleX(GameObject* go) { return go->transform().localScale().x; }
};

TEST_F(TweenTest, RestartMidwayReplaysFromTheStartAndCompletesOnce) {
    GameObject* go = GameObject::Create("label");
    Tween* t = LinearScale(go);
    int completes = 0, starts = 0;
    t->onComplete.Add([&] { ++completes; });
    t->onStart.Add([&] { ++starts; });

    Seconds(0.5);
    EXPECT_NEAR(ScaleX(go), 0.5f, 1e-3);
    t->Restart();
    EXPECT_FLOAT_EQ(ScaleX(go), 0.0f);  // back at the start at once, not on the next frame
    // One second has now passed in total, but the restarted run is only half way, so the first
    // run's time must not count towards completion.
    Seconds(0.5);
    EXPECT_NEAR(ScaleX(go), 0.5f, 1e-3);
    EXPECT_EQ(completes, 0);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(ScaleX(go), 1.0f);
    EXPECT_TRUE(t->isComplete());
    // Stepping on past the end must not raise the completion event a second time.
    Seconds(1.0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(starts, 2);  // once per run
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
    GameObject* frozen = GameObject::Create("frozen");
    GameObject* realtime = GameObject::Create("realtime");
    LinearScale(frozen);
    LinearScale(realtime)->ignoreTimeScale = true;
    engine.SetTimeScale(0);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ScaleX(frozen), 0.0f);
    EXPECT_NEAR(ScaleX(realtime), 0.5f, 1e-3);
    // Half speed: half a second of real time adds 0.25 s of game time, while the tween that
    // ignores the scale goes from 0.5 to its end.
    engine.SetTimeScale(0.5);
    Seconds(0.5);
    EXPECT_NEAR(ScaleX(frozen), 0.25f, 1e-3);
    EXPECT_NEAR(ScaleX(realtime), 1.0f, 1e-3);
}

TEST_F(TweenTest, RestartAllTakesTheFirstTweenOfEachActiveObjectInHierarchyOrder) {
    // root
    //   a          (two tweens: only the first counts)
    //     a1       (created last, moved first)
    //     a2
    //     hidden   (inactive: it and its child are skipped)
    //       deep
    //   b          (created first, moved after a)
    GameObject* root = GameObject::Create("root");
    GameObject* b = GameObject::Create("b", root);
    GameObject* a = GameObject::Create("a", root);
    a->transform().SetSiblingIndex(0);
    GameObject* a2 = GameObject::Create("a2", a);
    GameObject* hidden = GameObject::Create("hidden", a);
    GameObject* deep = GameObject::Create("deep", hidden);
    GameObject* a1 = GameObject::Create("a1", a);
    a1->transform().SetSiblingIndex(0);
    // The active flag of "deep" is not touched; it has to be skipped because its parent is
    // inactive.
    hidden->SetActive(false);

    std::map<Tween*, std::string> names;
    // The tweens are made in an order unlike the hierarchy's, so the expected result cannot come
    // from creation order.
    for (GameObject* go : {b, a2, deep, a1, root, a, hidden}) names[LinearScale(go)] = go->name;
    Tween* second = Tween::Fade(a, 0, 1, 1.0f);
    GameObject* plain = GameObject::Create("plain", root);  // no tween at all
    (void)plain;

    Seconds(0.5);
    // Paused beforehand so that a wrong restart would show up as a playing tween.
    second->Pause();
    std::vector<std::string> order;
    // The count is asked first because operator[] would add an empty name for an unknown tween.
    for (Tween* t : Tween::RestartAll(root)) order.push_back(names.count(t) ? names[t] : "second");
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));
    EXPECT_FLOAT_EQ(ScaleX(a2), 0.0f);
    EXPECT_FALSE(second->isPlaying());  // not restarted: not the object's first tween
    EXPECT_TRUE(Tween::RestartAll(hidden).empty());
    EXPECT_TRUE(Tween::RestartAll(nullptr).empty());
}

TEST_F(TweenTest, ByIdReachesEveryTweenWithTheIdOrOnlyOneObjectsTweens) {
    GameObject* quality = GameObject::Create("Quality_Text");
    GameObject* shadows = GameObject::Create("Shadows_Text");
    GameObject* closed = GameObject::Create("Closed_Panel");
    Tween* q = LinearScale(quality, "Scale");
    Tween* s = LinearScale(shadows, "Scale");
    Tween* c = LinearScale(closed, "Scale");
    Tween* other = Tween::Fade(quality, 0, 1, 1.0f, "Other");
    // Hidden before any frame runs, so its tween stands still at the start while the other three
    // finish in 1.1 s.
    closed->SetActive(false);
    Seconds(1.1);
    ASSERT_TRUE(q->isComplete());

    // Limited to one object, the call returns how many tweens it restarted; the same id on another
    // object and the other id on this object stay finished.
    EXPECT_EQ(Tween::RestartById(quality, "Scale"), 1);
    EXPECT_TRUE(q->isPlaying());
    EXPECT_TRUE(s->isComplete());
    EXPECT_TRUE(other->isComplete());

    EXPECT_EQ(Tween::RestartById("Scale"), 3);  // the inactive object's tween too
    EXPECT_FLOAT_EQ(ScaleX(closed), 0.0f);
    EXPECT_EQ(Tween::RestartById("Missing"), 0);
    // A null object matches nothing. It does not widen the search to all objects as the overload
    // without an object does.
    EXPECT_EQ(Tween::RestartById(nullptr, "Scale"), 0);
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(TweenTest, PlayStartsIdleResumesPausedAndLeavesFinishedTweens) {
    GameObject* idle = GameObject::Create("idle");
    GameObject* paused = GameObject::Create("paused");
    GameObject* done = GameObject::Create("done");
    Tween* ti = LinearScale(idle, "Price");
    ti->Rewind();  // as a tween authored not to play on enable
    Tween* tp = LinearScale(paused, "Price");
    Tween* td = LinearScale(done, "Price");
    td->Complete();
    Seconds(0.25);
    tp->Pause();
    // The second quarter second shows that the paused tween holds 0.25 and the rewound one does
    // not start by itself.
    Seconds(0.25);
    EXPECT_NEAR(ScaleX(paused), 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(ScaleX(idle), 0.0f);

    // The finished tween is counted among the three although playing it does not run it again.
    EXPECT_EQ(Tween::PlayById("Price"), 3);
    Seconds(0.25);
    EXPECT_NEAR(ScaleX(idle), 0.25f, 1e-3);
    EXPECT_NEAR(ScaleX(paused), 0.5f, 1e-3);  // resumed where it stood
    EXPECT_TRUE(td->isComplete());
    EXPECT_FLOAT_EQ(ScaleX(done), 1.0f);
}

TEST_F(TweenTest, LoopsAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        double at;
        float expected;
        bool complete;
    };
    // With one-second passes, a yoyo at 1.25 s is a quarter into its backward pass and reads 0.75.
    // An even number of yoyo passes ends at 0, an odd number at 1. A count of -1 goes on without
    // end: at 101.25 s, 101 passes are done and the next one runs backward. A count of 0 plays a
    // single pass.
    const Case cases[] = {
        {1, LoopType::Restart, 0.25, 0.25f, false}, {1, LoopType::Restart, 1.5, 1.0f, true},
        {3, LoopType::Restart, 1.25, 0.25f, false}, {3, LoopType::Restart, 3.5, 1.0f, true},
        {2, LoopType::Yoyo, 1.25, 0.75f, false},    {2, LoopType::Yoyo, 2.5, 0.0f, true},
        {3, LoopType::Yoyo, 3.5, 1.0f, true},       {-1, LoopType::Yoyo, 101.25, 0.75f, false},
        {-1, LoopType::Restart, 50.5, 0.5f, false}, {0, LoopType::Restart, 2.0, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "loops " << c.loops << " yoyo " << (c.type == LoopType::Yoyo) << " at " << c.at);
        GameObject* go = GameObject::Create("looper");
        Tween* t = LinearScale(go);
        t->loops = c.loops;
        t->loopType = c.type;
        int completes = 0;
        t->onComplete.Add([&] { ++completes; });
        Seconds(c.at);
        EXPECT_NEAR(ScaleX(go), c.expected, 1e-3);
        EXPECT_EQ(t->isComplete(), c.complete);
        // Completion belongs to the whole run: three passes raise it once, not three times.
        EXPECT_EQ(completes, c.complete ? 1 : 0);
        // The handler refers to a local counter of this round, so the object is destroyed and one
        // more frame runs while that counter still exists.
        GameObject::Destroy(go);
        engine.Step(kFrame);
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndOnceEvenForEndlessLoops) {
    GameObject* go = GameObject::Create("spinner");
    Tween* t = Tween::Rotate(go, Vec3(0), Vec3(0, 90, 0), 1.0f);
    t->loops = -1;
    int completes = 0;
    t->onComplete.Add([&] { ++completes; });
    Seconds(0.3);
    // An endless loop has no last pass, so completing it takes the end value of a pass, 90
    // degrees, and stops there. The second call must change nothing and raise no event.
    t->Complete();
    t->Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(go->transform().localEulerAngles().y, 90.0f, 1e-2);
    Seconds(0.5);  // stays finished
    EXPECT_NEAR(go->transform().localEulerAngles().y, 90.0f, 1e-2);
}

TEST_F(TweenTest, DelayHoldsTheStartValueAndOnStartFiresAfterIt) {
    GameObject* go = GameObject::Create("delayed");
    Tween* t = LinearScale(go);
    t->delay = 0.5f;
    // The delay was set after the tween was made, so the run is begun again to include it.
    t->Restart();
    int starts = 0;
    t->onStart.Add([&] { ++starts; });
    Seconds(0.4);
    EXPECT_EQ(starts, 0);
    EXPECT_FLOAT_EQ(ScaleX(go), 0.0f);
    // 0.75 s have passed, less the 0.5 s delay, which leaves a quarter of the way. The tolerance
    // below is a little wider than one frame's progress, since the delay may end within a frame.
    Seconds(0.35);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(ScaleX(go), 0.25f, 2e-2);
}

TEST_F(TweenTest, PlayOnEnableRestartsEachTimeAndInactiveTweensStandStill) {
    GameObject* panel = GameObject::Create("panel");
    LinearScale(panel);
    Seconds(0.5);
    panel->SetActive(false);
    Seconds(1.0);
    EXPECT_NEAR(ScaleX(panel), 0.5f, 1e-3);  // did not run while hidden
    panel->SetActive(true);
    // Read without stepping a frame: activation itself puts the start value back, so the old
    // half-way scale is not seen first.
    EXPECT_FLOAT_EQ(ScaleX(panel), 0.0f);  // shown again: its entry animation replays

    GameObject* manual = GameObject::Create("manual");
    Tween* t = LinearScale(manual);
    t->playOnEnable = false;
    // With play-on-enable off and the tween rewound, switching the object off and on must leave it
    // idle at its start value.
    t->Rewind();
    manual->SetActive(false);
    manual->SetActive(true);
    Seconds(0.5);
    EXPECT_FALSE(t->isPlaying());
    EXPECT_FLOAT_EQ(ScaleX(manual), 0.0f);
}

TEST_F(TweenTest, RestartingOneTweenPausesAnotherDrivingTheSameValue) {
    // A button's "ScaleIn" and "ScaleOut" pressed in quick succession must not fight over the scale.
    GameObject* go = GameObject::Create("arrows_imgAnim");
    Tween* in = Tween::Scale(go, Vec3(1.2f), Vec3(1), 1.0f, "ScaleIn");
    Tween* out = Tween::Scale(go, Vec3(1), Vec3(1.2f), 1.0f, "ScaleOut");
    Tween* fade = Tween::Fade(go, 0, 1, 1.0f, "Fade");
    // Both scale tweens exist by now, so this makes "ScaleIn" the one that drives the scale before
    // "ScaleOut" takes over.
    in->Restart();
    fade->Restart();
    Seconds(0.3);
    Tween::RestartById(go, "ScaleOut");
    EXPECT_FALSE(in->isPlaying());
    EXPECT_TRUE(fade->isPlaying());  // a different value keeps going
    // Long enough for both scale tweens to have ended; had the first kept running, the two would
    // have written different scales in the same frames.
    Seconds(1.1);
    EXPECT_NEAR(ScaleX(go), 1.2f, 1e-3);
    EXPECT_TRUE(out->isComplete());
}

TEST_F(TweenTest, UiTweensDriveAlphaColourAndFill) {
    GameObject* grouped = GameObject::Create("grouped");
    auto* group = grouped->AddComponent<CanvasGroup>();
    auto* groupedImage = grouped->AddComponent<Image>();
    GameObject* plain = GameObject::Create("plain");
    auto* text = plain->AddComponent<Text>();
    text->color = Color(1, 0, 0, 1);
    GameObject* bar = GameObject::Create("bar");
    auto* img = bar->AddComponent<Image>();

    // A fade picks its target by what the object carries: the canvas group goes before an image on
    // the same object, and without a group the text's own alpha is driven.
    Tween* f1 = Tween::Fade(grouped, 1, 0, 1.0f);
    Tween* f2 = Tween::Fade(plain, 1, 0, 1.0f);
    // Colour and fill run side by side on one image because they drive different values.
    Tween* col = Tween::Colour(bar, Color(0, 0, 0, 1), Color(1, 1, 1, 1), 1.0f);
    Tween* fill = Tween::Fill(bar, 0, 2, 1.0f);  // overshooting the range is clamped by the image
    for (Tween* t : {f1, f2, col, fill}) t->ease = Ease::Linear;
    Seconds(0.5);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(groupedImage->color.a, 1.0f);  // the group fades, not the image under it
    EXPECT_NEAR(text->color.a, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(text->color.r, 1.0f);  // a fade keeps the colour
    EXPECT_NEAR(img->color.g, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
    // The earlier fill on this bar is only half way through, so reading 0.8 after one step also
    // shows that the newer tween decides the value.
    Tween::Fill(bar, 0.2f, 0.8f, 0.0f);  // zero duration lands on the end at the first update
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.8f);
}

TEST_F(TweenTest, EaseCurvesStartAtZeroEndAtOneAndBendTheRightWay) {
    const Ease all[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
                        Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,
                        Ease::InBack,  Ease::OutBack,   Ease::InOutBack, Ease::OutBounce, Ease::OutElastic};
    for (Ease e : all) {
        SCOPED_TRACE(int(e));
        EXPECT_NEAR(Evaluate(e, 0), 0.0f, 1e-5);
        EXPECT_NEAR(Evaluate(e, 1), 1.0f, 1e-5);
        EXPECT_NEAR(Evaluate(e, -3), 0.0f, 1e-5);  // outside 0..1 is clamped
        EXPECT_NEAR(Evaluate(e, 7), 1.0f, 1e-5);
    }
    // The in curve squares the input, 0.5 x 0.5 = 0.25, and the out curve is its mirror image, 1 -
    // 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-6);
    // Only the input is clamped to 0..1. The back curves leave that range on purpose, so clamping
    // the result would flatten them.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
}

}  // namespace
