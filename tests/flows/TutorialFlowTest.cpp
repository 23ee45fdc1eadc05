// A tutorial step on the real level: the scripted board, the hand's demonstration, a chain by the pointer,
// no refill.
#include "support/LevelHarness.h"
#include "support/PointerPath.h"
#include "support/TestName.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "game/board/Block.h"
#include "game/board/ITouchable.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/input/BlockInputHandlerState.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/presentation/tutorial/HandAnimation.h"
#include "game/presentation/tutorial/TutorialAffirmationText.h"
#include "game/ui/LevelInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tenfold::harness {
namespace {

using Journal = std::vector<std::string>;
using Cells = std::vector<GridIndex>;

constexpr double FRAME = engine::HeadlessRunner::FRAME_DT;
// The face of a block is centred half a cell up and right of its node's origin.
constexpr engine::Vec3 FACE_CENTRE{0.5f, 0.5f, 0.f};
// Farther than the hand moves in a frame.
constexpr float HAND_STEP = 0.1f;
// How far a person's finger strays sideways from the line the hand draws, in world units.
constexpr float PERSON_WOBBLE = 0.15f;

engine::Vec3 FaceOf(const LevelHarness& level, GridIndex cell) {
    return level.At(cell)->GetNode().WorldPosition() + FACE_CENTRE;
}

float Distance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The cells of the chain the input holds now, the player's or the demonstration's.
Cells ChainCells() {
    Cells cells;
    if (const BlockInputHandlerState* state = BlocksInputHandler::CurrentState()) {
        for (const ITouchable* block : state->SelectedBlocks()) {
            cells.push_back(block->GetGridIndex());
        }
    }
    return cells;
}

std::string Describe(const Cells& cells) {
    std::string text;
    for (const GridIndex cell : cells) {
        text += " (" + std::to_string(cell.Row) + "," + std::to_string(cell.Column) + ")";
    }
    return text;
}

bool HandShowing() {
    const HandAnimation* hand = HandAnimation::Instance();
    return hand != nullptr && hand->IsShowing();
}

engine::Vec3 HandPosition() {
    return HandAnimation::Instance()->GetNode().WorldPosition();
}

const TutorialAffirmationText& Text() {
    const TutorialAffirmationText* text = TutorialAffirmationText::Instance();
    EXPECT_NE(text, nullptr);
    return *text;
}

bool Glows(const LevelHarness& level, GridIndex cell) {
    const Block* block = level.At(cell);
    return block->GlowRenderer != nullptr && block->GlowRenderer->GetNode().ActiveSelf();
}

// One pass of the hand from its appearance until it hides, a world position a frame.
std::vector<engine::Vec3> RecordHandPass(LevelHarness& level) {
    std::vector<engine::Vec3> path;
    EXPECT_TRUE(level.RunUntil(HandShowing, 3.0));
    while (HandShowing() && path.size() < 600) {
        path.push_back(HandPosition());
        level.Step();
    }
    return path;
}

struct StepCase {
    const char* Name;
    int Index;
    Cells Chain;
    double TimePerBlock;
    const char* Instruction;
    // A chain the player might release that cannot finish the step, and what the text then says.
    Cells ShortChain;
    const char* Missing;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.Name;
}

const StepCase STEPS[] = {
    {"StepOne",
     1,
     {{2, 1}, {2, 2}, {2, 3}},
     GameplayTutorial::STEP_ONE_TIME_PER_BLOCK,
     "Join the three 1s in one go",
     {{2, 1}, {2, 2}},
     "Join all three 1s in one drag"},
    {"StepTwo",
     2,
     {{1, 0}, {1, 1}, {2, 2}, {1, 2}, {1, 3}, {1, 4}},
     GameplayTutorial::STEP_TWO_TIME_PER_BLOCK,
     "Ten stacks make a 3: join all six 2s,\ndiagonal steps count",
     {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}},
     "Ten stacks make a 3: add the top 2"},
};

