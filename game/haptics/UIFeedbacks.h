#pragma once

namespace tenfold {

// One-call feedback (haptic then sound) for interface events.
class UIFeedbacks {
public:
    // A block joined the selection chain, which is now `count` long.
    static void TileSelected(int count);
};

} // namespace tenfold
