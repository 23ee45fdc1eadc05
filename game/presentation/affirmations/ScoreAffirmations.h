#pragma once

#include "engine/core/Vector.h"

namespace tenfold {

// The praise word for a long chain. The praise table and its animation land with the affirmations work.
class ScoreAffirmations {
public:
    static void Create(engine::Vec3 position, int score, bool hasDelay);
};

} // namespace tenfold
