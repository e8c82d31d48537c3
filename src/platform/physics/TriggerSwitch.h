#pragma once
#include <cstdint>

namespace platform {

// A collider's trigger flag: reads and assigns as a bool. Every assignment that changes a flag is
// counted in one shared number, so the physics world looks for colliders switched between solid and
// trigger only after one was, instead of walking every collider each step.
class TriggerSwitch {
public:
    TriggerSwitch() = default;
    TriggerSwitch(bool on) : on_(on) {}
    TriggerSwitch(const TriggerSwitch&) = delete;
    operator bool() const { return on_; }
    TriggerSwitch& operator=(bool on) {
        if (on != on_) {
            on_ = on;
            ++switches_;
        }
        return *this;
    }
    TriggerSwitch& operator=(const TriggerSwitch& other) { return *this = bool(other); }
    static uint64_t switches() { return switches_; }

private:
    bool on_ = false;
    static inline uint64_t switches_ = 0;
};

}  // namespace platform
