// The run's context: each run sees its own state, and the context that was current before comes back.
#include "game/core/GameContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace tenfold {
namespace {

struct Counter {
    int Value = 0;
};

// Notes its own destruction, to see a run's state go with its context.
struct Watched {
    bool* Destroyed = nullptr;
    ~Watched() {
        if (Destroyed != nullptr) {
            *Destroyed = true;
        }
    }
};

TEST(GameContext, EachRunHasItsOwnStateAndTheOuterOneComesBack) {
    GameContext& outer = GameContext::Current(); // the test's own
    outer.Get<Counter>().Value = 5;
    {
        const GameContext inner;
        EXPECT_EQ(&GameContext::Current(), &inner);
        EXPECT_EQ(GameContext::Current().Get<Counter>().Value, 0) << "a new run starts from nothing";
        GameContext::Current().Get<Counter>().Value = 9;
    }
    EXPECT_EQ(&GameContext::Current(), &outer);
    EXPECT_EQ(GameContext::Current().Get<Counter>().Value, 5);
}

TEST(GameContext, StateIsMadeOnceAndGoesWithItsContext) {
    bool destroyed = false;
    {
        const GameContext run;
        Watched& first = GameContext::Current().Get<Watched>();
        first.Destroyed = &destroyed;
        EXPECT_EQ(&GameContext::Current().Get<Watched>(), &first);
    }
    EXPECT_TRUE(destroyed);
}

TEST(GameContext, AReplacedContextDroppedLateLeavesTheChainSound) {
    GameContext& outer = GameContext::Current();
    auto first = std::make_unique<GameContext>();
    auto second = std::make_unique<GameContext>(); // replaces first before first goes, as a restart may
    first.reset();
    EXPECT_EQ(&GameContext::Current(), second.get());
    second.reset();
    EXPECT_EQ(&GameContext::Current(), &outer);
}

} // namespace
} // namespace tenfold
