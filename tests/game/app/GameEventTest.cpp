/*
 * Checks how an event keeps its handlers and calls them. Adding hands back a token, removal takes
 * that token, and raising the event runs the remaining handlers in the order they were added. The
 * handlers push numbers into a local vector, so the call order is compared as a whole.
 */
#include "game/app/GameEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace tenfold {
namespace {

TEST(GameEventTest, HandlersRunInOrderAddedUntilRemoved) {
    GameEvent event;
    std::vector<int> calls;
    event.Add([&calls] { calls.push_back(1); });
    const engine::EventToken second = event.Add([&calls] { calls.push_back(2); });
    event.Add([&calls] { calls.push_back(3); });

    event.Invoke();
    EXPECT_TRUE(event.Remove(second));
    EXPECT_FALSE(event.Remove(second));
    event.Invoke();

    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
}

TEST(GameEventTest, InvokeWithoutHandlersAndEmptyHandlerDoNothing) {
    GameEvent event;
    event.Invoke();

    // An empty function is refused with token 0 and not stored; calling an empty std::function
    // would throw std::bad_function_call.
    EXPECT_EQ(event.Add({}), 0u);
    EXPECT_EQ(event.Handler.Count(), 0u);
    EXPECT_NO_THROW(event.Invoke());
}

// A listener that unsubscribes while the event is raised must not make the others miss this call.
TEST(GameEventTest, HandlerRemovingItselfDuringInvokeLeavesTheRestOfThisCall) {
    GameEvent event;
    std::vector<int> calls;
    engine::EventToken once = 0;
    once = event.Add([&] {
        calls.push_back(1);
        event.Remove(once);
    });
    event.Add([&calls] { calls.push_back(2); });

    event.Invoke();
    event.Invoke();

    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

} // namespace
} // namespace tenfold
