// The simulator's runs: the same seed plays the same levels, a patient player's levels end the same at
// the coarse default step as at the game's own pace, and --check sees no fault in levels that play well.
#include "sim/SimRunner.h"
#include "sim/SimOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace tenfold::sim {
namespace {

constexpr int32_t LEVELS = 2;

std::vector<SimLevelResult> Play(SimOptions options) {
    options.Check = true;
    SimRunner runner(options);
    std::vector<SimLevelResult> results;
    for (int32_t level = options.StartLevel; level < options.StartLevel + LEVELS; ++level) {
        results.push_back(runner.PlayLevel(level));
    }
    EXPECT_EQ(runner.FirstFault(), "");
    return results;
}

// What decides a level, whatever the step it was played at.
void ExpectSameOutcome(const SimLevelResult& actual, const SimLevelResult& expected) {
    SCOPED_TRACE(::testing::Message() << "level " << expected.Level);
    EXPECT_EQ(actual.End, expected.End);
    EXPECT_EQ(actual.Moves, expected.Moves);
    EXPECT_EQ(actual.Revives, expected.Revives);
    EXPECT_EQ(actual.HighestNumber, expected.HighestNumber);
    EXPECT_EQ(actual.Score, expected.Score);
    EXPECT_EQ(actual.ReopenFrames.size(), expected.ReopenFrames.size());
}

TEST(SimRunnerTest, TheSameSeedPlaysTheSameLevelsFrameForFrame) {
    SimOptions options;
    options.Seed = 5;
    options.Policy = SimPolicyKind::Random;
    const std::vector<SimLevelResult> first = Play(options);
    const std::vector<SimLevelResult> second = Play(options);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ExpectSameOutcome(second[i], first[i]);
        EXPECT_EQ(second[i].Frames, first[i].Frames);
        EXPECT_EQ(second[i].ReopenFrames, first[i].ReopenFrames);
    }
    EXPECT_GT(first[0].Moves, 0);
}

TEST(SimRunnerTest, ACoarseStepEndsAPatientPlayersLevelsAsTheGamesOwnPaceDoes) {
    for (const SimPolicyKind policy : {SimPolicyKind::Greedy, SimPolicyKind::Random}) {
        SCOPED_TRACE(std::string(PolicyName(policy)));
        SimOptions options;
        options.Seed = 3;
        options.Policy = policy;
        options.FrameRate = SimOptions::GAME_FRAME_RATE;
        const std::vector<SimLevelResult> paced = Play(options);
        options.FrameRate = SimOptions::DEFAULT_FRAME_RATE;
        const std::vector<SimLevelResult> coarse = Play(options);
        ASSERT_EQ(coarse.size(), paced.size());
        for (size_t i = 0; i < paced.size(); ++i) {
            ExpectSameOutcome(coarse[i], paced[i]);
            // Far fewer frames, each standing for more game time.
            EXPECT_LT(coarse[i].Frames * 4, paced[i].Frames);
            EXPECT_DOUBLE_EQ(coarse[i].StepSeconds, 0.25);
        }
    }
}

} // namespace
} // namespace tenfold::sim
