#include "game/config/AffirmationsConfig.h"

namespace tenfold {

namespace {

// The board's blocks span about x -2.5..2.5 and y -2.3..2.5: affirmations stay well inside it.
constexpr engine::Vec2 MIN_BOUNDS{-1.6f, -1.8f};
constexpr engine::Vec2 MAX_BOUNDS{1.6f, 1.8f};

} // namespace

ScoreAffirmationsConfig MakeScoreAffirmationsConfig() {
    ScoreAffirmationsConfig config;
    // Keyed by the blocks a move merges into its last one, so a chain of n blocks scores n - 1. The
    // everyday chains of three and four get no word; five is the first that takes looking for, and every
    // word after it asks for a clearly longer chain (6, 8, 10, 13 blocks).
    config.InfoList = {
        {4, "Nice!"}, {5, "Great!"}, {7, "Awesome!"}, {9, "Amazing!"}, {12, "Unbelievable!"},
    };
    config.MinBounds = MIN_BOUNDS;
    config.MaxBounds = MAX_BOUNDS;
    // Pops from half size past its full size and settles: the word lands.
    config.StartScale = 0.5f;
    config.EndScale = 1.f;
    config.ScaleEnterEase = engine::Ease::OutBack;
    // Above the middle of the board, clear of the points below it.
    config.Offset = {0.f, 0.45f, 0.f};
    return config;
}

TextAffirmationsConfig MakeTextAffirmationsConfig() {
    TextAffirmationsConfig config;
    config.MinBounds = MIN_BOUNDS;
    config.MaxBounds = MAX_BOUNDS;
    config.StartScale = 0.5f;
    config.EndScale = 0.6f;
    config.ScaleEnterEase = engine::Ease::OutBack;
    // Just under the praise word.
    config.Offset = {0.f, -0.4f, 0.f};
    // Over the top edge of the block under the finger (a block's face is centred half a unit up and right
    // of its position), so the finger does not cover it.
    config.NumberAffirmationOffset = {0.5f, 1.22f, 0.f};
    // Half a world unit high: as large as a block's own number.
    config.NumberAffirmationFontSize = 5.f;
    return config;
}

ComboStreakConfig MakeComboStreakConfig() {
    ComboStreakConfig config;
    // The word springs in, the digits a little quicker beside it; a short hold, then both shrink fast.
    config.ComboShowDuration = 0.3f;
    config.NumberShowDuration = 0.25f;
    config.AnimationHoldDuration = 0.45f;
    config.ComboHideDuration = 0.2f;
    config.NumberHideDuration = 0.2f;
    config.ComboEase = engine::Ease::OutBack;
    config.NumberEase = engine::Ease::OutBack;
    config.ComboHideEase = engine::Ease::InBack;
    config.NumberHideEase = engine::Ease::InBack;
    config.MinBounds = MIN_BOUNDS;
    config.MaxBounds = MAX_BOUNDS;
    return config;
}

NoSpaceLeftBannerConfig MakeNoSpaceLeftBannerConfig() {
    NoSpaceLeftBannerConfig config;
    config.ShowDuration = 0.5f;
    // The ribbon stays a touch see-through, the glow behind it with it.
    config.ShowAlphaValue = 0.95f;
    // The text drops in from half again its size and lands with a short wobble of the whole banner.
    config.TextScaleFactor = 1.5f;
    config.EaseType = engine::Ease::OutCubic;
    config.ObjectScaleFactor = 0.12f;
    config.PunchVibrato = 10;
    config.PunchElasticity = 1.f;
    return config;
}

} // namespace tenfold
