#include "game/app/GameEvent.h"

#include <utility>

namespace tenfold {

engine::EventToken GameEvent::Add(std::function<void()> handler) {
    // An empty callback would throw on every Invoke; token 0 is never handed out, so it means "not added".
    if (!handler) {
        return 0;
    }
    return Handler.Add(std::move(handler));
}

bool GameEvent::Remove(engine::EventToken token) {
    return Handler.Remove(token);
}

void GameEvent::Invoke() const {
    Handler.Invoke();
}

} // namespace tenfold
