#pragma once
// Multicast callback: handlers run inside Raise, in subscription order, on a copy of the list, so a
// handler may subscribe or unsubscribe freely. Raising with no subscriber does nothing.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Identifies one subscription; pass it to Unsubscribe. Zero is never handed out.
using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        const EventToken token = ++_lastToken;
        _handlers.push_back({token, std::move(handler)});
        return token;
    }
    // Same as Subscribe; reads like the C# `+=` the game's code was designed with.
    EventToken operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    bool Unsubscribe(EventToken token) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if (it->token == token) {
                _handlers.erase(it);
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) const {
        if (_handlers.empty()) return;
        if (_handlers.size() == 1) {  // the common case: no list copy needed
            const Handler handler = _handlers.front().handler;
            handler(args...);
            return;
        }
        const std::vector<Entry> snapshot = _handlers;
        for (const Entry& entry : snapshot)
            entry.handler(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    // Subscribes every current handler of `source` to this event too (as C# adds one delegate to another).
    void SubscribeAll(const Event& source) {
        for (const Entry& entry : source._handlers)
            Subscribe(entry.handler);
    }

    std::size_t SubscriberCount() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    EventToken _lastToken = 0;
};

}  // namespace platform
