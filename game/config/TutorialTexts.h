#pragma once

#include "game/presentation/tutorial/TutorialTextTable.h"

namespace tenfold {

// The words the tutorial ships with: a few plain words of what to do, and what a chain that fell short
// still needs.
TutorialTextTable MakeTutorialTexts();

} // namespace tenfold
