/*
 * Runs each booster's routine on a real board and checks, frame by frame, when blocks hide, when
 * cells empty and which sounds are asked for. A routine acts up to its first wait as soon as it is
 * started, and the tests then step the world until it ends. Propellers and the hammer hide their
 * targets and clear the cells, a swap exchanges two cells, and the piggy bank fills one block and
 * upgrades it. Grid, configs and recorded sounds are shared through the fixture, so expected times
 * are worked out from the same config values the routines use.
 */
#include "game/presentation/boosters/BoostersProduction.h"

#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "game/board/GridCoordinates.h"
#include "game/config/ProductionConfig.h"
#include "game/presentation/boosters/BoosterAnimationConfig.h"
#include "game/presentation/boosters/BoosterTemplates.h"
#include "game/presentation/boosters/BoostersPropeller.h"
#include "game/presentation/boosters/HammerAnimation.h"
#include "game/presentation/boosters/ProductionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tenfold {
namespace {

using prodtest::FramesFor;

class BoostersProductionTest : public prodtest::BoardFixture {
protected:
    // The base goes first because it binds the world and fills the grid and colours used here.
    // Templates must be registered before the propeller is loaded, since the load finds it by
    // name.
    void SetUp() override {
        BoardFixture::SetUp();
        BoosterTemplates::Register(&boosterConfig, &sounds);
        boosters = &boostersNode.AddComponent<BoostersProduction>();
        boosters->BoostersPropeller = engine::Resources::Load(BoosterTemplates::PROPELLER_NAME);
        boosters->Grid = &grid;
        boosters->GameplaySounds = &sounds;
        boosters->BlockColorConfig = &colors;
        // One frame passes before the test body, so frame counts in the tests start after the
        // component's first frame.
        runner.Step();
    }

    void TearDown() override {
        // The registry outlives this fixture: leave templates that point at nothing of ours.
        BoosterTemplates::Register(nullptr, nullptr);
        BoardFixture::TearDown();
    }

    // The routine runs to its first wait inside this call. That is why tests can check first
    // effects without stepping, and why a routine with nothing to do is no longer running on
    // return.
    engine::RoutineId Start(engine::Routine routine) { return boosters->StartRoutine(std::move(routine)); }

    // Finds propellers by searching below the boosters node, so it counts those parented there.
    std::vector<BoostersPropeller*> Propellers() {
        std::vector<BoostersPropeller*> propellers;
        boostersNode.GetComponentsInChildren(propellers);
        return propellers;
    }

    // Asks the grid and not the block: a hidden block still holds its cell until the grid lets go
    // of it.
    bool IsEmpty(GridIndex cell) const { return grid.GetBlockAtIndex(cell.Row, cell.Column) == nullptr; }

