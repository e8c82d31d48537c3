/*
 * Keeps one message at a time on a single Toast component, reached through holder. Show creates
 * that component if needed and overwrites the running message. Current works out the time left
 * whenever it is asked and switches off an expired toast, so nothing has to tick; Current and Hide
 * never create the object.
 */
#include "platform/Toast.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

namespace {
Ref<Toast> holder;
}

Toast* Toast::Holder(bool create) {
    if (Toast* t = holder.get()) return t;
    if (!create || !Engine::HasInstance()) return nullptr;
    GameObject* go = GameObject::Create("ToastMessage");
    GameObject::DontDestroyOnLoad(go);
    Toast* t = go->AddComponent<Toast>();
    holder = t;
    return t;
}

void Toast::Show(const std::string& text, double seconds, ToastPosition position) {
    Toast* t = Holder(true);
    if (!t) return;
    // NaN fails every comparison, so std::clamp would let it through and the toast would not
    // expire.
    if (std::isnan(seconds)) seconds = kMinSeconds;
    t->text_ = text;
    t->position_ = position;
    t->seconds_ = std::clamp(seconds, kMinSeconds, kMaxSeconds);
    t->shownAt_ = Engine::Get().realtimeSinceStartup();
    t->showing_ = true;
}

std::optional<ToastView> Toast::Current() {
    Toast* t = Holder(false);
    if (!t || !t->showing_) return std::nullopt;
    double left = t->shownAt_ + t->seconds_ - Engine::Get().realtimeSinceStartup();
    if (left <= 1e-9) {
        t->showing_ = false;
        return std::nullopt;
    }
    return ToastView{t->text_, t->position_, left, t->seconds_};
}

void Toast::Hide() {
    if (Toast* t = Holder(false)) t->showing_ = false;
}

}  // namespace platform
