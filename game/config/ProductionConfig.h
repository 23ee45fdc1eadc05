#pragma once

#include "game/gameplay/boosters/BoosterAnimationConfig.h"
#include "game/presentation/GameplayProductionConfig.h"

namespace tenfold {

// The production and booster timings the game ships with, including our picks for the values that have
// no built-in default.
GameplayProductionConfig MakeGameplayProductionConfig();
BoosterAnimationConfig MakeBoosterAnimationConfig();

} // namespace tenfold
