#pragma once

#include "engine/core/Vector.h"
#include "engine/input/Pointer.h"
#include "engine/scene/Component.h"
#include "game/gameplay/bot/SimPolicy.h"

#include <deque>

namespace engine {
class Button;
}

namespace tenfold {

class GameLoop;

// Plays the running game through the real pointer path, for unattended runs (--autoplay): it presses on
// the screens the way a player moving on would (continue, next level, play, watch the revive ad, try
// again) and, when the board is at rest and open for input, draws the chain the simulator's greedy
// policy picks. One pointer event every few frames, so a watched window shows each gesture.
class Autoplay : public engine::Component {
public:
    static constexpr int FRAMES_PER_EVENT = 4;
    // Pause after a gesture before the next decision, so the game's response has begun.
    static constexpr int FRAMES_AFTER_GESTURE = 20;

protected:
    void Update() override;
    // It counts frames between gestures.
    bool WantsNextFrame() const override { return true; }

private:
    void Decide();
    engine::Button* ScreenButton() const;
    bool TryDrawChain(const GameLoop& loop);
    void Press(engine::Vec2 canvasPoint);
    void Queue(engine::PointerPhase phase, engine::Vec2 canvasPoint) {
        _pending.push_back({phase, canvasPoint});
    }

    sim::SimPolicy _policy{sim::SimPolicyKind::Greedy, 1};
    std::deque<engine::PointerEvent> _pending;
    int _wait = 0;
};

} // namespace tenfold
