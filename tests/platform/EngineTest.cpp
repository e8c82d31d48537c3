#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace platform;

namespace {

// Records every hook with its object's name, so tests can assert the order.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string label;
    std::function<void(Recorder&)> onEnable;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), label(std::move(n)) {}
    void Awake() override { log->push_back(label + ".Awake"); }
    void OnEnable() override {
        log->push_back(label + ".OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override { log->push_back(label + ".Start"); }
    void Update() override { log->push_back(label + ".Update"); }
    void OnDisable() override { log->push_back(label + ".OnDisable"); }
    void OnDestroy() override { log->push_back(label + ".OnDestroy"); }
};

struct EngineTest : ::testing::Test {
    std::vector<std::string> log;  // declared first: the engine's teardown hooks still write to it
    Engine engine;
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }
    int Count(const std::string& s) const { return static_cast<int>(std::count(log.begin(), log.end(), s)); }
};

TEST_F(EngineTest, InstantiateRunsAwakeAndEnableBeforeReturningEvenInsideEnable) {
    Template child = [this] {
        GameObject* g = GameObject::Create("child");
        g->AddComponent<Recorder>(&log, "child");
        return g;
    };
    GameObject* parent = nullptr;
    Template parentT = [&] {
        GameObject* g = GameObject::Create("parent");
        auto* r = g->AddComponent<Recorder>(&log, "parent");
        r->onEnable = [&](Recorder&) {
            GameObject* made = GameObject::Instantiate(child, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
            log.push_back(made ? "made" : "null");
        };
        return g;
    };
    parent = GameObject::Instantiate(parentT);
    ASSERT_NE(parent, nullptr);
    std::vector<std::string> expected{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable",
                                      "made"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(GameObject::Find("child")->transform().position(), Vec3(1, 2, 3));
}

// An object touched often while held wakes once; one still waiting in an outer hold wakes inside a
// nested Instantiate that touches it, before that Instantiate returns.
TEST_F(EngineTest, HeldObjectsWakeOnceAndANestedInstantiateWakesWhatItTouches) {
    GameObject* second = nullptr;
    Template touchSecond = [&] {
        second->AddComponent<Recorder>(&log, "late");
        return GameObject::Create("made");
    };
    Template outer = [&] {
        GameObject* first = GameObject::Create("first");
        first->AddComponent<Recorder>(&log, "first")->onEnable = [&](Recorder&) {
            log.push_back(GameObject::Instantiate(touchSecond) ? "made" : "null");
        };
        second = GameObject::Create("second");
        second->AddComponent<Recorder>(&log, "second");
        second->SetActive(false);
        second->SetActive(true);
        GameObject::Create("child", second)->AddComponent<Recorder>(&log, "child");
        second->SetActive(false);
        second->SetActive(true);
        return first;
    };
    ASSERT_NE(GameObject::Instantiate(outer), nullptr);
    std::vector<std::string> expected{"first.Awake",   "first.OnEnable", "second.Awake", "second.OnEnable",
                                      "late.Awake",    "late.OnEnable",  "made",         "child.Awake",
                                      "child.OnEnable"};
    EXPECT_EQ(log, expected);
}

struct Spawner : Component {
    std::vector<std::string>* log;
    bool spawned = false;
    explicit Spawner(std::vector<std::string>* l) : log(l) {}
    void Update() override {
        if (spawned) return;
        spawned = true;
        GameObject::Create("late")->AddComponent<Recorder>(log, "late");
    }
};

TEST_F(EngineTest, ObjectMadeMidFrameStartsAndUpdatesFromTheNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>(&log);
    Frame();
    // Made during Update: awake and enabled at once, but no Start or Update in that frame.
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

struct Label : Component {};

// Switches an object on and another off from its Update, once.
struct Toggler : Component {
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    void Update() override {
        if (on) on->SetActive(true);
        if (off) off->SetActive(false);
        on = off = nullptr;
    }
};

// The frame's pass follows what earlier hooks switch: a started component switched back on by one that
// comes before it is updated in the same pass, one switched off is not, and components that do not
// update at all never hide the others.
TEST_F(EngineTest, SwitchesMadeDuringUpdateTakeEffectLaterInTheSamePass) {
    auto* toggler = GameObject::Create("toggler")->AddComponent<Toggler>();
    for (int i = 0; i < 50; ++i) GameObject::Create("label" + std::to_string(i))->AddComponent<Label>();
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>(&log, "a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>(&log, "b");
    Frame(2);
    a->SetActive(false);
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b.Update"}));
    log.clear();
    toggler->on = a;
    toggler->off = b;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable", "b.OnDisable", "a.Update"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update"}));
}

// Logs its Update as its label and its LateUpdate as the label and a quote; idles or marks its hooks
// draw-only as a test says, and runs a test's action from its Update once.
struct Napper : Component {
    std::vector<std::string>* log;
    std::string label;
    std::function<void()> once;
    Napper(std::vector<std::string>* l, std::string n) : log(l), label(std::move(n)) {}
    void Update() override {
        log->push_back(label);
        if (auto fn = std::move(once)) fn();
    }
    void LateUpdate() override { log->push_back(label + "'"); }
    void Idle(bool idle) { SetHooksIdle(kUpdateHook, idle); }
    void DrawOnly(unsigned char hooks) { SetDrawOnly(hooks); }
};

struct NapperTest : EngineTest {
    Napper* Add(const std::string& name) {
        return GameObject::Create(name)->AddComponent<Napper>(&log, name);
    }
    std::string FrameLog() {
        log.clear();
        Frame();
        std::string out;
        for (const std::string& s : log) out += (out.empty() ? "" : " ") + s;
        return out;
    }
};

// A component idle in a hook gets exactly the calls the plain walk over every component would make if
// it did nothing meanwhile: woken by one before it in the pass, it is updated that same frame; by one
// after it, from the next frame; gone idle in its own Update, it still gets its LateUpdate.
TEST_F(NapperTest, IdleHooksLeaveAndRejoinThePassInOrder) {
    Napper* early = Add("early");
    Napper* sleeper = Add("sleeper");
    Napper* late = Add("late");
    Frame();
    sleeper->Idle(true);
    EXPECT_EQ(FrameLog(), "early late early' sleeper' late'");
    early->once = [&] { sleeper->Idle(false); };
    EXPECT_EQ(FrameLog(), "early sleeper late early' sleeper' late'");
    sleeper->once = [&] { sleeper->Idle(true); };
    EXPECT_EQ(FrameLog(), "early sleeper late early' sleeper' late'");
    EXPECT_EQ(FrameLog(), "early late early' sleeper' late'");
    late->once = [&] { sleeper->Idle(false); };
    EXPECT_EQ(FrameLog(), "early late early' sleeper' late'");
    EXPECT_EQ(FrameLog(), "early sleeper late early' sleeper' late'");
    // Idle and woken between frames, disabled and enabled while idle: back in its place.
    sleeper->Idle(true);
    sleeper->SetEnabled(false);
    sleeper->SetEnabled(true);
    EXPECT_EQ(FrameLog(), "early late early' sleeper' late'");
    sleeper->Idle(false);
    EXPECT_EQ(FrameLog(), "early sleeper late early' sleeper' late'");
}

// Draw-only hooks are skipped while no frame is drawn and run in their place once frames are.
TEST_F(NapperTest, DrawOnlyHooksRunOnlyWhileFramesAreDrawn) {
    Add("a");
    Add("seen")->DrawOnly(Component::kUpdateHook);
    Add("b");
    EXPECT_EQ(FrameLog(), "a b a' seen' b'");
    engine.SetFramesDrawn(true);
    EXPECT_EQ(FrameLog(), "a seen b a' seen' b'");
    engine.SetFramesDrawn(false);
    EXPECT_EQ(FrameLog(), "a b a' seen' b'");
}

TEST_F(EngineTest, ActivateAndHideInOneFrameNeverStartsOrUpdates) {
    GameObject* g = GameObject::Create("panel");
    g->SetActive(false);
    g->AddComponent<Recorder>(&log, "panel");
    EXPECT_TRUE(log.empty());  // inactive: not even Awake
    g->SetActive(true);
    g->SetActive(false);
    Frame(3);
    EXPECT_EQ(log, (std::vector<std::string>{"panel.Awake", "panel.OnEnable", "panel.OnDisable"}));
    g->SetActive(true);
    Frame();
    EXPECT_EQ(Count("panel.Awake"), 1);
    EXPECT_EQ(Count("panel.Start"), 1);
    EXPECT_EQ(Count("panel.Update"), 1);
}

TEST_F(EngineTest, ChildOfInactiveParentWaitsForParent) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>(&log, "c");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    EXPECT_EQ(GameObject::Find("p/c"), child);
}

