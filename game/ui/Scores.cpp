/*
 * Shows a running score and a lifetime best as compact texts and lets them count toward new
 * values. Start copies the current values into the two shown fields; from then on a refresh
 * compares those fields with the current values and starts a tween for what has changed. The tween
 * callbacks format whatever the shown field holds at that moment. A refresh that has a best text
 * ends by trying the celebration, which is gated by flags in the shared game state.
 */
#include "game/ui/Scores.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/variables/DBInt.h"

#include <string>

namespace tenfold {

namespace {

constexpr int64_t THOUSAND = 1000;
constexpr int64_t MILLION = 1000000;

int DigitCount(int64_t value) {
    int digits = 0;
    // Zero and negative values skip the loop and give 0 digits; 10000 gives 5.
    for (; value > 0; value /= 10) {
        ++digits;
    }
    return digits;
}

// value / unit rounded to a whole number, halves to the even neighbour; exact, so 15050 / 100 is a true
// half and goes to 150.
int64_t RoundHalfToEven(int64_t value, int64_t unit) {
    const int64_t quotient = value / unit;
    const int64_t twiceRemainder = (value % unit) * 2;
    // For 15150 / 100 the quotient is 151 and the doubled remainder equals the unit, an exact
    // half; 151 is odd, so the result is 152.
    if (twiceRemainder > unit || (twiceRemainder == unit && quotient % 2 != 0)) {
        return quotient + 1;
    }
    return quotient;
}

// A count of 1/10^decimals units written in its shortest form: 153 with 1 decimal is "15.3", 150 is "15".
std::string ShortestDecimal(int64_t scaled, int decimals) {
    int64_t divisor = 1;
    for (int i = 0; i < decimals; ++i) {
        divisor *= 10;
    }
    std::string text = std::to_string(scaled / divisor);
    int64_t fraction = scaled % divisor;
    int digits = decimals;
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    if (digits == 0) {
        return text;
    }
    std::string fractionText = std::to_string(fraction);
    // Puts back leading zeros that to_string drops: 105 with 2 decimals leaves fraction 5 and 2
    // digits, so one zero is inserted for "1.05".
    fractionText.insert(0, static_cast<size_t>(digits) - fractionText.size(), '0');
    return text + "." + fractionText;
}

} // namespace

std::string Scores::CheckForScore(int64_t score) {
    const int digits = score > 0 ? DigitCount(score) : 0;
    // 1234567 counted in units of 10000 is 123, hence "1.23M"; 12345 falls to the next branch,
    // counted in units of 100, hence "12.3K".
    if (digits >= 7) {
        return ShortestDecimal(RoundHalfToEven(score, MILLION / 100), 2) + "M";
    }
    if (digits >= 5) {
        return ShortestDecimal(RoundHalfToEven(score, THOUSAND / 10), 1) + "K";
    }
    return std::to_string(score);
}

int Scores::LifetimeHighScore() const {
    return GameStateInfo != nullptr && GameStateInfo->LifetimeHighestScore != nullptr
               ? GameStateInfo->LifetimeHighestScore->Value
               : 0;
}

void Scores::Start() {
    _previousHighScore = LifetimeHighScore();
    if (HighScore != nullptr) {
        HighScore->Text = _previousHighScore <= 0 ? NO_HIGH_SCORE_TEXT : CheckForScore(_previousHighScore);
    }
    _previousScore = GameStateInfo != nullptr ? GameStateInfo->Score : 0;
    RefreshScores();
}

void Scores::Update() {
    // The test for a positive interval also keeps the modulo from dividing by zero.
    if (UpdateInterval > 0 && GetWorld().GetClock().FrameCount() % UpdateInterval == 0) {
        RefreshScores();
    }
}

void Scores::OnDisable() {
    _scoreTween.Kill();
    _highScoreTween.Kill();
}

void Scores::RefreshScores() {
    const int target = GameStateInfo != nullptr ? GameStateInfo->Score : 0;
    // A count from the shown value to itself would only write its text; restarted every interval it would
    // never let the loop rest. A count that reached the value already ends by itself.
    if (Score != nullptr && target == _previousScore && !_scoreTween.IsActive()) {
        Score->Text = CheckForScore(_previousScore);
    } else if (Score != nullptr && target != _previousScore) {
        // The new count starts from wherever the old one got to; two at once would drive the same
        // field.
        _scoreTween.Kill();
        engine::TextRenderer* text = Score;
        const int* shown = &_previousScore;
        _scoreTween = engine::Tweens::To<int>(*this, _previousScore, target, AnimationDuration)
                          .SetEase(engine::Ease::OutExpo)
                          .OnUpdate([text, shown] { text->Text = CheckForScore(*shown); });
    }
    if (HighScore == nullptr) {
        return;
    }
    const int best = LifetimeHighScore();
    // An unchanged best is not rewritten, so the placeholder set by Start stays until there is a
    // best to show.
    if (_previousHighScore != best) {
        _highScoreTween.Kill();
        engine::TextRenderer* text = HighScore;
        const int* shown = &_previousHighScore;
        _highScoreTween = engine::Tweens::To<int>(*this, _previousHighScore, best, AnimationDuration)
                              .SetEase(engine::Ease::OutExpo)
                              .OnUpdate([text, shown] { text->Text = CheckForScore(*shown); });
    }
    PlayHighScoreProduction();
}

void Scores::PlayHighScoreProduction() {
    if (HighScoreParticle == nullptr || GameStateInfo == nullptr ||
        !GameStateInfo->CanPlayHighScoreProduction || GameplayTutorial::IsActive()) {
        return;
    }
    // Cleared first, so later refreshes return above until the flag is set again.
    GameStateInfo->CanPlayHighScoreProduction = false;
    HighScoreParticle->SetActive(true);
    if (GameStateInfo->CurrentCombo <= 0 && GameStateInfo->HasSetNewHighScore) {
        if (ShowHighScoreAffirmation) {
            ShowHighScoreAffirmation();
        }
        GameStateInfo->HasSetNewHighScore = false;
    }
}

} // namespace tenfold
