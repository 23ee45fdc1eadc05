/*
 * Checks the static GameplayTutorial: how merges move it from step to step, how its merge rules
 * follow the tuning, and which hint a too short chain gets. Its step is shared by the whole
 * process, so the first test counts on finding it not running, while the later ones set the index
 * themselves before asking anything.
 */
#include "game/gameplay/tutorial/GameplayTutorial.h"

#include "game/core/Constants.h"
#include "game/gameplay/tutorial/TutorialTextIndex.h"
#include "game/variables/DBBool.h"
#include "game/variables/DBManager.h"
#include "game/variables/Database.h"
#include "game/variables/Int.h"

#include <gtest/gtest.h>

#include <vector>

namespace tenfold {
namespace {

using Cells = GameplayTutorial::Cells;

TEST(GameplayTutorialTest, StepsAdvanceOnMergesAndTheLastOneStoresTheCompletion) {
    DBBool shown("IntroTutorialShown");
    EXPECT_FALSE(GameplayTutorial::Merged()) << "not running: nothing to advance";
    EXPECT_EQ(GameplayTutorial::Index(), GameplayTutorial::NOT_RUNNING);

    GameplayTutorial::Activate(&shown);
    EXPECT_EQ(GameplayTutorial::Index(), GameplayTutorial::STEP_ONE);
    // The result tells whether another step follows, so the merge that finishes the tutorial
    // returns false just as one outside it does.
    EXPECT_TRUE(GameplayTutorial::Merged()) << "step two follows";
    EXPECT_EQ(GameplayTutorial::Index(), GameplayTutorial::STEP_TWO);
    EXPECT_FALSE(shown.Value);

    EXPECT_FALSE(GameplayTutorial::Merged());
    EXPECT_EQ(GameplayTutorial::Index(), GameplayTutorial::FINISHED);
    EXPECT_FALSE(GameplayTutorial::IsActive());
    EXPECT_TRUE(shown.Value);
    // Reading the database itself shows that the completion was stored and not merely set on the
    // variable.
    EXPECT_EQ(DBManager::GetDatabase().GetInt("IntroTutorialShown"), 1);

    EXPECT_FALSE(GameplayTutorial::Merged()) << "finished: stays finished";
    EXPECT_EQ(GameplayTutorial::Index(), GameplayTutorial::FINISHED);
}

// The second step merges only a chain holding a whole upgrade's stacks, so its extra stack makes the
// demonstrated chain (six blocks of one stack each) exactly that; step one's three blocks must merge
// whatever the chain length the levels ask for.
TEST(GameplayTutorialTest, TheStepsStayFinishableWhateverTheTuning) {
    struct Case {
        int stackToMerge;
        int extraStack;
    };
    Int stackToMerge("StackToMerge", Constants::DEFAULT_STACK_TO_MERGE);
    Constants::Init(&stackToMerge);
    // Six blocks of one stack each leave the rest to the extra stack: 10 - 6 = 4 and 7 - 6 = 1. At
    // 6 or below nothing is missing, and the result stops at 0 instead of going negative.
    for (const Case c : {Case{10, 4}, Case{12, 6}, Case{7, 1}, Case{6, 0}, Case{3, 0}}) {
        SCOPED_TRACE(c.stackToMerge);
        stackToMerge.SetValue(c.stackToMerge);
        // Constants has to be refreshed after the variable changes, before ExtraStack is asked.
        Constants::Refresh();
        EXPECT_EQ(GameplayTutorial::ExtraStack(), c.extraStack);
    }

    struct LengthCase {
        int index;
        int configured;
        int expected;
    };
    // Step one lowers the configured length to 3 but never raises it, so 5 becomes 3 and 2 stays
    // 2. Step two and index 0 use the configured length as it is.
    const LengthCase lengths[] = {{1, 3, 3}, {1, 5, 3}, {1, 2, 2}, {2, 5, 5}, {0, 5, 5}};
    for (const LengthCase& c : lengths) {
        SCOPED_TRACE(testing::Message() << "step " << c.index << ", configured " << c.configured);
        GameplayTutorial::SetIndex(c.index);
        EXPECT_EQ(GameplayTutorial::BlocksCountToMerge(c.configured), c.expected);
    }
}

TEST(GameplayTutorialTest, AShortChainIsToldWhatItLacks) {
    struct Case {
        const char* what;
        int index;
        Cells released;
        int text;
    };
    // Cells are row and column, counted from the bottom, so the five lower 2s fill row 1 and the
    // top 2 is at row 2, column 2. The hint to add the top one needs all five lower cells, in
    // either direction; a chain that has the top but lacks a lower cell is told to take all six.
    const Case cases[] = {
        {"step one, two of three", 1, {{2, 1}, {2, 2}}, TutorialTextIndex::STEP_ONE_TOO_SHORT},
        {"step one, a tap", 1, {{2, 3}}, TutorialTextIndex::STEP_ONE_TOO_SHORT},
        {"step two, the five lower 2s",
         2,
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}},
         TutorialTextIndex::STEP_TWO_ADD_TOP},
        {"step two, the five lower 2s backwards",
         2,
         {{1, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}},
         TutorialTextIndex::STEP_TWO_ADD_TOP},
        {"step two, the top 2 without the stacked one",
         2,
         {{1, 0}, {1, 1}, {2, 2}, {1, 2}},
         TutorialTextIndex::STEP_TWO_ALL_SIX},
        {"step two, a pair of 1s", 2, {{2, 0}, {2, 1}}, TutorialTextIndex::STEP_TWO_ALL_SIX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameplayTutorial::SetIndex(c.index);
        EXPECT_EQ(GameplayTutorial::MissingText(c.released), c.text);
    }
}

} // namespace
} // namespace tenfold