    BoosterAnimationConfig boosterConfig = MakeBoosterAnimationConfig();
    engine::Node& boostersNode = world.CreateNode("Boosters");
    BoostersProduction* boosters = nullptr;
    const engine::Vec3 scorePosition{0.f, 6.f, 0.f};
};

// --- propeller ------------------------------------------------------------------------------------------

TEST_F(BoostersProductionTest, PropellersFlyAtOnceAndTheMergeWaitsForTheLongestFlight) {
    std::vector<Block*> targets = {&Place(0, 2, 0), &Place(0, 0, 0), &Place(3, 4, 1), &Place(1, 1, 0)};
    // It has the same number as three of the targets and sits among them, so it shows that only
    // the listed blocks are cleared.
    Block& bystander = Place(2, 2, 0);
    const engine::RoutineId id = Start(boosters->BoosterMerged(targets, scorePosition, 30));
    const std::vector<BoostersPropeller*> flying = Propellers();
    ASSERT_EQ(flying.size(), targets.size()) << "one propeller per target, all at once";
    for (const BoostersPropeller* propeller : flying) {
        EXPECT_EQ(propeller->GetNode().LocalScale, engine::Vec3::One() * 0.7f);
        EXPECT_TRUE(propeller->IsFlying());
    }
    // Every propeller takes off from the template's start; the flight ends SpawnDuration + d / Speed +
    // 0.05 s later.
    const engine::Vec3 start = flying.front()->GetNode().WorldPosition();
    float longest = 0.f;
    for (const Block* target : targets) {
        engine::Vec3 end = target->GetNode().WorldPosition();
        // Flights are measured in the plane of the start point. Without this the depth gap between
        // block and propeller would lengthen the expected time.
        end.z = start.z;
        const float travel = engine::Vec3::Distance(start, end) / boosterConfig.Speed;
        // The merge lasts as long as its slowest flight, so the maximum is taken and not the sum.
        longest = std::max(longest, boosterConfig.SpawnDuration + travel + 0.05f);
    }

    std::vector<int> hiddenAt(targets.size(), 0);
    int frames = 0;
    while (boosters->IsRoutineRunning(id)) {
        runner.Step();
        ++frames;
        for (size_t i = 0; i < targets.size(); ++i) {
            // Records the first frame on which each target is hidden; 0 means not yet, which works
            // because frames count from 1.
            if (hiddenAt[i] == 0 && !targets[i]->GetNode().ActiveSelf()) {
                hiddenAt[i] = frames;
            }
        }
        // The step that ends the routine also empties the cells, so the check is skipped on that
        // last frame.
        if (boosters->IsRoutineRunning(id)) {
            EXPECT_FALSE(IsEmpty(targets[0]->GetGridIndex())) << "cells empty only at the end";
        }
    }
    EXPECT_EQ(frames, FramesFor(longest));
    // The nearest target (0, 2) goes first, the far corner (3, 4) last, each when its propeller arrives.
    EXPECT_LT(hiddenAt[0], hiddenAt[2]);
    // No target may still be visible when the routine ends, as its cell is emptied at that point.
    EXPECT_LE(*std::max_element(hiddenAt.begin(), hiddenAt.end()), frames);
    for (Block* target : targets) {
        EXPECT_TRUE(IsEmpty(target->GetGridIndex()));
    }
    EXPECT_FALSE(IsEmpty(bystander.GetGridIndex()));
    runner.Step();
    EXPECT_TRUE(Propellers().empty()) << "propellers are destroyed at the end";
    // The move sound is asked for once for the whole group, the reached sound once per arriving
    // propeller.
    EXPECT_EQ(std::count(sounds.Played.begin(), sounds.Played.end(), "propeller move"), 1);
    EXPECT_EQ(std::count(sounds.Played.begin(), sounds.Played.end(), "propeller reached"), 4);
}

TEST_F(BoostersProductionTest, NoTargetsNoPropellers) {
    // With no targets the routine ends inside Start, before any frame, and leaves neither a
    // propeller nor a sound.
    const engine::RoutineId id = Start(boosters->BoosterMerged({}, scorePosition, 30));
    EXPECT_FALSE(boosters->IsRoutineRunning(id));
    EXPECT_TRUE(Propellers().empty());
    EXPECT_TRUE(sounds.Played.empty());
}

// --- hammer ---------------------------------------------------------------------------------------------

TEST_F(BoostersProductionTest, HammerStrikesTheFirstTargetThenClearsEveryTarget) {
    Block& first = Place(1, 2, 0);
    Block& second = Place(2, 3, 0);
    const engine::RoutineId id = Start(boosters->HammerMerged({&first, &second}, scorePosition, 10));
    HammerAnimation* hammer = HammerAnimation::Current();
    ASSERT_NE(hammer, nullptr);
    EXPECT_STREQ(hammer->PlayingState(), HammerAnimation::SHOOT_STATE);
    // Both blocks are cleared, but the hammer flies to the first in the list, so the order of
    // targets matters.
    EXPECT_EQ(hammer->Destination, first.GetNode().WorldPosition());
    // The hammer is destroyed later in this test, and a raw pointer could not tell that. The weak
    // reference can be asked after it has gone.
    const engine::WeakRef<HammerAnimation> hammerRef(hammer);
    const float swingStart = hammer->Animator->LocalRotation;

    int frames = 0;
    bool swung = false;
    // The checks come before the step, so they describe each frame up to the strike but not the
    // striking frame itself, on which the blocks vanish and the camera shakes.
    while (boosters->IsRoutineRunning(id)) {
        EXPECT_FALSE(cameraShakes->IsShaking()) << "no shake before the strike";
        EXPECT_TRUE(first.GetNode().ActiveSelf());
        runner.Step();
        ++frames;
        // Remembers whether the rotation differed on any frame, as the swing may be back at its
        // starting angle by the end.
        swung = swung || hammer->Animator->LocalRotation != swingStart;
    }
    EXPECT_EQ(frames, FramesFor(HammerAnimation::STRIKE_WAIT));
    EXPECT_TRUE(swung);
    EXPECT_TRUE(cameraShakes->IsShaking());
    for (const Block* block : {&first, &second}) {
        EXPECT_FALSE(block->GetNode().ActiveSelf());
        EXPECT_TRUE(IsEmpty(block->GetGridIndex()));
    }
    EXPECT_EQ(sounds.Played, (std::vector<std::string>{"pop up", "affirmation"}));

    // The hammer comes to rest left of its target, then is gone half a second after the strike.
    runner.Steps(FramesFor(HammerAnimation::MOVE_DURATION) - frames);
    ASSERT_TRUE(hammerRef.IsAlive());
    const engine::Vec3 rest = hammer->GetNode().WorldPosition();
    EXPECT_NEAR(rest.x, first.GetNode().WorldPosition().x - boosterConfig.HammerOffsetX, 1e-4);
    EXPECT_NEAR(rest.y, first.GetNode().WorldPosition().y, 1e-4);
    runner.RunFor(0.2); // past the strike + 0.5 s
    EXPECT_FALSE(hammerRef.IsAlive());
}

TEST_F(BoostersProductionTest, EachStrikeLoadsAFreshHammer) {
    Block& first = Place(0, 0, 0);
    Block& second = Place(0, 1, 0);
    Start(boosters->HammerMerged({&first}, scorePosition, 10));
    const engine::WeakRef<HammerAnimation> one(HammerAnimation::Current());
    // Goes just past the strike but stays within the half second in which the old hammer lingers,
    // so the second strike starts while the first is still on its way out.
    runner.RunFor(HammerAnimation::STRIKE_WAIT + 0.05);
    Start(boosters->HammerMerged({&second}, scorePosition, 10));
    ASSERT_NE(HammerAnimation::Current(), nullptr);
    EXPECT_FALSE(one.Is(HammerAnimation::Current())) << "the struck hammer is on its way out";
    EXPECT_EQ(HammerAnimation::Current()->Destination, second.GetNode().WorldPosition());
}

TEST_F(BoostersProductionTest, HammerWithoutItsArtStillClearsTheTargets) {
    // Registering under the hammer's own name replaces its template for this test.
    engine::Resources::Register({HammerAnimation::RESOURCE_NAME, nullptr}); // no hammer component
    std::vector<std::string> errors;
    // The sink holds a reference to the local list, so the earlier sink has to be put back before
    // the test returns. That can happen right after Start, since the whole routine runs inside it.
    const engine::Log::Sink previous =
        engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
    Block& target = Place(2, 2, 0);
    const engine::RoutineId id = Start(boosters->HammerMerged({&target}, scorePosition, 10));
    engine::Log::SetSink(previous);
    EXPECT_FALSE(boosters->IsRoutineRunning(id));
    EXPECT_TRUE(IsEmpty({2, 2}));
    // Exactly one error is expected, and the target's cell is cleared in spite of it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PowerupHammer"), std::string::npos);
}

// --- swap -----------------------------------------------------------------------------------------------

TEST_F(BoostersProductionTest, SwapExchangesCellsAndEndsWhenTheSecondBlockArrives) {
    mergeConfig.SwapSpeed = 6.f;
    Block& a = Place(0, 0, 1);
    Block& b = Place(2, 3, 2);
    // Taken before the routine starts, because the blocks' positions change once they move.
    const float distance = engine::Vec3::Distance(a.GetPosition(), b.GetPosition());

    const engine::RoutineId id = Start(boosters->SwapUsed({&a, &b}));
    // The grid holds the new arrangement before any frame has passed, while the blocks still have
    // to travel. Code that reads the grid during a swap sees the result and not the start.
    EXPECT_EQ(grid.GetBlockAtIndex(0, 0), &b);
    EXPECT_EQ(grid.GetBlockAtIndex(2, 3), &a);
    // A tween moves from the frame it is made in; the routine resumes in the frame after it ends.
    EXPECT_EQ(FramesUntilDone(*boosters, id), FramesFor(distance / mergeConfig.SwapSpeed) + 1);
    EXPECT_EQ(a.GetGridIndex(), (GridIndex{2, 3}));
    EXPECT_EQ(b.GetGridIndex(), (GridIndex{0, 0}));
    EXPECT_EQ(b.GetPosition(), GridCoordinates::GetGridPosition(0, 0));
    EXPECT_EQ(a.GetPosition(), GridCoordinates::GetGridPosition(2, 3));
}

TEST_F(BoostersProductionTest, SwapNeedsTwoBlocks) {
    Block& a = Place(1, 1, 1);
    // A single block ends the routine at once and keeps its cell.
    const engine::RoutineId id = Start(boosters->SwapUsed({&a}));
    EXPECT_FALSE(boosters->IsRoutineRunning(id));
    EXPECT_EQ(grid.GetBlockAtIndex(1, 1), &a);
}

// --- piggy bank -----------------------------------------------------------------------------------------

TEST_F(BoostersProductionTest, PiggyBankFillsTheFirstBlockOneUnitAtATimeThenUpgradesIt) {
    // The last argument is the stack count, so this block starts at 4 and the other at 1. Filling
    // still goes on to 10, so the number of units added does not depend on the other block's
    // stack.
    Block& piggy = Place(1, 1, 2, 4);
    Block& other = Place(1, 2, 2);
    std::vector<std::pair<int, int>> stackChanges; // frame, count
    int lastCount = 0;
    int upgradedAt = 0;
    const engine::RoutineId id = Start(boosters->PiggyBankMerge({&piggy, &other}, scorePosition, 10));
    EXPECT_EQ(piggy.StackCount(), 5) << "the first unit goes on at once";
    lastCount = piggy.StackCount();
    int frames = 0;
    while (boosters->IsRoutineRunning(id)) {
        runner.Step();
        ++frames;
        // Only increases are noted, because the upgrade drops the count back to 1 and would
        // otherwise add an entry.
        if (piggy.StackCount() > lastCount) {
            stackChanges.emplace_back(frames, piggy.StackCount());
        }
        lastCount = piggy.StackCount();
        if (upgradedAt == 0 && piggy.ColorIndex() == 3) {
            upgradedAt = frames;
        }
    }
    // One unit every 0.06 s (4 frames) up to the merge threshold, never past it.
    EXPECT_EQ(stackChanges, (std::vector<std::pair<int, int>>{{4, 6}, {8, 7}, {12, 8}, {16, 9}, {20, 10}}));
    // Six waits of 4 frames make 24: five end with a new unit and one more follows the tenth. A
    // second adds 60, so the upgrade comes at frame 84 or later.
    EXPECT_GE(upgradedAt, 24 + FramesFor(1.0)) << "a second's pause before the upgrade";
    EXPECT_EQ(piggy.ColorIndex(), 3);
    // The upgrade moves the block from number 2 to 3 and starts its stack afresh with one unit.
    EXPECT_EQ(piggy.StackCount(), 1);
    EXPECT_EQ(piggy.StyleInfo().BlockColor, colors.GetStyleForIndex(3).BlockColor);
    EXPECT_FALSE(IsEmpty({1, 1})) << "the filled block keeps its cell";
    EXPECT_TRUE(IsEmpty({1, 2}));
    EXPECT_EQ(sounds.Played, (std::vector<std::string>{"pop up", "affirmation"}));
}

} // namespace
} // namespace tenfold