class TutorialStepFlow : public ::testing::TestWithParam<StepCase> {
protected:
    void SetUp() override {
        GameplayTutorial::SetIndex(GetParam().Index);
        ASSERT_TRUE(_level.StartLevelPastTheCard());
    }
    LevelHarness _level{1, 2};
};

// The demonstration: 0.2 s after the step is set up the hand appears on the chain's first block with the
// step's text, and it moves along the chain at constant speed while each block is selected for the
// player, one every t seconds; the chain is cleared 0.2 s after the last wait and the hand starts again
// 0.3 s later.
TEST_P(TutorialStepFlow, TheHandMovesAlongTheChainWhileItIsSelectedForThePlayer) {
    const StepCase& step = GetParam();
    const double setUp = _level.Time();
    EXPECT_EQ(LevelInfo::Instance(), nullptr) << "no goal card in the tutorial";
    ASSERT_TRUE(_level.RunUntil(HandShowing, 1.0));
    const double shown = _level.Time();
    EXPECT_NEAR(shown - setUp, GameplayTutorial::FIRST_WAIT, 2 * FRAME);
    // Where it appears, give or take the first frame's move.
    EXPECT_LT(Distance(HandPosition(), FaceOf(_level, step.Chain.front())), HAND_STEP);
    EXPECT_TRUE(Text().IsShowing());
    EXPECT_TRUE(Text().IsPinned());
    EXPECT_EQ(Text().AffirmationText->Text, "Drag through matching numbers");
    EXPECT_EQ(Text().AffirmationShadowText->Text, "Drag through matching numbers");
    EXPECT_EQ(Text().DescText->Text, step.Instruction);

    // Frame by frame: the hand passes over every block of the chain in order, and the chain grows by a
    // block every t seconds. Each wait ends in the first frame at or after its time, so the selections
    // may fall a frame late each.
    size_t reached = 0;
    std::vector<double> selectedAt{shown};
    while (HandShowing()) {
        if (reached < step.Chain.size() &&
            Distance(HandPosition(), FaceOf(_level, step.Chain[reached])) < 0.05f) {
            ++reached;
        }
        _level.Step();
        if (ChainCells().size() > selectedAt.size()) {
            selectedAt.push_back(_level.Time());
        }
    }
    EXPECT_EQ(reached, step.Chain.size()) << "the hand went over each block of the chain in order";
    const double handTime = step.TimePerBlock * static_cast<double>(step.Chain.size() - 1);
    EXPECT_NEAR(_level.Time() - shown, handTime, 2 * FRAME);
    while (selectedAt.size() < step.Chain.size() && _level.Time() - shown < handTime + 0.2) {
        _level.Step();
        if (ChainCells().size() > selectedAt.size()) {
            selectedAt.push_back(_level.Time());
        }
    }
    ASSERT_EQ(selectedAt.size(), step.Chain.size());
    for (size_t block = 1; block < selectedAt.size(); ++block) {
        EXPECT_NEAR(selectedAt[block] - shown, step.TimePerBlock * static_cast<double>(block),
                    static_cast<double>(block + 1) * FRAME);
    }
    EXPECT_EQ(ChainCells(), step.Chain) << Describe(ChainCells());
    EXPECT_TRUE(Glows(_level, step.Chain.back()));

    // The last wait, 0.2 s, then the chain is cleared; 0.3 s later the next pass starts.
    const double slack = static_cast<double>(step.Chain.size() + 2) * FRAME;
    ASSERT_TRUE(_level.RunUntil([] { return ChainCells().empty(); }, 1.0));
    EXPECT_NEAR(_level.Time() - shown, handTime + step.TimePerBlock + GameplayTutorial::WAIT_BEFORE_CLEAR,
                slack);
    EXPECT_FALSE(Glows(_level, step.Chain.front()));
    ASSERT_TRUE(_level.RunUntil(HandShowing, 1.0));
    EXPECT_NEAR(_level.Time() - shown,
                handTime + step.TimePerBlock + GameplayTutorial::WAIT_BEFORE_CLEAR +
                    GameplayTutorial::WAIT_AFTER_CLEAR,
                slack);
    EXPECT_EQ(ChainCells(), Cells{step.Chain.front()});
}

