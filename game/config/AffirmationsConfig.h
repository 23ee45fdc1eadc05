#pragma once

#include "game/presentation/affirmations/ComboStreakConfig.h"
#include "game/presentation/affirmations/NoSpaceLeftBannerConfig.h"
#include "game/presentation/affirmations/ScoreAffirmationsConfig.h"
#include "game/presentation/affirmations/TextAffirmationsConfig.h"

namespace tenfold {

// The praise table and the affirmations' timings and places the game ships with.
ScoreAffirmationsConfig MakeScoreAffirmationsConfig();
TextAffirmationsConfig MakeTextAffirmationsConfig();
ComboStreakConfig MakeComboStreakConfig();
NoSpaceLeftBannerConfig MakeNoSpaceLeftBannerConfig();

} // namespace tenfold
