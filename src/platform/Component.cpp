/*
 * Forwards a component's routines, delayed calls and state changes to the engine, which keeps the
 * records; the component itself holds just its flags. A changed flag is stored first and reported
 * afterwards, so the engine reads the new state.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Engine::Get().OnComponentEnabledChanged(this);
}

void Component::SetHooksIdle(unsigned char hooks, bool idle) {
    const unsigned char before = idle_;
    idle_ = idle ? (idle_ | hooks) : (idle_ & ~hooks);
    // The XOR leaves just the bits that flipped: 2 becoming 6 reports 4. Setting bits that are
    // already set reports nothing.
    if (idle_ != before && Engine::HasInstance()) Engine::Get().OnHooksChanged(this, idle_ ^ before, !idle);
}

void Component::SetDrawOnly(unsigned char hooks) {
    if (drawOnly_ == hooks) return;
    const unsigned char changed = drawOnly_ ^ hooks;
    drawOnly_ = hooks;
    // Reported as a waking whichever way the bits moved, so a pass under way looks at the
    // remaining components again.
    if (Engine::HasInstance()) Engine::Get().OnHooksChanged(this, changed, true);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && IsAlive();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Get().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    Engine::Get().StopRoutine(this, handle);
}
void Component::StopAllRoutines() {
    Engine::Get().StopAllRoutines(this);
}
void Component::Invoke(std::function<void()> fn, double seconds, const std::string& name) {
    // The repeat of -1 marks a single call, since the engine reschedules only when repeat is above
    // 0.
    Engine::Get().Invoke(this, std::move(fn), seconds, -1, name);
}
void Component::InvokeRepeating(std::function<void()> fn, double seconds, double repeat,
                                const std::string& name) {
    Engine::Get().Invoke(this, std::move(fn), seconds, repeat, name);
}
void Component::CancelInvoke(const std::string& name) {
    Engine::Get().CancelInvoke(this, name);
}
bool Component::IsInvoking(const std::string& name) const {
    return Engine::Get().IsInvoking(this, name);
}

}  // namespace platform