// A touch on the board stops the hand and clears the simulated chain at once; a chain released short of
// the step is told what it lacks, and the demonstration resumes 1.2 s after the release.
TEST_P(TutorialStepFlow, ATouchStopsTheHandAndTheDemonstrationResumesAfterTheRelease) {
    const StepCase& step = GetParam();
    ASSERT_TRUE(_level.RunUntil([] { return ChainCells().size() == 2; }, 2.0));
    ASSERT_TRUE(HandShowing());
    ASSERT_TRUE(Glows(_level, step.Chain[1]));

    _level.Press(step.ShortChain.front());
    EXPECT_FALSE(HandShowing());
    EXPECT_FALSE(Glows(_level, step.Chain[1])) << "the simulated highlight went with the touch";
    EXPECT_EQ(ChainCells(), Cells{step.ShortChain.front()}) << "the player's own chain";
    // Held without moving: nothing comes back while the finger is down.
    _level.Step(static_cast<int>(2.0 / FRAME));
    EXPECT_FALSE(HandShowing());
    EXPECT_EQ(ChainCells(), Cells{step.ShortChain.front()});

    std::vector<engine::Vec3> path;
    for (const GridIndex cell : step.ShortChain) {
        path.push_back(FaceOf(_level, cell));
    }
    const std::vector<engine::Vec2> drag = HumanDrag(path, _level.World().GetCamera(), 60, PERSON_WOBBLE);
    for (size_t i = 1; i < drag.size(); ++i) {
        _level.World().QueuePointer({engine::PointerPhase::Move, drag[i]});
        _level.Step();
    }
    EXPECT_EQ(ChainCells(), step.ShortChain) << Describe(ChainCells());
    _level.World().QueuePointer({engine::PointerPhase::Up, drag.back()});
    _level.Step();
    const double released = _level.Time();
    EXPECT_EQ(_level.Listener.Count("TutorialStep"), 0);
    EXPECT_TRUE(ChainCells().empty());
    EXPECT_TRUE(Text().IsShowing());
    EXPECT_FALSE(Text().IsPinned());
    EXPECT_EQ(Text().AffirmationText->Text, "Almost!");
    EXPECT_EQ(Text().DescText->Text, step.Missing);

    ASSERT_TRUE(_level.RunUntil(HandShowing, 3.0));
    EXPECT_NEAR(_level.Time() - released, GameplayTutorial::RESUME_WAIT, 2 * FRAME);
    EXPECT_LT(Distance(HandPosition(), FaceOf(_level, step.Chain.front())), HAND_STEP);
    EXPECT_TRUE(Text().IsPinned());
    EXPECT_EQ(Text().DescText->Text, step.Instruction);
}

