#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Node;
class TextRenderer;
} // namespace engine

namespace tenfold {

class GameStateInfo;
class GameplaySounds;
struct ScoreAffirmationsConfig;

// The praise word for a long chain, with stars. Pooled: instances come from the "ScoreAffirmation"
// template under "ScoreAffirmationPooler" and go back to the pool when their showing is over.
class ScoreAffirmations : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "ScoreAffirmation";
    static constexpr const char* CONTAINER_NAME = "ScoreAffirmationPooler";

    engine::TextRenderer* Text = nullptr;
    // Shown (so playing) while the word is.
    engine::Node* StarParticles = nullptr;
    const ScoreAffirmationsConfig* Config = nullptr;
    tenfold::GameplaySounds* GameplaySounds = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;

    // The word for `score` (the blocks a move merged) at the position, clamped to the config's bounds.
    // Below the table's first row nothing shows, but a due new-best celebration still follows.
    static void Create(engine::Vec3 position, int score, bool hasDelay);

    // The best was beaten in this level and the record says to celebrate now (during a combo).
    static bool IsHighScoreDue(const tenfold::GameStateInfo* record);

private:
    void Begin(engine::Vec3 position, int score, bool hasDelay);
    void Finish(bool highScoreDue);

    engine::Sequence _animationSequence;
};

} // namespace tenfold
