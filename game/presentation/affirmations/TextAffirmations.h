#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

#include <string>

namespace engine {
class TextRenderer;
}

namespace tenfold {

class GameStateInfo;
class GameplaySounds;
struct ScoreAffirmationsConfig;
struct TextAffirmationsConfig;

// The points of a move ("+30") rising from the board. Pooled: instances come from the "TextAffirmation"
// template under "AffirmationPooler" and go back when their showing is over.
class TextAffirmations : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "TextAffirmation";
    static constexpr const char* CONTAINER_NAME = "AffirmationPooler";
    // The end scale when the praise table has a word for the move.
    static constexpr float PRAISED_END_SCALE = 0.7f;

    engine::TextRenderer* Text = nullptr;
    const TextAffirmationsConfig* Config = nullptr;
    const ScoreAffirmationsConfig* ScoreConfig = nullptr;
    tenfold::GameplaySounds* GameplaySounds = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;

    // Shows "+" and the text at the position (clamped to the config's bounds); larger when the praise table
    // has a word for linesCount.
    static void Create(engine::Vec3 position, const std::string& text, int linesCount, bool hasDelay);

    // The affirmation sound and a selection haptic, as the points appear.
    void PlayScoreFeedback();

private:
    void Begin(engine::Vec3 position, const std::string& text, int linesCount, bool hasDelay);
    void Finish(bool highScoreDue);

    engine::Sequence _animationSequence;
};

} // namespace tenfold
