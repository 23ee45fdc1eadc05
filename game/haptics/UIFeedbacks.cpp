#include "game/haptics/UIFeedbacks.h"

namespace tenfold {

// Sound and haptics are not wired yet; the call sites are final.
void UIFeedbacks::TileSelected(int count) {
    (void)count;
}

} // namespace tenfold
