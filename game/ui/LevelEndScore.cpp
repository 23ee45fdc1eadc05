/*
 * Fills one score panel of the level-end screen. Initialize writes the best score at once and
 * starts a tween on _shownScore, and ShowScore turns that running value into text on each tween
 * update.
 */
#include "game/ui/LevelEndScore.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/ui/Scores.h"

namespace tenfold {

std::string LevelEndScore::HighScoreText(int highScore) {
    return "<size=60>Best Score</size>\n" + Scores::CheckForScore(highScore);
}

std::string LevelEndScore::ScoreText(int score) {
    return "<size=80>Score</size>\n" + Scores::CheckForScore(score);
}

void LevelEndScore::Initialize(int score, int highScore) {
    // Stored before the null checks, so the accessors answer even when no text is wired.
    _score = score;
    _highScore = highScore;
    if (HighScore != nullptr) {
        HighScore->Text = HighScoreText(highScore);
    }
    if (score == highScore && HighScoreParticle != nullptr) {
        HighScoreParticle->SetActive(true);
    }
    if (Score == nullptr) {
        return;
    }
    // An earlier count writes to the same _shownScore, so it has to stop before the field goes
    // back to 0; otherwise two tweens would fight over the number.
    _countUp.Kill();
    _shownScore = 0;
    Score->Text = "<size=80>Score</size>\n0";
    _countUp = engine::Tweens::To(*this, _shownScore, score, COUNT_UP_SECONDS)
                   .SetEase(engine::Ease::OutExpo)
                   .OnUpdate([this] { ShowScore(); });
}

void LevelEndScore::ShowScore() {
    // Checked again because Score is a public pointer that can be cleared while the two-second
    // count runs.
    if (Score != nullptr) {
        Score->Text = ScoreText(_shownScore);
    }
}

} // namespace tenfold
