/*
 * Animates one property of a game object by blending between two Vec4 values along an easing
 * curve. Update feeds frame time to Advance, which adds it to elapsed_, asks ValueAt for the value
 * at that point and has Apply write it to the transform or UI component. ValueAt works from the
 * run time and the tween's settings, not from the previous frame, so Restart, Rewind and Complete
 * can jump straight to a point. state_ gates this: time moves on in Playing alone. The static
 * functions find tweens by hierarchy or id and restart or play them as a batch.
 */
#include "platform/Tween.h"

#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace platform {

// The input is clamped but the result is not: InBack at 0.5 gives 2.70158 * 0.125 - 1.70158 *
// 0.25, about -0.088.
float Evaluate(Ease ease, float t) {
    t = math::Clamp01(t);
    constexpr float kBack = 1.70158f;
    constexpr float kBackInOut = kBack * 1.525f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * math::kPi / 2);
        case Ease::OutSine:
            return std::sin(t * math::kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(math::kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            // Both halves give 0.5 at the midpoint, so the curve does not jump there.
            return t < 0.5f
                       ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        // Four parabolas with one coefficient. n equals d squared, so the first reaches 1 at t =
        // 1/d, and the added constants make each later arc start and end at 1: at t = 1 the last
        // gives 0.015625 + 0.984375.
        case Ease::OutBounce: {
            constexpr float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) {
                t -= 1.5f / d;
                return n * t * t + 0.75f;
            }
            if (t < 2.5f / d) {
                t -= 2.25f / d;
                return n * t * t + 0.9375f;
            }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
        case Ease::OutElastic: {
            // The formula alone would end slightly off, at about 1.0005 for t = 1, so the ends are
            // returned exactly.
            if (t <= 0 || t >= 1) return t;
            constexpr float c = (2 * math::kPi) / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
    }
    return t;
}

namespace {
Tween* Make(GameObject* go, TweenKind kind, const Vec4& from, const Vec4& to, float duration,
            const std::string& id) {
    // A null object yields a null tween, which the builders below pass on to their caller.
    if (!go) return nullptr;
    // The range goes in with the component: an active object enables it inside AddComponent.
    return go->AddComponent<Tween>(kind, from, to, duration, id);
}
Vec4 V(const Vec3& v) {
    return {v.x, v.y, v.z, 0};
}
Vec4 V(float f) {
    return {f, 0, 0, 0};
}
Vec4 V(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

Tween* Tween::Scale(GameObject* go, const Vec3& from, const Vec3& to, float duration, const std::string& id) {
    return Make(go, TweenKind::Scale, V(from), V(to), duration, id);
}
Tween* Tween::LocalMove(GameObject* go, const Vec3& from, const Vec3& to, float duration,
                        const std::string& id) {
    return Make(go, TweenKind::LocalMove, V(from), V(to), duration, id);
}
Tween* Tween::Rotate(GameObject* go, const Vec3& fromEuler, const Vec3& toEuler, float duration,
                     const std::string& id) {
    return Make(go, TweenKind::Rotate, V(fromEuler), V(toEuler), duration, id);
}
Tween* Tween::Fade(GameObject* go, float from, float to, float duration, const std::string& id) {
    return Make(go, TweenKind::Fade, V(from), V(to), duration, id);
}
Tween* Tween::Colour(GameObject* go, const platform::Color& from, const platform::Color& to, float duration,
                     const std::string& id) {
    return Make(go, TweenKind::Color, V(from), V(to), duration, id);
}
Tween* Tween::Fill(GameObject* go, float from, float to, float duration, const std::string& id) {
    return Make(go, TweenKind::Fill, V(from), V(to), duration, id);
}

// Infinity makes every "run time >= total" test false, so endless tweens never finish by time.
// Otherwise 0.5 s with 3 loops gives 1.5.
double Tween::TotalLength() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double(std::max(duration, 0.0f)) * std::max(loops, 1);
}

// Finds the cycle and the progress within it. With duration 0.5, three Yoyo loops and runTime 0.7:
// c = 1, progress = 0.2 / 0.5 = 0.4, and the odd cycle turns that into 0.6 before easing.
Vec4 Tween::ValueAt(double runTime) const {
    runTime = std::max(runTime, 0.0);
    const int cycles = loops < 0 ? -1 : std::max(loops, 1);
    int cycle = 0;
    double progress;  // linear 0..1 within the cycle
    // Handled first because the last branch divides by duration. The tween counts as standing at
    // the end of its last cycle.
    if (duration <= 0) {
        cycle = cycles < 0 ? 0 : cycles - 1;
        progress = 1;
    } else if (cycles > 0 && runTime >= TotalLength()) {
        // Without this branch a single 0.5 s cycle at exactly 0.5 would count as the start of a
        // second one and snap back to from.
        cycle = cycles - 1;
        progress = 1;
    } else {
        double c = std::floor(runTime / duration);
        // Reducing to 0 or 1 before the cast keeps the count within int however long an endless
        // tween runs.
        cycle = int(std::fmod(c, 2.0));  // only the parity matters past here
        progress = (runTime - c * duration) / duration;
    }
    // Cycles count from 0, so the odd ones run backwards. Two Yoyo loops therefore finish at from,
    // three at to.
    if (loopType == LoopType::Yoyo && cycle % 2 == 1) progress = 1 - progress;
    float e = Evaluate(ease, float(progress));
    return from + (to - from) * e;
}

// Negative during the delay, which ValueAt treats as 0, so the start value is reported.
Vec4 Tween::CurrentValue() const {
    return ValueAt(elapsed_ - delay);
}

void Tween::Apply(const Vec4& v) {
    GameObject* go = gameObject();
    if (!go) return;
    switch (kind) {
        case TweenKind::Scale:
            go->transform().SetLocalScale(Vec3(v));
            break;
        case TweenKind::LocalMove:
            go->transform().SetLocalPosition(Vec3(v));
            break;
        // The angles are blended as plain numbers, which is why 0 to 360 turns all the way round
        // although both ends are the same orientation.
        case TweenKind::Rotate:
            go->transform().SetLocalEulerAngles(Vec3(v));
            break;
        case TweenKind::Fade:
            // Clamped because overshooting curves leave the from/to range. An object with neither
            // component is left as it is.
            if (auto* group = go->GetComponent<CanvasGroup>())
                group->alpha = math::Clamp01(v.x);
            else if (auto* g = go->GetComponent<Graphic>())
                g->color.a = math::Clamp01(v.x);
            break;
        case TweenKind::Color:
            if (auto* g = go->GetComponent<Graphic>())
                g->color = {math::Clamp01(v.x), math::Clamp01(v.y), math::Clamp01(v.z), math::Clamp01(v.w)};
            break;
        case TweenKind::Fill:
            if (auto* img = go->GetComponent<Image>()) img->SetFillAmount(v.x);
            break;
    }
}

// Tweens of different kinds may run together. A paused rival keeps its elapsed_, so a later Play
// resumes it where it stopped and pauses this one in turn.
void Tween::PauseRivals() {
    GameObject* go = gameObject();
    if (!go) return;
    for (Tween* other : go->GetComponents<Tween>())
        if (other != this && other->kind == kind && other->state_ == State::Playing)
            other->state_ = State::Paused;
}

void Tween::Restart() {
    PauseRivals();
    elapsed_ = 0;
    begun_ = false;
    state_ = State::Playing;
    // Written at once rather than on the next Update, so the object already shows the start value
    // throughout the delay.
    Apply(ValueAt(0));
}

void Tween::Play() {
    if (state_ == State::Idle) {
        Restart();
    } else if (state_ == State::Paused) {
        PauseRivals();
        state_ = State::Playing;
    }
}

void Tween::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

// The state changes before the listeners run, so a nested Complete returns at once and a
// listener's Restart is not overwritten.
void Tween::Complete() {
    if (state_ == State::Complete) return;
    state_ = State::Complete;
    // An endless tween has no finite length, so it is treated as having run one cycle and ends on
    // to.
    elapsed_ = delay + (loops < 0 ? double(std::max(duration, 0.0f)) : TotalLength());
    Apply(loops < 0 ? to : ValueAt(TotalLength()));
    onComplete.Invoke();
}

void Tween::Rewind() {
    elapsed_ = 0;
    begun_ = false;
    state_ = State::Idle;
    Apply(ValueAt(0));
}

void Tween::Advance(double dt) {
    if (state_ != State::Playing) return;
    elapsed_ += std::max(dt, 0.0);
    // With no delay this fires on the first Advance after a restart, not inside Restart itself.
    if (!begun_ && elapsed_ >= delay) {
        begun_ = true;
        onStart.Invoke();
        // If a listener called Complete, going on would overwrite the end value and could fire
        // onComplete a second time.
        if (state_ != State::Playing) return;  // a listener paused, rewound or restarted it
    }
    // Time beyond the delay counts towards the run: delay 0.2 and elapsed 0.25 start the tween
    // 0.05 s in.
    double run = elapsed_ - delay;
    Apply(ValueAt(run));
    if (loops >= 0 && run >= TotalLength()) {
        // Set before the event so that a listener can restart the tween and have it stay Playing.
        state_ = State::Complete;
        onComplete.Invoke();
    }
}

void Tween::OnEnable() {
    if (playOnEnable) Restart();
}

void Tween::Update() {
    Advance(float(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()));
}

std::vector<Tween*> Tween::CollectInHierarchy(GameObject* root) {
    std::vector<Tween*> out;
    if (!root || !root->IsAlive() || !root->activeInHierarchy()) return out;
    // Depth first, parent before children, children in sibling order.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (auto* t = go->GetComponent<Tween>()) out.push_back(t);
        const auto& kids = go->transform().children();
        // Pushed in reverse because the stack pops the last one first: for children A and B, A and
        // its whole subtree come out before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            GameObject* child = (*it)->gameObject();
            // Skipping a child here leaves out its whole subtree.
            if (child->IsAlive() && child->activeInHierarchy()) stack.push_back(child);
        }
    }
    return out;
}

