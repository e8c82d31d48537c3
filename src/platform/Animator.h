#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

// A named call at a time into a clip (an animation's key-frame event).
struct AnimationEvent {
    float time = 0;
    std::string function;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;  // any order; fired in time order
};

// A state machine of clips with parameters. Each state plays one clip; transitions move between states
// when their conditions on the parameters hold, or when a state's clip has ended (exit time). Events of
// the playing clip fire, in time order, as the play head passes them; they call the handlers bound by
// name (the scene binds them to the operations the animation drives). Enabling the object starts again
// from the default state, as a freshly shown animation does.
class Animator : public Component {
  public:
    enum class Condition { If, IfNot, Greater, Less, Equals, NotEqual, Trigger };
    struct Requirement {
        std::string parameter;
        Condition condition = Condition::If;
        float threshold = 0;
    };

    float speed = 1.0f;
    bool ignoreTimeScale = false;

    // The first state added is the default one.
    void AddState(const std::string& state, AnimationClip clip);
    // From a state ("" for any state) to another when every requirement holds; with exitTime the
    // transition waits for the clip's end (and a looping clip's end of its current cycle).
    void AddTransition(const std::string& from, const std::string& to, std::vector<Requirement> requirements,
                       bool exitTime = false);
    void SetDefaultState(const std::string& state);

    // Binds an event's function name to a call; a later binding of the same name replaces it.
    void BindEvent(const std::string& function, std::function<void()> handler);

    void SetBool(const std::string& name, bool v);
    void SetInteger(const std::string& name, int v);
    void SetFloat(const std::string& name, float v);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    // Jumps to a state at normalizedTime (0..1) of its clip. An unknown state is logged and ignored.
    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& currentState() const { return current_; }
    // Seconds into the current state's clip (wrapped for looping clips).
    float stateTime() const;
    float normalizedTime() const;  // grows past 1 for a looping clip, as cycles complete
    bool HasState(const std::string& state) const { return states_.count(state) > 0; }

    void OnEnable() override;
    void Update() override;

  private:
    struct Transition {
        std::string from, to;
        std::vector<Requirement> requirements;
        bool exitTime;
    };
    void Advance(double dt);
    void Enter(const std::string& state, float normalizedTime);
    // Events in (fromTime, toTime] of the unwrapped play head, fromTime itself too when inclusive.
    void FireEvents(double fromTime, double toTime, bool inclusive);
    bool Holds(const Transition& t) const;
    bool TakeTransition();
    float Number(const std::string& name) const;

    std::map<std::string, AnimationClip> states_;
    std::vector<Transition> transitions_;
    std::string default_;
    std::string current_;
    double time_ = 0;       // unwrapped seconds since the state began
    bool fresh_ = false;    // events at the entry time still to fire
    unsigned entries_ = 0;  // bumped on every state entry, so an event that changes state ends the pass
    std::map<std::string, float> numbers_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, std::function<void()>> handlers_;
    std::vector<std::string> warnedUnbound_;
};

}  // namespace platform
