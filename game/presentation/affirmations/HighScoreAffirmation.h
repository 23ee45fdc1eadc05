#pragma once

#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Node;
} // namespace engine

namespace tenfold {

class GameStateInfo;
class GameplaySounds;

// The new-best celebration: a new instance of the "HighScoreAffirmation" template per showing, with its
// sound, destroyed after WaitValue seconds.
class HighScoreAffirmation : public engine::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "HighScoreAffirmation";
    static constexpr float DEFAULT_WAIT_VALUE = 1.2f;
    // The template's own pop in and fade out, inside WaitValue.
    static constexpr float POP_DURATION = 0.35f;
    static constexpr float FADE_DURATION = 0.3f;

    tenfold::GameplaySounds* GameplaySounds = nullptr;
    float WaitValue = DEFAULT_WAIT_VALUE;
    // What pops in, and what fades it all out at the end (both optional).
    engine::Node* Banner = nullptr;
    engine::CanvasGroup* Group = nullptr;

    // Null when there is no world or no template.
    static HighScoreAffirmation* Create();
    // The celebration the pooled affirmations owe once they finish: shown, and the record's new-best flag
    // cleared so that nothing shows it again.
    static void CreateFor(tenfold::GameStateInfo* record);

private:
    void Play();
};

} // namespace tenfold
