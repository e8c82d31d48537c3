/*
 * Puts coroutines to sleep and links nested ones. An awaiter's await_suspend stores what to wait
 * for in the RoutineRecord that a chain of nested routines shares, and names the suspended
 * coroutine as its leaf. Awaiting a child hands it the parent's record and starts it at once; when
 * it finishes, its final awaiter resumes the parent.
 */
#include "platform/Routine.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

// The exception ends here: the coroutine goes on to its final suspend, so a parent awaiting it
// carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(Str("Routine threw: ", e.what()));
    } catch (...) {
        Log::Error("Routine threw an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineRecord* rec = parent.promise().record;
    handle_.promise().continuation = parent;
    handle_.promise().record = rec;
    if (rec) {
        rec->leaf = handle_;
        rec->wait.Set(RoutineWait::Kind::None, 0, 0);
    }
    return handle_;
}

RoutineRecord::~RoutineRecord() {
    // Destroying the root frame also destroys the Routine objects held in it, and with them the
    // nested frames.
    if (root) root.destroy();
}

namespace detail {
void SetWait(Routine::Handle h, RoutineWait wait) {
    RoutineRecord* rec = h.promise().record;
    if (!rec) return;
    rec->leaf = h;
    rec->wait = std::move(wait);
}
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double until, int64_t frame) {
    RoutineRecord* rec = h.promise().record;
    if (!rec) return;
    rec->leaf = h;
    rec->wait.Set(kind, until, frame);
}
}  // namespace detail

void WaitSeconds::await_suspend(Routine::Handle h) const {
    detail::SetWait(h, RoutineWait::Kind::GameTime, Engine::Get().time() + seconds, 0);
}
void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    detail::SetWait(h, RoutineWait::Kind::RealTime, Engine::Get().realtimeSinceStartup() + seconds, 0);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    // At frame 100, NextFrame{0} and NextFrame{1} both store 101.
    detail::SetWait(h, RoutineWait::Kind::Frames, 0, Engine::Get().frameCount() + (frames < 1 ? 1 : frames));
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = predicate;
    detail::SetWait(h, std::move(w));
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    auto p = predicate;
    w.predicate = [p] { return !p(); };
    detail::SetWait(h, std::move(w));
}

}  // namespace platform
