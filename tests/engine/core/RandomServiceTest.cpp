#include "engine/core/RandomService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<uint64_t> Take(RandomGenerator& stream, int count = 32) {
    std::vector<uint64_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(stream.NextU64());
    }
    return draws;
}

// A stream's draws follow from the run seed and its name alone: not from which streams were made before
// it, nor from how much the others drew.
TEST(RandomServiceTest, AStreamIgnoresTheOtherStreams) {
    RandomService alone(42);
    const std::vector<uint64_t> expected = Take(alone.Stream("spawning"));

    RandomService busy(42);
    Take(busy.Stream("effects"), 500);
    Take(busy.Stream("shuffle"), 3);
    RandomGenerator& spawning = busy.Stream("spawning");
    Take(busy.Stream("a stream added later"), 100);

    EXPECT_EQ(Take(spawning), expected);
}

TEST(RandomServiceTest, NamesAndRunSeedsGiveUnrelatedStreams) {
    struct Case {
        uint64_t seed;
        std::string name;
    };
    const Case cases[] = {{1, "spawning"}, {1, "stacks"}, {1, "spawning2"},        {2, "spawning"},
                          {0, "spawning"}, {0, ""},       {UINT64_MAX, "spawning"}};
    std::vector<std::vector<uint64_t>> sequences;
    for (const Case& c : cases) {
        RandomService random(c.seed);
        sequences.push_back(Take(random.Stream(c.name)));
    }
    for (size_t i = 0; i < sequences.size(); ++i) {
        for (size_t j = i + 1; j < sequences.size(); ++j) {
            EXPECT_NE(sequences[i], sequences[j])
                << cases[i].seed << "/" << cases[i].name << " vs " << cases[j].seed << "/" << cases[j].name;
        }
    }
}

TEST(RandomServiceTest, AskingAgainGivesTheSameStream) {
    RandomService random(7);
    RandomGenerator& first = random.Stream("effects");
    random.Stream("spawning");
    EXPECT_EQ(&random.Stream("effects"), &first);
}

// The simulator replays each level from its own seed through Reseed: the streams users already hold
// start over exactly as a new service under that seed would give them.
TEST(RandomServiceTest, ReseedRestartsEveryHeldStream) {
    RandomService random(5);
    RandomGenerator& spawning = random.Stream("spawning");
    RandomGenerator& effects = random.Stream("effects");
    Take(spawning, 10);
    Take(effects, 3);

    random.Reseed(99);
    RandomService fresh(99);

    EXPECT_EQ(random.RunSeed(), 99u);
    EXPECT_EQ(Take(spawning), Take(fresh.Stream("spawning")));
    EXPECT_EQ(Take(effects), Take(fresh.Stream("effects")));
    EXPECT_EQ(Take(random.Stream("new")), Take(fresh.Stream("new")));
}

} // namespace
} // namespace engine