TEST_F(EngineTest, DestroyIsDeferredToFrameEndAndRefsEmpty) {
    GameObject* g = GameObject::Create("victim");
    GameObject* kid = GameObject::Create("kid", g);
    kid->AddComponent<Recorder>(&log, "kid");
    Ref<GameObject> ref(g), kidRef(kid);
    Frame();
    log.clear();
    struct Killer : Component {
        Ref<GameObject> target;
        std::vector<std::string>* log;
        void Update() override {
            if (target) {
                GameObject::Destroy(target.get());
                log->push_back(target ? "still there" : "gone");
                target.reset();
            }
        }
    };
    auto* k = GameObject::Create("killer")->AddComponent<Killer>();
    k->target = g;
    k->log = &log;
    Frame();  // killer starts and destroys in the same frame; the kid still updates this frame? It ran first.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kidRef);
    EXPECT_EQ(Count("still there"), 1);
    EXPECT_EQ(Count("kid.OnDisable"), 1);
    EXPECT_EQ(Count("kid.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(EngineTest, SceneChangeDestroysSceneObjectsButKeepsKeptOnes) {
    engine.RegisterScene("A", [this] {
        GameObject::Create("a")->AddComponent<Recorder>(&log, "a");
        GameObject* keep = GameObject::Create("keep");
        keep->AddComponent<Recorder>(&log, "keep");
        GameObject::DontDestroyOnLoad(keep);
    });
    engine.RegisterScene("B", [this] { GameObject::Create("b")->AddComponent<Recorder>(&log, "b"); });
    engine.LoadScene("A");
    Frame();
    EXPECT_EQ(engine.activeSceneName(), "A");
    Frame();
    engine.LoadScene("B");
    Frame();
    EXPECT_EQ(Count("a.OnDestroy"), 1);
    EXPECT_EQ(Count("keep.OnDestroy"), 0);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_NE(GameObject::Find("b"), nullptr);
}

TEST_F(EngineTest, AsyncLoadHoldsActivationUntilAllowed) {
    engine.RegisterScene("S", [] { GameObject::Create("s"); });
    engine.SetSceneLoadSeconds(0.5);
    auto op = engine.LoadSceneAsync("S");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    Frame(60);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("s"), nullptr);
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("s"), nullptr);

    LogCapture capture;
    EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));
}

