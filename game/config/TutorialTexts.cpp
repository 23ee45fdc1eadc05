/*
 * Turns a fixed list of tutorial messages into a table of two parallel arrays, affirmations and
 * descriptions. Each entry carries its own slot number, so the list can stand in any order, and
 * one call sizes both arrays and puts an entry's two texts at the same slot.
 */
#include "game/config/TutorialTexts.h"

#include "game/gameplay/tutorial/TutorialTextIndex.h"

#include <array>
#include <cstddef>

namespace tenfold {

namespace {

struct Entry {
    int Index;
    const char* Affirmation;
    const char* Desc;
};

// An entry too many does not compile, but one too few does: the gap becomes Index 0 with null
// texts, which the fill would write over slot 0.
constexpr std::array<Entry, TutorialTextIndex::COUNT> ENTRIES = {{
    {TutorialTextIndex::STEP_ONE, "Drag through matching numbers", "Join the three 1s in one go"},
    {TutorialTextIndex::BOARD_CLEARED, "Board cleared!", "Fresh blocks are on their way"},
    {TutorialTextIndex::STEP_TWO, "Drag through matching numbers",
     "{Stacks} stacks make a 3: join all six 2s,\ndiagonal steps count"},
    {TutorialTextIndex::STEP_ONE_TOO_SHORT, "Almost!", "Join all three 1s in one drag"},
    {TutorialTextIndex::STEP_TWO_ADD_TOP, "Almost!", "{Stacks} stacks make a 3: add the top 2"},
    {TutorialTextIndex::STEP_TWO_ALL_SIX, "Not yet", "{Stacks} stacks make a 3: join all six 2s"},
    {TutorialTextIndex::STEP_ONE_DONE, "Nice!", "Merged blocks add up their stacks"},
    {TutorialTextIndex::TUTORIAL_DONE, "Well done!", "Now merge up to each level's goal"},
}};

} // namespace

TutorialTextTable MakeTutorialTexts() {
    TutorialTextTable table;
    table.AffirmationTexts.resize(ENTRIES.size());
    table.DescTexts.resize(ENTRIES.size());
    // Indexes must be unique and below COUNT; a repeat replaces the earlier texts and leaves
    // another slot unfilled.
    for (const Entry& entry : ENTRIES) {
        const auto at = static_cast<size_t>(entry.Index);
        table.AffirmationTexts[at] = entry.Affirmation;
        table.DescTexts[at] = entry.Desc;
    }
    return table;
}

} // namespace tenfold
