/*
 * Accepts the number of a tutorial praise and ignores it.
 */
#include "game/presentation/affirmations/TutorialAffirmationText.h"

namespace tenfold {

void TutorialAffirmationText::Create(int number) {
    (void)number;
}

} // namespace tenfold
