#pragma once
// Multicast callback: handlers run inside Raise, in subscription order, as on a copy of the list, so a
// handler may subscribe or unsubscribe freely (the change counts from the next raise). Raising with no
// subscriber does nothing, and raising allocates nothing.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Identifies one subscription; pass it to Unsubscribe. Zero is never handed out.
using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : _lastToken(other._lastToken) {
        for (const Entry& entry : other._handlers) {
            if (!entry.removedAt)
                _handlers.push_back({entry.token, std::make_unique<Handler>(*entry.handler), 0});
        }
    }
    Event& operator=(const Event& other) {
        if (this != &other) *this = Event(other);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken Subscribe(Handler handler) {
        const EventToken token = ++_lastToken;
        _handlers.push_back({token, std::make_shared<const Handler>(std::move(handler)), 0});
        return token;
    }
    // Same as Subscribe; reads like the C# `+=` the game's code was designed with.
    EventToken operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    bool Unsubscribe(EventToken token) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if (it->token != token || it->removedAt) continue;
            Remove(it);
            return true;
        }
        return false;
    }

    // Runs the handlers subscribed when the raise began, as a copy of the list would, without copying
    // it: each handler lives at a fixed address (shared, never moved), and a removal during a raise is
    // carried out after it.
    void Raise(Args... args) const {
        if (_handlers.empty()) return;
        const std::uint64_t serial = ++_raiseSerial;
        const std::size_t count = _handlers.size();
        ++_raising;
        const RaiseEnd end{*this};
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = _handlers[i];
            if (entry.removedAt && entry.removedAt < serial) continue;  // removed before this raise began
            const Handler& handler =
                *entry.handler;  // the list may grow while it runs; the handler stays put
            handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    // Subscribes every current handler of `source` to this event too (as C# adds one delegate to another).
    // The handlers are shared, not copied: nothing is allocated once this event's list has grown.
    void SubscribeAll(const Event& source) {
        const std::size_t count = source._handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = source._handlers[i];
            if (!entry.removedAt) _handlers.push_back({++_lastToken, entry.handler, 0});
        }
    }

    std::size_t SubscriberCount() const {
        std::size_t count = 0;
        for (const Entry& entry : _handlers)
            count += entry.removedAt ? 0 : 1;
        return count;
    }
    void Clear() {
        for (auto it = _handlers.begin(); it != _handlers.end();) {
            if (it->removedAt) {
                ++it;
                continue;
            }
            it = Remove(it);
        }
    }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<const Handler> handler;
        std::uint64_t removedAt;  // 0: subscribed; else the last raise begun when it was removed
    };
    struct RaiseEnd {
        const Event& event;
        ~RaiseEnd() {
            if (--event._raising == 0 && event._removals) event.Compact();
        }
    };
    using Iterator = typename std::vector<Entry>::iterator;

    // Returns the entry after the removed one.
    Iterator Remove(Iterator it) {
        if (_raising == 0) return _handlers.erase(it);
        it->removedAt = _raiseSerial;  // a raise under way may still be running it
        ++_removals;
        return it + 1;
    }
    void Compact() const {
        auto& handlers = const_cast<std::vector<Entry>&>(_handlers);
        handlers.erase(
            std::remove_if(handlers.begin(), handlers.end(), [](const Entry& e) { return e.removedAt != 0; }),
            handlers.end());
        _removals = 0;
    }

    std::vector<Entry> _handlers;
    EventToken _lastToken = 0;
    mutable std::uint64_t _raiseSerial = 0;
    mutable std::uint32_t _raising = 0;
    mutable std::uint32_t _removals = 0;
};

}  // namespace platform
