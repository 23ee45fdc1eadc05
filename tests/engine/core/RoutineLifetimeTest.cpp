/*
 * Stops routines in several ways, from outside and from their own bodies, and checks that their
 * frames are destroyed and nothing in them runs past the next suspension. The coroutines keep
 * counters in their frames and write to a journal, so each test steps the world and then reads the
 * destroyed count, the journal and the counts of the scheduler and host. A StopOrder says how to
 * stop and on which host, and a test body, a routine or a destructor can carry it out. Routines
 * hold a pointer to the order, so its id can be filled in after the routine has been created.
 */
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHost.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

using coretest::ErrorCapture;
using coretest::FrameSentinel;
using coretest::Journal;

// Every routine here keeps a sentinel in its frame: a stopped routine must have its frame destroyed (no leak)
// and must never run again (no dangling resume; ASan watches the frames).

Routine WaitingChild(int* destroyed, Journal* journal) {
    FrameSentinel sentinel(destroyed);
    co_await Wait(0.5);
    journal->push_back("child resumed");
}

// With nested set, two frames are alive during the wait, each with its own sentinel, so stopping
// the outer routine has to raise the count by 2 rather than 1. Both branches wait 0.5 seconds,
// which is 30 frames.
Routine Waiting(int* destroyed, Journal* journal, bool nested) {
    FrameSentinel sentinel(destroyed);
    if (nested) {
        co_await WaitingChild(destroyed, journal);
    } else {
        co_await Wait(0.5);
    }
    journal->push_back("resumed");
}

enum class StopHow { StopRoutine, StopAll, DestroyHost };

const char* Name(StopHow how) {
    switch (how) {
    case StopHow::StopRoutine:
        return "StopRoutine";
    case StopHow::StopAll:
        return "StopAllRoutines";
    case StopHow::DestroyHost:
        return "destroy the host";
    }
    return "";
}

// What a routine is told to do to a host (its own or another) from inside.
struct StopOrder {
    StopHow how = StopHow::StopRoutine;
    // Points to the owning pointer, not to the host, so that DestroyHost can empty the owner and
    // later code can see that the host is gone.
    std::unique_ptr<RoutineHost>* host = nullptr;
    // Read only by StopRoutine. It is 0 until the caller stores what StartRoutine returned, and 0
    // is also what a refused start returns.
    RoutineId id = 0;

    // The host must still exist for StopRoutine and StopAll, which dereference the owner
    // unchecked. DestroyHost also accepts an owner that is already empty.
    void Carry() const {
        switch (how) {
        case StopHow::StopRoutine:
            (*host)->StopRoutine(id);
            return;
        case StopHow::StopAll:
            (*host)->StopAllRoutines();
            return;
        case StopHow::DestroyHost:
            // The owner is set to null before the host's destructor runs, so a frame destroyed on
            // the way sees an empty owner.
            host->reset();
            return;
        }
    }
};

// The order stops the parent that is awaiting this child, while the child itself is running. The
// child may finish its current stretch, so the first note is expected, but the await must be the
// last thing it reaches.
Routine StopFromChild(const StopOrder* order, Journal* journal) {
    order->Carry();
    journal->push_back("child goes on after the stop");
    co_await NextFrame();
    journal->push_back("child resumed after the stop");
}

// Without waitFirst the order is carried out inside StartRoutine, before the caller has an id. The
// child of the fromChild path has no sentinel, so one destroyed frame is counted on either path.
Routine StopFromInside(const StopOrder* order, int* destroyed, Journal* journal, bool waitFirst,
                       bool fromChild) {
    FrameSentinel sentinel(destroyed);
    if (waitFirst) {
        co_await NextFrame();
    }
    if (fromChild) {
        co_await StopFromChild(order, journal);
    } else {
        order->Carry();
        journal->push_back("goes on after the stop");
        co_await NextFrame();
    }
    journal->push_back("resumed after the stop");
}

Routine WaitThenStop(const StopOrder* order, Journal* journal) {
    co_await Wait(0.5);
    journal->push_back("stopper");
    order->Carry();
}

class RoutineLifetimeTest : public ::testing::Test {
protected:
    // The world is declared first and so destroyed last, after the host that holds its scheduler.
    // The host sits behind a pointer because the tests destroy and replace it.
    World _world;
    HeadlessRunner _runner{_world};
    std::unique_ptr<RoutineHost> _host = std::make_unique<RoutineHost>(&_world.GetScheduler());

    void ExpectNothingLeft() {
        EXPECT_EQ(_world.GetScheduler().RunningCount(), 0u);
        EXPECT_EQ(_world.GetScheduler().WaitingCount(), 0u);
        // An order that destroyed the host leaves this pointer null, and then the scheduler's
        // counts alone are checked.
        if (_host) {
            EXPECT_EQ(_host->RunningRoutineCount(), 0u);
        }
    }
};

