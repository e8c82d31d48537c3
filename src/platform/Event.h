#pragma once
#include <functional>
#include <vector>

namespace platform {

// A list of listeners, as a button's click or a slider's change event. Listeners added or removed
// while the event runs take effect from the next call.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAll() { listeners_.clear(); }
    int Count() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

}  // namespace platform