struct Waiter : Component {
    std::vector<double> gameStamps, realStamps;
    int frames = 0;
    bool flag = false, untilDone = false;
    Routine Game() {
        for (int i = 0; i < 2; ++i) {
            co_await WaitSeconds{1.0};
            gameStamps.push_back(Time::time());
        }
    }
    Routine Real() {
        co_await WaitSecondsRealtime{1.0};
        realStamps.push_back(Time::realtimeSinceStartup());
    }
    Routine Frames() {
        co_await NextFrame{};
        ++frames;
        co_await NextFrame{};
        ++frames;
    }
    Routine Child() {
        co_await WaitUntil{[this] { return flag; }};
    }
    Routine Parent() {
        co_await Child();
        untilDone = true;
    }
};

TEST_F(EngineTest, RoutinesWaitInGameTimeRealTimeFramesAndConditions) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Game());
    w->StartRoutine(w->Real());
    w->StartRoutine(w->Frames());
    w->StartRoutine(w->Parent());
    Frame();
    EXPECT_EQ(w->frames, 1);
    Frame();
    EXPECT_EQ(w->frames, 2);
    Frame(58);  // one second
    ASSERT_EQ(w->gameStamps.size(), 1u);
    EXPECT_NEAR(w->gameStamps[0], 1.0, 1e-6);
    ASSERT_EQ(w->realStamps.size(), 1u);
    EXPECT_FALSE(w->untilDone);
    w->flag = true;
    Frame();
    EXPECT_TRUE(w->untilDone);
}

TEST_F(EngineTest, TimeScaleZeroFreezesGameWaitsFixedStepsAndInvokesButNotRealTime) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    auto* c = w->gameObject()->AddComponent<Counter>();
    int invoked = 0;
    w->Invoke([&] { ++invoked; }, 0.5);
    w->StartRoutine(w->Game());
    w->StartRoutine(w->Real());
    engine.SetTimeScale(0);
    Frame(120);
    EXPECT_TRUE(w->gameStamps.empty());
    EXPECT_EQ(c->fixed, 0);
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(w->realStamps.size(), 1u);
    engine.SetTimeScale(1);
    Frame(31);
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(c->fixed, 25);  // 31 frames of 1/60 s at 0.02 s steps
}