// The player follows the hand: its recorded pass, drawn as a person would (corners rounded, the finger
// wobbling), finishes the step.
TEST_P(TutorialStepFlow, AChainDrawnAlongTheHandsPathFinishesTheStep) {
    const StepCase& step = GetParam();
    const std::vector<engine::Vec3> handPath = RecordHandPass(_level);
    ASSERT_GT(handPath.size(), 10u);
    ASSERT_TRUE(_level.RunUntil([] { return ChainCells().empty(); }, 2.0));
    _level.Listener.Clear();

    const std::vector<engine::Vec2> drag =
        HumanDrag(handPath, _level.World().GetCamera(), static_cast<int>(handPath.size()), PERSON_WOBBLE);
    _level.World().QueuePointer({engine::PointerPhase::Down, drag.front()});
    _level.Step();
    for (size_t i = 1; i < drag.size(); ++i) {
        _level.World().QueuePointer({engine::PointerPhase::Move, drag[i]});
        _level.Step();
    }
    EXPECT_EQ(ChainCells(), step.Chain) << "the chain is the one the hand showed:" << Describe(ChainCells());
    _level.World().QueuePointer({engine::PointerPhase::Up, drag.back()});
    _level.Step();

    ASSERT_TRUE(_level.RunUntil([this] { return _level.Listener.Count("TutorialStep") > 0; }, 8.0));
    EXPECT_EQ(GameplayTutorial::Index(), step.Index + 1);
    EXPECT_FALSE(HandShowing());
    EXPECT_EQ(Text().AffirmationText->Text, step.Index == 1 ? "Nice!" : "Well done!");
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialStepFlow, ::testing::ValuesIn(STEPS),
                         [](const ::testing::TestParamInfo<StepCase>& param) {
                             return test::TestName(param.param.Name);
                         });

