#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Component;
struct RoutineRecord;

// A timed step: a C++20 coroutine owned by a component and resumed by the engine once per frame,
// after Update. Write it as a member returning Routine and start it with StartRoutine:
//     Routine Blink() { while (true) { Toggle(); co_await WaitSeconds{0.5}; } }
// A routine may co_await another Routine to run it to completion first.
class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a child routine runs it inside the parent's record.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, Frames, Until };
    Kind kind = Kind::None;
    double until = 0;   // game or real time to reach
    int64_t frame = 0;  // frame count to pass
    std::function<bool()> predicate;

    // A timed wait set in place: a routine waiting a frame at a time makes no new record each frame.
    void Set(Kind k, double t, int64_t f) {
        if (predicate) predicate = nullptr;
        kind = k;
        until = t;
        frame = f;
    }
};

// The engine's book-keeping of one started routine.
struct RoutineRecord {
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    bool stopped = false;
    bool running = false;
    uint64_t id = 0;
    ~RoutineRecord();
};

// Handle returned by StartRoutine, for StopRoutine. Empty when nothing was started.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
void SetWait(Routine::Handle h, RoutineWait wait);
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double until, int64_t frame);
}  // namespace detail

// Waits in game time: stretched by the time scale, frozen at a time scale of 0.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits in real time, whatever the time scale.
struct WaitSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits until the next frame (or n frames).
struct NextFrame {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Waits until the predicate holds; checked once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace platform
