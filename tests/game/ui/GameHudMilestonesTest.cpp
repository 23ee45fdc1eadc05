/*
 * Builds the HUD's row of milestone badges from the numbers in the shared record and checks which
 * numbers it picks, how the badges change look, and where points fly. The record drives it: a test
 * writes CurrentNumber and then calls MilestoneUpdated, which passes the badges reached and tells
 * whether another one came into progress. The record counts ranks from 1 while a badge's Number is
 * an index from 0, so rank 3 is badge 2. The row also registers itself in the record as its
 * tracker and has to withdraw when it is destroyed.
 */
#include "HudFixture.h"

#include "engine/render/TextRenderer.h"
#include "game/ui/GameHudMilestonesItems.h"
#include "game/ui/GameHudMilestonesView.h"
#include "game/ui/UIRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::uitest {
namespace {

using Look = GameHudMilestonesItems::Look;

class MilestonesTest : public HudFixture {
protected:
    // A row as the HUD holds one, built at its first frame from the record's numbers (ranks).
    GameHudMilestonesView& MakeRow(int startNumber, int targetNumber, int maxMilestones) {
        // The record and the view's fields are filled before the Step at the end, because the
        // badges are built from them in that first frame. CurrentNumber starts at the first
        // badge's own rank, yet that badge begins in progress: building the row passes nothing,
        // only MilestoneUpdated does.
        _record.MilestoneStartNumber = startNumber;
        _record.TargetNumber = targetNumber;
        _record.CurrentNumber = startNumber;
        engine::Node& node = World().CreateNode("Milestones");
        node.LocalPosition = {540.f, 300.f, 0.f};
        engine::Node& row = World().CreateNode("Row", &node);
        // Kept apart from the badges, 150 above the row's node, so that a point aimed at the score
        // can't be mistaken for one aimed at a badge.
        _scoreRect = &World().CreateNode("ScoreRect", &node);
        _scoreRect->LocalPosition = {0.f, -150.f, 0.f};
        auto& view = node.AddComponent<GameHudMilestonesView>();
        view.GameStateInfo = &_record;
        view.MilestoneTemplate = engine::Resources::Load(HudTemplates::MILESTONE_BADGE);
        view.MilestonesParent = &row;
        view.ScoreRect = _scoreRect;
        view.MaxMilestones = maxMilestones;
        Step();
        return view;
    }
    static std::vector<int> Numbers(const GameHudMilestonesView& view) {
        std::vector<int> numbers;
        for (const GameHudMilestonesItems* badge : view.Milestones()) {
            numbers.push_back(badge->Number());
        }
        return numbers;
    }
    static std::vector<Look> Looks(const GameHudMilestonesView& view) {
        std::vector<Look> looks;
        for (const GameHudMilestonesItems* badge : view.Milestones()) {
            looks.push_back(badge->CurrentLook());
        }
        return looks;
    }