TEST_F(RoutineLifetimeTest, StoppingAWaitingRoutineDestroysItsFramesAndItNeverResumes) {
    for (const StopHow how : {StopHow::StopRoutine, StopHow::StopAll, StopHow::DestroyHost}) {
        for (const bool nested : {false, true}) {
            SCOPED_TRACE(std::string(Name(how)) + (nested ? ", waiting in a child" : ""));
            _host = std::make_unique<RoutineHost>(&_world.GetScheduler());
            int destroyed = 0;
            Journal journal;
            const RoutineId id = _host->StartRoutine(Waiting(&destroyed, &journal, nested));
            // Ten frames are well short of the 30 the wait takes, so the routine is still
            // suspended when it is stopped. The 60 frames afterwards go past its due time and
            // would expose a late resume.
            _runner.Steps(10);

            const StopOrder order{how, &_host, id};
            order.Carry();
            _runner.Steps(60);

            EXPECT_EQ(destroyed, nested ? 2 : 1);
            EXPECT_TRUE(journal.empty());
            ExpectNothingLeft();
        }
    }
}

TEST_F(RoutineLifetimeTest, RoutineThatStopsItsOwnHostEndsAtItsNextSuspension) {
    struct Case {
        StopHow how;
        bool waitFirst; // false: the stop comes while StartRoutine is still running it
    };
    // StopRoutine is paired only with waitFirst, because a stop at once would run while order.id
    // is still 0 and would match nothing.
    const Case cases[] = {{StopHow::StopRoutine, true},
                          {StopHow::StopAll, true},
                          {StopHow::DestroyHost, true},
                          {StopHow::StopAll, false},
                          {StopHow::DestroyHost, false}};
    for (const Case& c : cases) {
        for (const bool fromChild : {false, true}) {
            SCOPED_TRACE(std::string(Name(c.how)) + (c.waitFirst ? "" : ", at once") +
                         (fromChild ? ", from a child" : ""));
            ErrorCapture errors;
            _host = std::make_unique<RoutineHost>(&_world.GetScheduler());
            int destroyed = 0;
            Journal journal;
            StopOrder order{c.how, &_host, 0};
            // The id is stored once StartRoutine returns; a routine that waits first reads it a
            // frame later. In the at-once cases the order is carried out while this call is still
            // on the stack, and with DestroyHost the host is gone before it returns.
            order.id =
                _host->StartRoutine(StopFromInside(&order, &destroyed, &journal, c.waitFirst, fromChild));

            _runner.Steps(10);

            const std::string goesOn = fromChild ? "child goes on after the stop" : "goes on after the stop";
            EXPECT_EQ(journal, (Journal{goesOn}));
            EXPECT_EQ(destroyed, 1);
            // The message is built only when the check fails, so front() is never called on an
            // empty list.
            EXPECT_TRUE(errors.Errors().empty()) << errors.Errors().front();
            ExpectNothingLeft();
        }
    }
}