// The diagonal step the hand shows, from (1, 1) up to the top 2 at (2, 2), drawn past the corner the two
// cells share with (1, 2), a 2 that could join the chain, and (2, 1): however close the finger passes to
// that corner, the chain takes the diagonal neighbour only. Going through (1, 2) itself still takes it.
TEST(TutorialFlow, ADiagonalDragPastTheCornerTakesOnlyTheDiagonalNeighbour) {
    GameplayTutorial::SetIndex(2);
    LevelHarness level(1, 2);
    ASSERT_TRUE(level.StartLevelPastTheCard());
    const engine::Vec3 from = FaceOf(level, {1, 1});
    const engine::Vec3 to = FaceOf(level, {2, 2});
    const engine::Vec3 corner = (from + to) * 0.5f;
    const auto toward = [&corner](engine::Vec3 target, float by) {
        const engine::Vec3 d = target - corner;
        return corner + d * (by / std::hypot(d.x, d.y));
    };
    const engine::Vec3 orthogonal = FaceOf(level, {1, 2});
    const engine::Vec3 other = FaceOf(level, {2, 1});
    struct Case {
        const char* what;
        std::vector<engine::Vec3> path;
        Cells chain;
    };
    const Case cases[] = {
        {"straight", {from, to}, {{1, 1}, {2, 2}}},
        {"bowed towards the 2 beside", {from, toward(orthogonal, 0.24f), to}, {{1, 1}, {2, 2}}},
        {"bowed towards the 1 above", {from, toward(other, 0.24f), to}, {{1, 1}, {2, 2}}},
        {"along the row first, then up", {from, from + engine::Vec3{0.38f, 0.1f, 0.f}, to}, {{1, 1}, {2, 2}}},
        {"up first, then along", {from, from + engine::Vec3{0.08f, 0.72f, 0.f}, to}, {{1, 1}, {2, 2}}},
        {"pressed in the block's corner",
         {from + engine::Vec3{-0.44f, -0.44f, 0.f}, from, to},
         {{1, 1}, {2, 2}}},
        {"through the 2 beside", {from, orthogonal, to}, {{1, 1}, {1, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Straight lines between the points, a point a frame.
        std::vector<engine::Vec2> points{level.World().GetCamera().WorldToCanvas(c.path.front())};
        for (size_t i = 1; i < c.path.size(); ++i) {
            const std::vector<engine::Vec2> segment =
                HumanDrag({c.path[i - 1], c.path[i]}, level.World().GetCamera(), 20, 0.f);
            points.insert(points.end(), segment.begin() + 1, segment.end());
        }
        level.World().QueuePointer({engine::PointerPhase::Down, points.front()});
        level.Step();
        for (size_t i = 1; i < points.size(); ++i) {
            level.World().QueuePointer({engine::PointerPhase::Move, points[i]});
            level.Step();
        }
        EXPECT_EQ(ChainCells(), c.chain) << Describe(ChainCells());
        level.World().QueuePointer({engine::PointerPhase::Up, points.back()});
        level.Step();
    }
}

// Step one asks for its three 1s even when real levels want longer chains.
TEST(TutorialFlow, StepOneIsFinishedByItsThreeBlocksWhateverTheChainLengthSetting) {
    GameplayTutorial::SetIndex(1);
    LevelHarness level(1, 2);
    level.Assets().BlocksCountToMerge.SetValue(5);
    ASSERT_TRUE(level.StartLevelPastTheCard());
    level.Drag({{2, 1}, {2, 2}, {2, 3}});
    ASSERT_TRUE(level.RunUntil([&level] { return level.Listener.Count("TutorialStep") > 0; }, 5.0));
    EXPECT_EQ(GameplayTutorial::Index(), 2);
}

TEST(TutorialFlow, FirstStepMergeLeavesTheCellsEmptyAndAsksForTheNextStep) {
    GameplayTutorial::SetIndex(1);
    LevelHarness level(1, 2);
    ASSERT_TRUE(level.StartLevelPastTheCard());
    // The tutorial board, and no goal card over it.
    EXPECT_EQ(LevelInfo::Instance(), nullptr);
    ASSERT_NE(level.At(2, 1), nullptr);
    EXPECT_EQ(level.At(2, 1)->ColorIndex(), 0);
    level.Listener.Clear();

    level.Drag({{2, 1}, {2, 2}, {2, 3}});
    const double released = level.Time();
    EXPECT_EQ(level.Listener.Journal, Journal{"Merge(4)"});
    ASSERT_TRUE(level.RunUntil([&level] { return level.Listener.Count("TutorialStep") > 0; }, 5.0));

    // The flight, then 0.24 + 0.2 + 0.15 s of the tutorial's own pace.
    const double expected = 2.0 * level.Assets().MergeAnimationConfig.MoveDuration +
                            GameLoop::WAIT_AFTER_MERGE + GameLoop::TUTORIAL_WAIT_BEFORE_UPGRADE +
                            GameLoop::TUTORIAL_WAIT_FIRST_STEP;
    EXPECT_NEAR(level.Time() - released, expected, 4 * engine::HeadlessRunner::FRAME_DT);
    EXPECT_EQ(level.Listener.Journal, (Journal{"Merge(4)", "TutorialStep"}));
    EXPECT_EQ(GameplayTutorial::Index(), 2);
    EXPECT_EQ(level.EmptyCells(), 2);
    EXPECT_EQ(level.At(2, 3)->StackCount(), 3);
    // The game state sets the next step up; until then nothing is played here.
    EXPECT_FALSE(level.Loop().AllowInput());
    level.Step(60);
    EXPECT_EQ(level.EmptyCells(), 2);
}

// The second step's demonstrated chain, diagonal step included, holds the ten stacks it needs.
TEST(TutorialFlow, SecondStepDemonstratedChainMergesAndUpgrades) {
    GameplayTutorial::SetIndex(2);
    LevelHarness level(1, 2);
    ASSERT_TRUE(level.StartLevelPastTheCard());
    ASSERT_NE(level.At(1, 3), nullptr);
    EXPECT_EQ(level.At(1, 3)->StackCount(), 5);
    level.Listener.Clear();

    level.Drag({{1, 0}, {1, 1}, {2, 2}, {1, 2}, {1, 3}, {1, 4}});
    ASSERT_TRUE(level.RunUntil([&level] { return level.Listener.Count("TutorialStep") > 0; }, 8.0));
    EXPECT_EQ(GameplayTutorial::Index(), 3);
    EXPECT_EQ(level.At(1, 4)->ColorIndex(), 2) << "the surviving block went up one number";
    GameplayTutorial::SetIndex(0);
}

} // namespace
} // namespace tenfold::harness