TEST_F(EngineTest, DeactivatingStopsRoutinesAndDestroyDropsInvokes) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Game());
    int invoked = 0;
    w->Invoke([&] { ++invoked; }, 0.1);
    EXPECT_EQ(engine.ActiveRoutineCount(), 1);
    w->gameObject()->SetActive(false);
    EXPECT_EQ(engine.ActiveRoutineCount(), 0);
    w->gameObject()->SetActive(true);
    GameObject::Destroy(w->gameObject());
    Frame(120);
    EXPECT_EQ(invoked, 0);
}

TEST_F(EngineTest, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
    struct SelfStopper : Component {
        int steps = 0;
        Routine Run() {
            ++steps;
            co_await NextFrame{};
            ++steps;
            gameObject()->SetActive(false);
            ++steps;  // the code up to the next wait still runs
            co_await NextFrame{};
            ++steps;  // never reached
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    Frame(5);
    EXPECT_EQ(s->steps, 3);
    EXPECT_EQ(engine.ActiveRoutineCount(), 0);
}

TEST_F(EngineTest, SeededRandomRepeats) {
    Random::InitState(7);
    std::vector<int> a, b;
    for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 100));
    Random::InitState(7);
    for (int i = 0; i < 10; ++i) b.push_back(Random::Range(0, 100));
    EXPECT_EQ(a, b);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace

namespace {

// Look-ups by tag answer as a walk over every object would, in the same order, through retagging,
// hiding, queued and finished destruction (which moves the engine's last object into the freed place).
TEST_F(EngineTest, TagLookUpsMatchAWalkOverEveryObject) {
    auto walk = [this](const std::string& tag) {
        std::vector<GameObject*> out;
        for (auto& o : engine.AllObjects())
            if (o->IsAlive() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
        return out;
    };
    GameObject* parent = GameObject::Create("parent");
    std::vector<GameObject*> gates;
    for (const char* n : {"g0", "g1", "g2", "g3"}) {
        GameObject* g = GameObject::Create(n, std::string(n) == "g2" ? parent : nullptr);
        g->tag = "Dir";
        gates.push_back(g);
    }
    GameObject* late = nullptr;
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"tagged", [] {}},
        {"first retagged", [&] { gates[0]->tag = "Untagged"; }},
        {"tagged again after the others", [&] { gates[0]->tag = std::string("Dir"); }},
        {"parent hidden", [&] { parent->SetActive(false); }},
        {"destroy queued", [&] { GameObject::Destroy(gates[1]); }},
        {"destroyed", [&] { Frame(); }},
        {"made after", [&] { (late = GameObject::Create("late"))->tag = "Dir"; }},
        {"first destroyed, last moved up",
         [&] {
             GameObject::Destroy(gates[0]);
             Frame();
         }},
        {"parent shown", [&] { parent->SetActive(true); }},
        {"renamed tag", [&] { late->tag = "Player"; }},
    };
    for (const auto& [what, step] : steps) {
        step();
        for (const std::string tag : {"Dir", "Player", "Untagged"}) {
            const std::vector<GameObject*> expected = walk(tag);
            EXPECT_EQ(GameObject::FindGameObjectsWithTag(tag), expected) << what << ", " << tag;
            EXPECT_EQ(GameObject::FindWithTag(tag), expected.empty() ? nullptr : expected.front())
                << what << ", " << tag;
        }
    }
    EXPECT_EQ(GameObject::FindWithTag("Player"), late);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Dir").size(), 2u);  // g2 and g3
}

// GetComponent answers the same object's question every frame; the answer follows the components as
// they are added and destroyed, for more kinds than it remembers at once.
struct Base : Component {};
struct Derived : Base {};
template <int N>
struct Kind : Component {};

TEST_F(EngineTest, GetComponentFollowsComponentsAddedAndDestroyed) {
    GameObject* g = GameObject::Create("g");
    auto askAll = [g] {
        return std::vector<const void*>{g->GetComponent<Base>(),    g->GetComponent<Derived>(),
                                        g->GetComponent<Kind<0>>(), g->GetComponent<Kind<1>>(),
                                        g->GetComponent<Kind<2>>(), g->GetComponent<Kind<3>>(),
                                        g->GetComponent<Kind<4>>()};
    };
    EXPECT_EQ(askAll(), std::vector<const void*>(7, nullptr));  // remembered as absent...
    auto* k3 = g->AddComponent<Kind<3>>();
    auto* d1 = g->AddComponent<Derived>();
    auto* d2 = g->AddComponent<Derived>();
    auto* b = g->AddComponent<Base>();
    // ...and found once added; the first of a kind in attach order, a derived one for its base.
    EXPECT_EQ(askAll(), (std::vector<const void*>{d1, d1, nullptr, nullptr, nullptr, k3, nullptr}));
    GameObject::Destroy(d1);  // dead at once for look-ups, removed at the frame's end
    EXPECT_EQ(g->GetComponent<Derived>(), d2);
    Frame();
    EXPECT_EQ(askAll(), (std::vector<const void*>{d2, d2, nullptr, nullptr, nullptr, k3, nullptr}));
    GameObject::Destroy(d2);
    GameObject::Destroy(k3);
    Frame();
    EXPECT_EQ(askAll(), (std::vector<const void*>{b, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}));
}

// Physics learns that something it follows moved through the transforms' versions and a shared
// counter: a move of any ancestor reaches a followed transform, however deep, and through reparenting
// and destruction; moves of what holds nothing followed leave the counter alone.
TEST_F(EngineTest, MovesReachTheTransformsPhysicsFollowsThroughTheirAncestors) {
    GameObject* car = GameObject::Create("car");
    GameObject* model = GameObject::Create("model", car);
    GameObject* part = GameObject::Create("part", model);
    GameObject* wheel = GameObject::Create("wheel", car);
    GameObject* collider = GameObject::Create("collider", wheel);
    GameObject* other = GameObject::Create("other");
    collider->transform().TrackForPhysics();
    auto moved = [&](GameObject* what, const std::function<void()>& move) {
        const uint64_t generation = Transform::PhysicsGeneration();
        const unsigned version = collider->transform().version();
        move();
        const bool counted = Transform::PhysicsGeneration() != generation;
        EXPECT_EQ(counted, collider->transform().version() != version) << what->name;
        return counted;
    };
    auto shift = [](GameObject* g) { return [g] { g->transform().Translate(Vec3(1, 0, 0)); }; };
    EXPECT_TRUE(moved(car, shift(car)));
    EXPECT_TRUE(moved(wheel, shift(wheel)));
    EXPECT_FALSE(moved(model, shift(model)));
    EXPECT_FALSE(moved(part, shift(part)));
    EXPECT_FALSE(moved(other, shift(other)));
    EXPECT_TRUE(moved(wheel, [&] { wheel->transform().SetParent(&other->transform()); }));
    EXPECT_TRUE(moved(other, shift(other)));
    EXPECT_FALSE(moved(car, shift(car)));
    EXPECT_EQ(collider->transform().position(), Vec3(3, 0, 0));  // kept its place, then moved with other
    GameObject::Destroy(wheel);
    Frame();
    const uint64_t generation = Transform::PhysicsGeneration();
    other->transform().Translate(Vec3(1, 0, 0));
    EXPECT_EQ(Transform::PhysicsGeneration(), generation);  // nothing followed is left under it
}

// A hook that destroys another root while the engine tears everything down must not touch freed memory.
struct DestroysOtherOnDestroy : Component {
    Ref<GameObject> other;
    int* destroyed = nullptr;
    void OnDestroy() override {
        ++*destroyed;
        if (other) GameObject::Destroy(other.get());
    }
};

TEST(EngineTeardownTest, DestroyCalledFromOnDestroyDuringTeardownIsSafe) {
    for (int order = 0; order < 2; ++order) {
        int destroyed = 0;
        {
            Engine engine;
            GameObject* a = GameObject::Create("a");
            GameObject* b = GameObject::Create("b");
            auto* hookA = a->AddComponent<DestroysOtherOnDestroy>();
            auto* hookB = b->AddComponent<DestroysOtherOnDestroy>();
            hookA->destroyed = hookB->destroyed = &destroyed;
            (order == 0 ? hookA : hookB)->other = order == 0 ? b : a;
            engine.Step(1.0 / 60);
            GameObject::Destroy(order == 0 ? a : b);  // queued in the last frame, still pending at teardown
        }
        // Each object's hook ran once; under the sanitizer build this also shows no use after free.
        EXPECT_EQ(destroyed, 2) << "order " << order;
    }
}

}  // namespace