TEST_F(RoutineLifetimeTest, StoppingARoutineWhoseResumeIsDueInTheSameFrameKeepsItFromResuming) {
    struct Case {
        const char* name;
        StopHow how;
        bool sameHost;
        bool nested;
    };
    const Case cases[] = {
        {"by id, same host", StopHow::StopRoutine, true, false},
        {"by id, other host", StopHow::StopRoutine, false, false},
        {"by id, waiting in a child", StopHow::StopRoutine, false, true},
        {"stop all on the shared host", StopHow::StopAll, true, false},
        {"stop all on the other host", StopHow::StopAll, false, true},
        {"destroy the other host", StopHow::DestroyHost, false, false},
        {"destroy the shared host", StopHow::DestroyHost, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _host = std::make_unique<RoutineHost>(&_world.GetScheduler());
        auto other = std::make_unique<RoutineHost>(&_world.GetScheduler());
        // A reference to the owner itself, so destroying through the order empties _host or other
        // and not a copy.
        std::unique_ptr<RoutineHost>& victimHost = c.sameHost ? _host : other;
        int destroyed = 0;
        Journal journal;
        StopOrder order{c.how, &victimHost, 0};
        // Both are due in frame 30; the stopper started waiting first, so it resumes first.
        _host->StartRoutine(WaitThenStop(&order, &journal));
        // The stopper is already waiting but reads the id only in frame 30, so storing it now is
        // early enough.
        order.id = victimHost->StartRoutine(Waiting(&destroyed, &journal, c.nested));
        // The last of these steps is frame 30, where both waits end. The stopper has to remove the
        // victim after the victim's time has come but before its turn.
        _runner.Steps(30);
        EXPECT_EQ(journal, (Journal{"stopper"}));
        _runner.Steps(60);

        EXPECT_EQ(journal, (Journal{"stopper"}));
        EXPECT_EQ(destroyed, c.nested ? 2 : 1);
        // Does nothing where the order has already destroyed this host.
        other.reset();
        ExpectNothingLeft();
    }
}

TEST_F(RoutineLifetimeTest, StoppingUnknownOrFinishedRoutinesDoesNothing) {
    int destroyed = 0;
    Journal journal;
    const RoutineId kept = _host->StartRoutine(Waiting(&destroyed, &journal, false));
    _host->StopRoutine(0);
    _host->StopRoutine(kept + 1000);

    _runner.RunFor(0.5);
    // The id was valid but its routine has ended by now, so neither this call nor the next may
    // touch the frame again.
    _host->StopRoutine(kept);
    _host->StopAllRoutines();

    EXPECT_EQ(journal, (Journal{"resumed"}));
    EXPECT_EQ(destroyed, 1);
    ExpectNothingLeft();
}

// Holds the order to stop another routine when its frame is destroyed, as a scope guard would.
class StopOnExit {
public:
    explicit StopOnExit(const StopOrder* order) : _order(order) {}
    // A copy would carry out the order a second time when it was destroyed.
    StopOnExit(const StopOnExit&) = delete;
    StopOnExit& operator=(const StopOnExit&) = delete;
    ~StopOnExit() {
        // The other host may already be gone, and Carry would dereference the empty owner.
        if (*_order->host) {
            _order->Carry();
        }
    }

private:
    const StopOrder* _order;
};

Routine WaitGuarded(const StopOrder* onExit, int* destroyed) {
    FrameSentinel sentinel(destroyed);
    // Declared after the sentinel, so it is destroyed first: the other routine is stopped while
    // this frame is still being taken down. The 10 second wait does not end within these tests, so
    // the guard runs only because of a stop.
    const StopOnExit guard(onExit);
    co_await Wait(10.0);
}

TEST_F(RoutineLifetimeTest, FrameThatStopsAnotherRoutineAsItIsDestroyedLeavesNothingDangling) {
    for (const StopHow how : {StopHow::StopRoutine, StopHow::StopAll}) {
        SCOPED_TRACE(Name(how));
        int destroyed = 0;
        _host = std::make_unique<RoutineHost>(&_world.GetScheduler());
        auto other = std::make_unique<RoutineHost>(&_world.GetScheduler());
        StopOrder stopOther{how, &other, 0};
        StopOrder stopFirst{how, &_host, 0};
        stopFirst.id = _host->StartRoutine(WaitGuarded(&stopOther, &destroyed));
        stopOther.id = other->StartRoutine(WaitGuarded(&stopFirst, &destroyed));

        // Destroying the first frame stops the second routine, whose own guard then calls back
        // into this host while StopAllRoutines is still running. The count of 2 shows that each
        // frame went once despite the loop.
        _host->StopAllRoutines();

        EXPECT_EQ(destroyed, 2);
        other.reset();
        ExpectNothingLeft();
    }
}

TEST(RoutineWorldLifetimeTest, WorldDestroyedWhileFramesStopEachOtherOnTheWayOut) {
    for (const StopHow how : {StopHow::StopRoutine, StopHow::StopAll}) {
        SCOPED_TRACE(Name(how));
        int destroyed = 0;
        // The hosts start without a scheduler and outlive the world, so the end of the world, not
        // of a host, has to finish both routines.
        auto first = std::make_unique<RoutineHost>();
        auto second = std::make_unique<RoutineHost>();
        {
            World world;
            first->SetScheduler(&world.GetScheduler());
            second->SetScheduler(&world.GetScheduler());
            StopOrder stopSecond{how, &second, 0};
            StopOrder stopFirst{how, &first, 0};
            stopFirst.id = first->StartRoutine(WaitGuarded(&stopSecond, &destroyed));
            stopSecond.id = second->StartRoutine(WaitGuarded(&stopFirst, &destroyed));
            world.Frame(HeadlessRunner::FRAME_DT);
        }

        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(first->RunningRoutineCount(), 0u);
        EXPECT_EQ(second->RunningRoutineCount(), 0u);
    }
}

TEST(RoutineWorldLifetimeTest, WorldDestroyedFirstEndsTheRoutinesOfAHostThatOutlivesIt) {
    ErrorCapture errors;
    RoutineHost host;
    int destroyed = 0;
    Journal journal;
    {
        World world;
        host.SetScheduler(&world.GetScheduler());
        host.StartRoutine(Waiting(&destroyed, &journal, true));
        world.Frame(HeadlessRunner::FRAME_DT);
    }

    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
    // The host must not keep a pointer to the scheduler of a dead world. With none set, the next
    // start is refused with id 0 and its body writes nothing.
    EXPECT_EQ(host.GetScheduler(), nullptr);
    EXPECT_EQ(host.StartRoutine(Waiting(&destroyed, &journal, false)), 0u);
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace engine
