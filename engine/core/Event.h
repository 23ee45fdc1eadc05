#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Token returned by Event::Add; pass it to Remove.
using EventToken = uint64_t;

// A multicast callback. Invoke calls the handlers in the order they were added. The handler list is
// copy-on-write: a handler that adds or removes handlers while the event is being invoked changes the list
// for the next invocation only; the current one goes on over the list it started with.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        auto next = std::make_shared<List>(_handlers ? *_handlers : List{});
        const EventToken token = ++_lastToken;
        next->push_back({token, std::move(handler)});
        _handlers = std::move(next);
        return token;
    }

    bool Remove(EventToken token) {
        if (!_handlers) {
            return false;
        }
        auto next = std::make_shared<List>();
        next->reserve(_handlers->size());
        bool removed = false;
        for (const Entry& entry : *_handlers) {
            if (!removed && entry.token == token) {
                removed = true;
                continue;
            }
            next->push_back(entry);
        }
        _handlers = std::move(next);
        return removed;
    }

    void Clear() { _handlers.reset(); }
    size_t Count() const { return _handlers ? _handlers->size() : 0; }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> current = _handlers;
        if (!current) {
            return;
        }
        for (const Entry& entry : *current) {
            entry.handler(args...);
        }
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> _handlers;
    EventToken _lastToken = 0;
};

} // namespace engine
