#include "game/sounds/SelectionSounds.h"

#include "game/core/Constants.h"

namespace tenfold {

std::string SelectionSounds::GetSound(int count) const {
    const int size = static_cast<int>(SelectionPath.size());
    if (size == 0) {
        return {};
    }
    // A negative count (no block yet) wraps round from the end rather than reading before the list.
    const int index = ((count % size) + size) % size;
    return SelectionPath[static_cast<size_t>(index)].Clip();
}

std::string SelectionSounds::GetMergeSound(int count) const {
    return count == 3 || count == 6 ? Merge1.Clip() : Merge3.Clip();
}

void SelectionSounds::NumberSelected(int count) {
    const int stackToMerge = Constants::StackToMerge();
    // The developer options can set the stack to merge to 0: then no chain is ever full.
    const bool full = stackToMerge > 0 && count > 0 && count % stackToMerge == 0;
    PlaySound(GetSound(count - 1), full ? FULL_STEP_VOLUME : STEP_VOLUME);
    if (full) {
        PlaySound(GetMergeSound(count), MERGE_VOLUME);
    }
}

} // namespace tenfold
