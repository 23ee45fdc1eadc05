#pragma once

#include "game/presentation/GameplayProductionConfig.h"
#include "game/presentation/boosters/BoosterAnimationConfig.h"

namespace tenfold {

// The production and booster timings the game ships with, including our picks for the values that have
// no built-in default.
GameplayProductionConfig MakeGameplayProductionConfig();
BoosterAnimationConfig MakeBoosterAnimationConfig();

} // namespace tenfold
