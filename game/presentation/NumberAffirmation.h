#pragma once

#include "engine/core/Vector.h"

namespace tenfold {

// The running stack sum shown beside the chain's last block while a chain is drawn.
class NumberAffirmation {
public:
    static void Create(engine::Vec3 position, int count);
    static void Hide();
};

} // namespace tenfold
