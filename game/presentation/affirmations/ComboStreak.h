#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class TextRenderer;
} // namespace engine

namespace tenfold {

class GameplaySounds;
struct ComboStreakConfig;

// The combo banner: the combo word pops in with the combo's digits beside it, holds, shrinks away and
// hands over to the points of the move. Pooled by ComboStreakFactory.
class ComboStreak : public engine::Component {
public:
    // The combo word.
    engine::Node* ComboImage = nullptr;
    // The digit slots, most significant first; slot i shows digit i of the combo.
    std::vector<engine::TextRenderer*> NumberImages;
    engine::Node* NumbersContainerTransform = nullptr;
    // The drawing of each digit, by digit.
    std::vector<std::string> NumberSprites;
    // Active after the word has popped in when the combo is above 1.
    engine::Node* ParticlesObject = nullptr;
    tenfold::GameplaySounds* GameplaySounds = nullptr;
    const ComboStreakConfig* Config = nullptr;

    // Shows the banner for the combo at the position (clamped to the config's bounds); when it ends the
    // points show as a text affirmation there and the banner goes back to the pool.
    void Init(engine::Vec3 position, int comboCount, int score);

    // The digit sprite index a digit takes: the digit clamped to the sprites there are.
    static size_t SpriteIndex(int digit, size_t spriteCount);

private:
    void ShowDigits(int comboCount);
    void Finish(int score);

    engine::Sequence _spawnAnimation;
    int _comboCount = 0;
    engine::Vec3 _spawnPosition;
};

} // namespace tenfold
