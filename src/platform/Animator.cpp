/*
 * Runs one clip at a time: each Update moves an unwrapped play head, fires the events it passed
 * and then takes at most one transition. Enter is the single way into a state, for Play, enabling
 * and transitions alike. Event handlers may call back into the animator, so it counts state
 * entries and drops the rest of a pass once the count has changed. Parameters set between updates
 * are read when transitions are tested.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {

void Animator::AddState(const std::string& state, AnimationClip clip) {
    // FireEvents stops at the first event past the play head, so the list must be sorted. The
    // stable sort keeps events at the same time in the order they were given.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (clip.name.empty()) clip.name = state;
    states_[state] = std::move(clip);
    if (default_.empty()) default_ = state;
    // A state added to an animator that is already running and had nothing to play starts it.
    if (current_.empty() && isActiveAndEnabled()) Enter(default_, 0);
}

void Animator::AddTransition(const std::string& from, const std::string& to,
                             std::vector<Requirement> requirements, bool exitTime) {
    transitions_.push_back({from, to, std::move(requirements), exitTime});
}

void Animator::SetDefaultState(const std::string& state) {
    // The running state is left alone; the new default counts from the next time the object is
    // enabled.
    if (HasState(state)) default_ = state;
}

void Animator::BindEvent(const std::string& function, std::function<void()> handler) {
    handlers_[function] = std::move(handler);
}

void Animator::SetBool(const std::string& name, bool v) {
    numbers_[name] = v ? 1.0f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int v) {
    numbers_[name] = float(v);
}
void Animator::SetFloat(const std::string& name, float v) {
    numbers_[name] = v;
}
void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
    triggers_[name] = false;
}
// Bools, integers and floats share one table, so SetBool(true) reads as 1 in a Greater or Equals
// test. A parameter that was not set reads as 0.
float Animator::Number(const std::string& name) const {
    auto it = numbers_.find(name);
    return it == numbers_.end() ? 0.0f : it->second;
}
bool Animator::GetBool(const std::string& name) const {
    return Number(name) != 0;
}
int Animator::GetInteger(const std::string& name) const {
    return int(std::lround(Number(name)));
}
float Animator::GetFloat(const std::string& name) const {
    return Number(name);
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!HasState(state)) {
        Log::Warning(
            Str("Animator on '", gameObject() ? gameObject()->name : "?", "': no state '", state, "'"));
        return;
    }
    Enter(state, normalizedTime);
}

// Expects a known state, since the lookup would add an empty one. Half of a 2 s clip starts the
// head at 1 s, and the fresh mark lets an event lying exactly there fire on the next advance.
void Animator::Enter(const std::string& state, float normalizedTime) {
    current_ = state;
    const float len = states_[state].length;
    time_ = double(std::max(normalizedTime, 0.0f)) * std::max(len, 0.0f);
    fresh_ = true;
    ++entries_;
}

float Animator::stateTime() const {
    auto it = states_.find(current_);
    if (it == states_.end()) return 0;
    const float len = it->second.length;
    if (len <= 0) return 0;
    // The head itself is not wrapped: 5 s into a looping 2 s clip gives 1 s here.
    return float(it->second.loop ? std::fmod(time_, double(len)) : std::min(time_, double(len)));
}

float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    if (it == states_.end()) return 0;
    // A clip without length counts as ended, so exit-time transitions can leave it at once.
    return it->second.length > 0 ? float(time_ / it->second.length) : 1.0f;
}

void Animator::OnEnable() {
    // Triggers left from before the object was hidden are dropped; the numeric parameters keep
    // their values.
    for (auto& [name, set] : triggers_) set = false;
    if (!default_.empty()) Enter(default_, 0);
}

void Animator::Update() {
    Advance(speed * (ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()));
}

void Animator::Advance(double dt) {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const AnimationClip& clip = it->second;
    const double from = time_;
    // A negative speed holds the head still rather than running it backwards.
    double to = from + std::max(dt, 0.0);
    // The inner maximum keeps a head that was started past the clip's end from jumping back.
    if (!clip.loop) to = std::min(to, std::max(double(clip.length), from));  // a finished clip holds its end
    const bool inclusive = fresh_;
    // Cleared before the events run, because a handler that enters a state sets it again for that
    // state.
    fresh_ = false;
    time_ = to;
    const unsigned entry = entries_;
    FireEvents(from, to, inclusive);
    if (entry != entries_ || !isActiveAndEnabled()) return;  // an event moved or hid the animation
    TakeTransition();
}

// Works in unwrapped time, one pass per cycle touched. For a looping 1 s clip going from 0.9 to
// 2.1, an event at 0.5 fires once, at 1.5, and an event at 0 fires twice, at 1 and 2.
void Animator::FireEvents(double from, double to, bool inclusive) {
    const std::string state = current_;
    const AnimationClip& clip = states_[state];
    if (clip.events.empty()) return;
    const unsigned entry = entries_;
    const double len = clip.length;
    int firstCycle = 0, lastCycle = 0;
    if (clip.loop && len > 0) {
        firstCycle = int(std::floor(from / len));
        lastCycle = int(std::floor(to / len));
        // A huge step fires a bounded number of cycles rather than stalling the frame.
        firstCycle = std::max(firstCycle, lastCycle - 100);
    }
    for (int k = firstCycle; k <= lastCycle; ++k) {
        for (const AnimationEvent& e : clip.events) {
            const double t = k * len + e.time;
            if (t > to) break;
            // The start is left out unless the state is fresh, as the previous advance already
            // fired an event lying there.
            if (t < from || (t == from && !inclusive)) continue;
            auto h = handlers_.find(e.function);
            if (h != handlers_.end() && h->second) {
                // The handler may destroy this animator, so the reference is tested before any
                // member is read again.
                Ref<Animator> self(this);
                auto fn = h->second;  // the handler may rebind itself
                fn();
                if (!self || entry != entries_ || !isActiveAndEnabled()) return;
            } else if (std::find(warnedUnbound_.begin(), warnedUnbound_.end(), e.function) ==
                       warnedUnbound_.end()) {
                warnedUnbound_.push_back(e.function);
                Log::Warning(Str("Animator on '", gameObject() ? gameObject()->name : "?",
                                 "': animation event '", e.function, "' has no handler"));
            }
        }
    }
}

bool Animator::Holds(const Transition& t) const {
    // A looping clip passes this test from the end of its first cycle on.
    if (t.exitTime && normalizedTime() < 1.0f) return false;
    for (const Requirement& r : t.requirements) {
        const float v = Number(r.parameter);
        bool ok = false;
        switch (r.condition) {
            case Condition::If:
                ok = v != 0;
                break;
            case Condition::IfNot:
                ok = v == 0;
                break;
            case Condition::Greater:
                ok = v > r.threshold;
                break;
            case Condition::Less:
                ok = v < r.threshold;
                break;
            case Condition::Equals:
                ok = v == r.threshold;
                break;
            case Condition::NotEqual:
                ok = v != r.threshold;
                break;
            case Condition::Trigger: {
                auto it = triggers_.find(r.parameter);
                ok = it != triggers_.end() && it->second;
                break;
            }
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TakeTransition() {
    // Transitions are tried in the order they were added and the first that holds wins. One from
    // any state does not re-enter the state it leads to.
    for (const Transition& t : transitions_) {
        const bool fromHere = t.from == current_ || (t.from.empty() && t.to != current_);
        if (!fromHere || !HasState(t.to) || !Holds(t)) continue;
        // Triggers are used up by the transition taken, not by testing, so an unused one stays set
        // for a later update.
        for (const Requirement& r : t.requirements)
            if (r.condition == Condition::Trigger) triggers_[r.parameter] = false;
        Enter(t.to, 0);
        return true;
    }
    return false;
}

}  // namespace platform
