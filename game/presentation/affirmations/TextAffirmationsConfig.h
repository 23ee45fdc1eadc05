#pragma once

#include "engine/core/Vector.h"
#include "game/presentation/affirmations/AffirmationLook.h"

namespace tenfold {

// The look of the points of a move (text affirmation) and of the upgrade preview beside the finger
// (number affirmation).
struct TextAffirmationsConfig : AffirmationLook {
    // From the chain's last block.
    engine::Vec3 NumberAffirmationOffset;
    // In the preview's text units (its template draws them at a tenth of a world unit each).
    float NumberAffirmationFontSize = 5.f;
};

} // namespace tenfold
