#include "game/core/GameContext.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cassert>

namespace tenfold {

GameContext* GameContext::_current = nullptr;

GameContext::GameContext() : _previous(_current) {
    _current = this;
}

GameContext::~GameContext() {
    // Highest id first: a state type first used from another's constructor has the higher id, so it
    // goes before the state that made it.
    while (!_slots.empty()) {
        _slots.pop_back();
    }
    if (_current == this) {
        _current = _previous;
        return;
    }
    // Not the newest (an owner replaced its context before dropping the old one): unlink it from the
    // chain so no later context falls back to it.
    for (GameContext* context = _current; context != nullptr; context = context->_previous) {
        if (context->_previous == this) {
            context->_previous = _previous;
            return;
        }
    }
}

GameContext& GameContext::Current() {
    if (_current != nullptr) {
        return *_current;
    }
    assert(false && "no GameContext: the program must make one before it runs the game");
    engine::Log::Error("[ERR][GameContext] No game context was made; a fallback serves");
    // Lives for the process, as the statics it stands in for did; it stays current from here on.
    static GameContext fallback;
    return fallback;
}

std::size_t GameContext::NextSlotId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

} // namespace tenfold