    // Set by MakeRow as a child of the row's node, so it is valid only as long as the latest row
    // is.
    engine::Node* _scoreRect = nullptr;
};

TEST_F(MilestonesTest, BadgesRunFromTheStartNumberToTheTarget) {
    struct Case {
        int Start;
        int Target;
        int Max;
        std::vector<int> Indexes;
    };
    // With more numbers than badges, badge i lies i * (target - start) / max above the start,
    // rounded up, and the last one is put on the target. For 3 to 10 with 5 badges the step is 7 /
    // 5 = 1.4: offsets 0, 1.4, 2.8 and 4.2 become 0, 2, 3 and 5, which gives indexes 2, 4, 5 and
    // 7, then 9 for the target.
    const Case cases[] = {
        {3, 10, 5, {2, 4, 5, 7, 9}}, // spread over the longer range
        {2, 5, 5, {1, 2, 3, 4}},     // shorter than the most badges: one per number
        {1, 6, 5, {0, 1, 2, 3, 5}},  // exactly the most badges: the last step is the target
        {4, 4, 5, {3}},              // the start is the target
        {1, 13, 4, {0, 3, 6, 12}},   // the last badge is the target, however far
        {1, 12, 3, {0, 4, 11}},      // steps rounded up from 11 / 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.Start) + " target " + std::to_string(c.Target));
        GameHudMilestonesView& view = MakeRow(c.Start, c.Target, c.Max);
        EXPECT_EQ(Numbers(view), c.Indexes);
        ASSERT_FALSE(view.Milestones().empty());
        EXPECT_EQ(view.CurrentMilestone(), view.Milestones().front());
        EXPECT_TRUE(view.Milestones().back()->IsTarget());
        // Being in progress wins over being the target: in the row from 4 to 4 a single badge is
        // both, and it shows InProgress while IsTarget stays true.
        EXPECT_EQ(view.Milestones().front()->CurrentLook(), Look::InProgress);
        const auto* number = view.Milestones().front()->NumberText;
        EXPECT_EQ(number->Text, std::to_string(c.Indexes.front() + 1));
        // Each case starts without the former row, whose tracker entry in the shared record goes
        // with it.
        World().Destroy(view.GetNode());
        Step();
    }
}

TEST_F(MilestonesTest, PassingBadgesAsTheHighestNumberGrows) {
    GameHudMilestonesView& view = MakeRow(3, 10, 5); // badges 2, 4, 5, 7, 9 (shown 3, 5, 6, 8, 10)
    EXPECT_EQ(_record.MilestoneTracker, &view);
    struct Stage {
        int Reached;
        bool Changed;
        std::vector<Look> Looks;
    };
    // The stages run on one row, each from the looks the last one left. Changed is true only when
    // a further badge comes into progress, so repeating 3 gives false. At 9 the ranks 3, 5, 6 and
    // 8 are all passed in one call and 10 is left in progress.
    const std::vector<Stage> steps = {
        {2, false, {Look::InProgress, Look::Locked, Look::Locked, Look::Locked, Look::Target}},
        {3, true, {Look::Completed, Look::InProgress, Look::Locked, Look::Locked, Look::Target}},
        {3, false, {Look::Completed, Look::InProgress, Look::Locked, Look::Locked, Look::Target}},
        // One merge jumps over several badges.
        {9, true, {Look::Completed, Look::Completed, Look::Completed, Look::Completed, Look::InProgress}},
        // Reaching the target completes the last badge without a pause.
        {10, false, {Look::Completed, Look::Completed, Look::Completed, Look::Completed, Look::Completed}},
        {11, false, {Look::Completed, Look::Completed, Look::Completed, Look::Completed, Look::Completed}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("reached " + std::to_string(steps[i].Reached));
        _record.CurrentNumber = steps[i].Reached;
        EXPECT_EQ(view.MilestoneUpdated(), steps[i].Changed);
        EXPECT_EQ(Looks(view), steps[i].Looks);
    }
    // With every badge completed there is none in progress; callers have to expect null here.
    EXPECT_EQ(view.CurrentMilestone(), nullptr);
    // The target badge showed its mark while in progress.
    EXPECT_TRUE(view.Milestones().back()->IsTarget());
}

TEST_F(MilestonesTest, PointsFlyToTheBadgeInProgressThenToTheScore) {
    GameHudMilestonesView& view = MakeRow(2, 4, 5); // badges 1, 2, 3
    const engine::Camera& camera = World().GetCamera();
    // GetPosition answers in board coordinates while badges lie on the canvas, so the expected
    // point goes through the same camera.
    const auto boardPoint = [&camera](const engine::Node& node) {
        return camera.CanvasToWorld(CanvasPointOf(node));
    };
    EXPECT_EQ(view.GetPosition(), boardPoint(view.Milestones()[0]->GetNode()));
    _record.CurrentNumber = 2;
    ASSERT_TRUE(view.MilestoneUpdated());
    EXPECT_EQ(view.GetPosition(), boardPoint(view.Milestones()[1]->GetNode()));
    // Without this the test would also pass if the badges all lay on one spot.
    EXPECT_NE(view.GetPosition(), boardPoint(view.Milestones()[0]->GetNode()));
    _record.CurrentNumber = 3;
    ASSERT_TRUE(view.MilestoneUpdated());
    EXPECT_EQ(view.GetPosition(), boardPoint(view.Milestones()[2]->GetNode()));
    _record.CurrentNumber = 4;
    EXPECT_FALSE(view.MilestoneUpdated()); // only the target was left: completes it, no pause
    // No badge is in progress any more, so the score takes over as the goal of the flying points.
    EXPECT_EQ(view.GetPosition(), boardPoint(*_scoreRect));
}

TEST_F(MilestonesTest, TheHudsRowIsTheRecordsTrackerUntilItGoes) {
    GameHud& hud = MakeHud();
    Step();
    ASSERT_NE(_record.MilestoneTracker, nullptr);
    auto* view = dynamic_cast<GameHudMilestonesView*>(_record.MilestoneTracker);
    ASSERT_NE(view, nullptr);
    // The fixture's own record and HUD give the same badges as a row from 3 to 10 with at most 5.
    EXPECT_EQ(Numbers(*view), (std::vector<int>{2, 4, 5, 7, 9}));
    World().Destroy(hud.GetNode());
    Step();
    // The record outlives the HUD, so a tracker left behind would point at a destroyed view.
    EXPECT_EQ(_record.MilestoneTracker, nullptr);
}

} // namespace
} // namespace tenfold::uitest
