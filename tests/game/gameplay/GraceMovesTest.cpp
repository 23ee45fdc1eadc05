/*
 * Replays short event sequences on the grace move counter and checks what is left at the end. A
 * case is a list of steps that Apply turns into calls on GraceMoves, in order. Those calls are
 * static, so the counter is shared, and each case makes its own GameContext to start from 0.
 */
#include "game/gameplay/GraceMoves.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GameStateInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tenfold {
namespace {

enum class Event { Init, Merged, NumberUpgraded, PowerUpUsed, UserRevived, Set };

struct Step {
    Event event;
    // Read for Set only; the other events ignore it.
    int32_t amount = 0;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    int32_t count;
};

void Apply(const Step& step, GameStateInfo& info) {
    switch (step.event) {
    case Event::Init:
        GraceMoves::Init(&info);
        break;
    case Event::Merged:
        GraceMoves::Merged();
        break;
    case Event::NumberUpgraded:
        GraceMoves::NumberUpgraded();
        break;
    case Event::PowerUpUsed:
        GraceMoves::PowerUpUsed();
        break;
    case Event::UserRevived:
        GraceMoves::UserRevived();
        break;
    case Event::Set:
        GraceMoves::Set(step.amount);
        break;
    }
}

TEST(GraceMoves, EventsSetTheCounterAndMovesUseItUp) {
    constexpr Step M{Event::Merged};
    // A revive sets 7, a booster or a new number sets 4, and a merge takes 1 off. Revive, merge,
    // new number thus runs 7, 6, 4 and not 10. Eight merges after a revive stop at 0.
    const Case cases[] = {
        {"nothing at the start of a run", {}, 0},
        {"a move without grace stays at 0", {{M}}, 0},
        {"booster", {{Event::PowerUpUsed}}, 4},
        {"new number", {{Event::NumberUpgraded}}, 4},
        {"revive", {{Event::UserRevived}}, 7},
        {"revive then one move", {{Event::UserRevived}, M}, 6},
        {"revive used up and one move more", {{Event::UserRevived}, M, M, M, M, M, M, M, M}, 0},
        {"a later event replaces, never adds", {{Event::UserRevived}, M, {Event::NumberUpgraded}}, 4},
        {"a shorter grace replaces a longer one", {{Event::UserRevived}, {Event::PowerUpUsed}}, 4},
        {"set", {{Event::Set, 2}, M}, 1},
        {"a negative set is inactive and moves leave it", {{Event::Set, -3}, M}, -3},
        {"level start clears", {{Event::UserRevived}, {Event::Init}}, 0},
    };
    // Declared before the contexts, so it outlives each run whose Init step gets its address.
    GameStateInfo info;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a run of its own.
        const GameContext run;
        for (const Step& step : c.steps) {
            Apply(step, info);
        }
        EXPECT_EQ(GraceMoves::Count(), c.count);
        // Active means above zero, not merely different from zero: -3 is inactive.
        EXPECT_EQ(GraceMoves::IsActive(), c.count > 0);
    }
}

} // namespace
} // namespace tenfold
