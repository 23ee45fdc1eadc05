#pragma once

namespace tenfold {

// The bonus stacks an upgraded block keeps: the more stacks a chain held beyond the upgrade, the more.
class IncrementCount {
public:
    // `selectedBlocks` is the chain's total stack count.
    static int Get(int selectedBlocks);
};

} // namespace tenfold
