#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class Node;
class TextRenderer;
} // namespace engine

namespace tenfold {

// One score panel of the level-end screen: the best score at once, and the run's score counting up from 0.
// The particle marks a run that equals the best. Score and the particle are optional.
class LevelEndScore : public engine::Component {
public:
    static constexpr float COUNT_UP_SECONDS = 2.f;

    engine::Node* HighScoreParticle = nullptr;
    engine::TextRenderer* Score = nullptr;
    engine::TextRenderer* HighScore = nullptr;

    static std::string HighScoreText(int highScore);
    static std::string ScoreText(int score);

    void Initialize(int score, int highScore);

    int StoredScore() const { return _score; }
    int StoredHighScore() const { return _highScore; }
    int ShownScore() const { return _shownScore; }

private:
    void ShowScore();

    int _score = 0;
    int _highScore = 0;
    int _shownScore = 0;
    engine::Tween _countUp;
};

} // namespace tenfold
