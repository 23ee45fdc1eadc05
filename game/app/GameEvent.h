#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace tenfold {

// A broadcast channel without arguments that scene objects share by holding the same asset.
using GameEventHandler = engine::Event<>;

class GameEvent {
public:
    // Returns the token that Remove takes, or 0 for an empty handler (which is not added).
    engine::EventToken Add(std::function<void()> handler);
    // False when the token is not (or no longer) registered.
    bool Remove(engine::EventToken token);
    // Calls the handlers in the order they were added; handlers added or removed meanwhile count from the
    // next call on.
    void Invoke() const;

    GameEventHandler Handler;
};

} // namespace tenfold