std::vector<Tween*> Tween::RestartAll(GameObject* root) {
    auto list = CollectInHierarchy(root);
    // Refs: a restart's side effects may destroy a later tween of the list.
    std::vector<Ref<Tween>> refs(list.begin(), list.end());
    for (auto& r : refs)
        if (r) r->Restart();
    return list;
}

std::vector<Tween*> Tween::FindById(const std::string& id) {
    std::vector<Tween*> out;
    if (!Engine::HasInstance()) return out;
    for (auto& obj : Engine::Get().AllObjects())
        if (obj && obj->IsAlive())
            for (Tween* t : obj->GetComponents<Tween>())
                if (t->id == id) out.push_back(t);
    return out;
}

namespace {
// The refs are taken before the first call because fn may destroy tweens further down the list;
// those are skipped and not counted.
template <typename Fn>
int ForEach(std::vector<Tween*> list, Fn fn) {
    std::vector<Ref<Tween>> refs(list.begin(), list.end());
    int n = 0;
    for (auto& r : refs)
        if (r) {
            fn(*r);
            ++n;
        }
    return n;
}
std::vector<Tween*> OnObject(GameObject* target, const std::string& id) {
    std::vector<Tween*> out;
    if (!target || !target->IsAlive()) return out;
    for (Tween* t : target->GetComponents<Tween>())
        if (t->id == id) out.push_back(t);
    return out;
}
}  // namespace

// If one object has two tweens of the same kind with this id, both count, but the second pauses
// the first.
int Tween::RestartById(const std::string& id) {
    return ForEach(FindById(id), [](Tween& t) { t.Restart(); });
}
// Also counts tweens that Play leaves alone because they are already playing or complete.
int Tween::PlayById(const std::string& id) {
    return ForEach(FindById(id), [](Tween& t) { t.Play(); });
}
int Tween::RestartById(GameObject* target, const std::string& id) {
    return ForEach(OnObject(target, id), [](Tween& t) { t.Restart(); });
}
int Tween::PlayById(GameObject* target, const std::string& id) {
    return ForEach(OnObject(target, id), [](Tween& t) { t.Play(); });
}

}  // namespace platform
