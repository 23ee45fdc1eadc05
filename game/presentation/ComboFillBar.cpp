#include "game/presentation/ComboFillBar.h"

namespace tenfold {

// The bar itself comes with the affirmations; until then nothing is shown.
void ComboFillBar::Show(float value, engine::Color color) {
    (void)value;
    (void)color;
}

} // namespace tenfold
