#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
class TextRenderer;
} // namespace engine

namespace tenfold {

class GameStateInfo;

// A score and best-score display that a screen may carry, with the new-best celebration. The score and
// the best count up to their values; every text is optional.
class Scores : public engine::Component {
public:
    static constexpr int DEFAULT_UPDATE_INTERVAL = 1000000;
    static constexpr float DEFAULT_ANIMATION_DURATION = 0.5f;
    // Shown as the best while there is none.
    static constexpr const char* NO_HIGH_SCORE_TEXT = "-";

    // Frames between two refreshes after the first one at start.
    int UpdateInterval = DEFAULT_UPDATE_INTERVAL;
    engine::Node* HighScoreParticle = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    engine::TextRenderer* Score = nullptr;
    engine::TextRenderer* HighScore = nullptr;
    float AnimationDuration = DEFAULT_ANIMATION_DURATION;
    // Shows the new-best praise; wired to the high-score affirmation by the composition root.
    std::function<void()> ShowHighScoreAffirmation;

    // The compact text of a score: up to 9999 plain, then thousands with one decimal and "K", from a
    // million on millions with two decimals and "M"; halves round to the even digit; no trailing zeros.
    static std::string CheckForScore(int64_t score);

    int ShownScore() const { return _previousScore; }
    int ShownHighScore() const { return _previousHighScore; }

    // One refresh: count up the score and the best, celebrate a new best once.
    void RefreshScores();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    int LifetimeHighScore() const;
    void PlayHighScoreProduction();

    int _previousScore = 0;
    int _previousHighScore = 0;
    engine::Tween _scoreTween;
    engine::Tween _highScoreTween;
};

} // namespace tenfold
