#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace platform {

class GameObject;

// Easing curves: t in 0..1 maps to eased progress (Back and Elastic overshoot).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};
float Evaluate(Ease ease, float t);

// What a tween drives on its own object.
enum class TweenKind {
    Scale,      // local scale, from.xyz -> to.xyz
    LocalMove,  // local position, from.xyz -> to.xyz
    Rotate,     // local Euler angles in degrees, from.xyz -> to.xyz (360 spins a full turn)
    Fade,       // alpha, from.x -> to.x: the object's CanvasGroup if it has one, else its Graphic's colour
    Color,      // the Graphic's colour, from -> to as RGBA
    Fill,       // the Image's fill amount, from.x -> to.x
};

enum class LoopType { Restart, Yoyo };

// A restartable tween of one value on its own object. Set the fields with the scene; the tween plays
// when its object is enabled (playOnEnable) or when told to. It advances in Update, in game time unless
// ignoreTimeScale, and stands still while its object is inactive.
class Tween : public Component {
  public:
    TweenKind kind = TweenKind::Scale;
    std::string id;
    Vec4 from{0, 0, 0, 0};
    Vec4 to{1, 1, 1, 1};
    float duration = 0.5f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // cycles to play; -1 endless (0 and 1 both play once)
    LoopType loopType = LoopType::Restart;
    bool playOnEnable = true;  // restart from the beginning every time the object is enabled
    bool ignoreTimeScale = false;
    Event<> onStart;     // when the first cycle begins, after the delay (again after every restart)
    Event<> onComplete;  // once, when the last cycle ends (never for endless loops unless completed)

    Tween() = default;
    Tween(TweenKind k, const Vec4& f, const Vec4& t, float seconds, std::string tweenId = "")
        : kind(k), id(std::move(tweenId)), from(f), to(t), duration(seconds) {}

    // Convenience builders: add a tween to the object with the given range.
    static Tween* Scale(GameObject* go, const Vec3& from, const Vec3& to, float duration,
                        const std::string& id = "");
    static Tween* LocalMove(GameObject* go, const Vec3& from, const Vec3& to, float duration,
                            const std::string& id = "");
    static Tween* Rotate(GameObject* go, const Vec3& fromEuler, const Vec3& toEuler, float duration,
                         const std::string& id = "");
    static Tween* Fade(GameObject* go, float from, float to, float duration, const std::string& id = "");
    static Tween* Colour(GameObject* go, const platform::Color& from, const platform::Color& to,
                         float duration, const std::string& id = "");
    static Tween* Fill(GameObject* go, float from, float to, float duration, const std::string& id = "");

    // Back to the start value and play from the beginning, delay included.
    void Restart();
    // Starts a tween that was never played or was rewound, resumes a paused one; a finished one stays.
    void Play();
    void Pause();
    // Jumps to the end value and fires onComplete (once) if it had not finished.
    void Complete();
    // Back to the start value, stopped; no events.
    void Rewind();

    bool isPlaying() const { return state_ == State::Playing; }
    bool isComplete() const { return state_ == State::Complete; }
    // Seconds run since the last restart, delay included.
    double elapsed() const { return elapsed_; }
    // The value the tween applies at its current point, as a Vec4 in the layout of from/to.
    Vec4 CurrentValue() const;

    // The first tween of each active object under root (root included), in hierarchy order.
    static std::vector<Tween*> CollectInHierarchy(GameObject* root);
    // Restarts every tween CollectInHierarchy finds, in that order; returns them.
    static std::vector<Tween*> RestartAll(GameObject* root);
    // Every live tween with this id, in object creation order, on any object (inactive ones too).
    static std::vector<Tween*> FindById(const std::string& id);
    static int RestartById(const std::string& id);  // returns how many were restarted
    static int PlayById(const std::string& id);
    // The same, limited to the tweens on one object.
    static int RestartById(GameObject* target, const std::string& id);
    static int PlayById(GameObject* target, const std::string& id);

    void OnEnable() override;
    void Update() override;

  private:
    enum class State { Idle, Playing, Paused, Complete };
    void Advance(double dt);
    void Apply(const Vec4& v);
    Vec4 ValueAt(double runTime) const;
    double TotalLength() const;  // excluding delay; infinite for endless loops
    // Another playing tween on this object that drives the same value would fight this one: pause it.
    void PauseRivals();

    State state_ = State::Idle;
    double elapsed_ = 0;  // double: endless loops run for a long time
    bool begun_ = false;  // onStart fired for this run
};

}  // namespace platform
