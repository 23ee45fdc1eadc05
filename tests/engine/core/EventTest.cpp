/*
 * Checks that an event calls its handlers in the order they were added, and that handlers may
 * change or invoke the event while it runs. Handlers append a name to a list of calls, so one
 * comparison covers which of them ran, how often and in what order. The tokens returned by Add
 * pick out single handlers for Remove.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Calls = std::vector<std::string>;

TEST(EventTest, InvokeCallsHandlersInAddOrderWithTheArguments) {
    Event<int, const std::string&> event;
    Calls calls;
    event.Add([&calls](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Add([&calls](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Add([&calls](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });

    event.Invoke(7, "x");

    EXPECT_EQ(calls, (Calls{"a7x", "b7x", "c7x"}));
}

TEST(EventTest, RemoveByTokenTakesOutOnlyThatHandler) {
    Event<> event;
    Calls calls;
    // Added twice on purpose: the two handlers behave alike, so only their tokens can tell them
    // apart.
    const auto same = [&calls] { calls.push_back("same"); };
    const EventToken first = event.Add(same);
    const EventToken second = event.Add(same);
    event.Add([&calls] { calls.push_back("other"); });

    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    // Token 0 matches no handler, so a zero-initialised token removes nothing.
    EXPECT_FALSE(event.Remove(0));
    EXPECT_NE(first, second);
    event.Invoke();

    EXPECT_EQ(calls, (Calls{"same", "other"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, EmptyOrClearedEventInvokesNothing) {
    Event<> event;
    event.Invoke();
    int calls = 0;
    event.Add([&calls] { ++calls; });
    event.Clear();

    event.Invoke();

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(event.Count(), 0u);
}

// Each case changes the handler list from inside the second of three handlers; the current invocation goes
// over the list it started with, the next one over the changed list.
TEST(EventTest, ChangesDuringInvokeApplyFromTheNextInvocation) {
    enum class Change { AddOne, RemoveLater, RemoveEarlier, RemoveSelf, ClearAll };
    struct Case {
        const char* name;
        Change change;
        // The calls of the second invocation alone; the list is cleared after the first.
        Calls secondInvoke;
    };
    const Case cases[] = {
        {"add", Change::AddOne, {"a", "b", "c", "added"}},
        {"remove a later one", Change::RemoveLater, {"a", "b"}},
        {"remove an earlier one", Change::RemoveEarlier, {"b", "c"}},
        {"remove itself", Change::RemoveSelf, {"a", "c"}},
        {"clear", Change::ClearAll, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        Calls calls;
        // Declared before the lambda that uses them and filled by the Add calls further down. The
        // lambda captures by reference, so it sees the final tokens when it runs.
        EventToken tokens[3] = {};
        bool changed = false;
        const auto changeOnce = [&] {
            calls.push_back("b");
            // The change is made once, so the second invocation only shows its result.
            if (changed) {
                return;
            }
            changed = true;
            switch (c.change) {
            case Change::AddOne:
                event.Add([&calls] { calls.push_back("added"); });
                return;
            case Change::RemoveLater:
                event.Remove(tokens[2]);
                return;
            case Change::RemoveEarlier:
                event.Remove(tokens[0]);
                return;
            case Change::RemoveSelf:
                // Takes out the handler whose body is running at this moment.
                event.Remove(tokens[1]);
                return;
            case Change::ClearAll:
                event.Clear();
                return;
            }
        };
        tokens[0] = event.Add([&calls] { calls.push_back("a"); });
        tokens[1] = event.Add(changeOnce);
        tokens[2] = event.Add([&calls] { calls.push_back("c"); });

        event.Invoke();
        // The same in every case: a handler removed or cleared during the pass still gets its
        // call, and an added one has to wait.
        EXPECT_EQ(calls, (Calls{"a", "b", "c"}));
        calls.clear();
        event.Invoke();
        EXPECT_EQ(calls, c.secondInvoke);
    }
}

TEST(EventTest, HandlerMayInvokeTheEventAgain) {
    Event<int> event;
    Calls calls;
    event.Add([&](int depth) {
        calls.push_back("outer" + std::to_string(depth));
        // Ends the recursion after one level. Invoke(0) records outer0, then the nested pass runs
        // whole, giving outer1 and inner1, before the first pass goes on to inner0.
        if (depth == 0) {
            event.Invoke(1);
        }
    });
    event.Add([&](int depth) { calls.push_back("inner" + std::to_string(depth)); });

    event.Invoke(0);

    EXPECT_EQ(calls, (Calls{"outer0", "outer1", "inner1", "inner0"}));
}

} // namespace
} // namespace engine
