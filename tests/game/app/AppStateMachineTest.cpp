/*
 * Runs the state machine's main loop on a headless world and checks the order and the frames in
 * which it calls the states' lifecycle routines. Each recording state writes its calls to one
 * shared recorder, which stamps them with the world clock's frame. A test starts the loop, asks
 * for a change or a resume directly or through a hook, steps the runner, and compares the entries
 * made since a mark. The first pass runs during Start, in frame 0, so after N steps the world is
 * in frame N. Expected logs and frame sums throughout rest on that.
 */
#include "game/app/AppStateMachine.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tenfold {
namespace {

using Entries = std::vector<std::string>;

// What the states did, in order, and the frame each entry was made in.
class Recorder {
public:
    // Keeps the address and not a copy, so the frame is read afresh for each entry and the clock
    // must outlive the last Add.
    void SetClock(const engine::Clock& clock) { _clock = &clock; }

    // Log and Frames grow together, so one index addresses an entry and its frame. Without a clock
    // the frame is -1.
    void Add(std::string entry) {
        Log.push_back(std::move(entry));
        Frames.push_back(_clock != nullptr ? _clock->FrameCount() : -1);
    }

    size_t Mark() const { return Log.size(); }
    // The mark has to come from an earlier Mark call, since a value past the end of Log would give
    // an invalid range.
    Entries Since(size_t mark) const {
        return Entries(Log.begin() + static_cast<std::ptrdiff_t>(mark), Log.end());
    }

    // Index of the first such entry at or after `from`; Log.size() when there is none.
    size_t IndexOf(const std::string& entry, size_t from = 0) const {
        // Clamping lets a failed search be passed on as the start of another one: the result is
        // then Log.size() again, and FrameAt turns that into -1.
        const auto begin = Log.begin() + static_cast<std::ptrdiff_t>(std::min(from, Log.size()));
        return static_cast<size_t>(std::find(begin, Log.end(), entry) - Log.begin());
    }
    int64_t FrameAt(size_t index) const { return index < Frames.size() ? Frames[index] : -1; }
    int64_t FrameOf(const std::string& entry) const { return FrameAt(IndexOf(entry)); }
    size_t CountOf(const std::string& entry) const {
        return static_cast<size_t>(std::count(Log.begin(), Log.end(), entry));
    }

    Entries Log;
    std::vector<int64_t> Frames;

private:
    const engine::Clock* _clock = nullptr;
};

// A state that writes "Name.Op" when each operation starts, can be told to keep an operation running for some
// frames (then it writes "Name.Op.end"), and can run a hook from inside Init, Execute or Tick.
class RecordingState final : public AppState {
public:
    using Hook = std::function<void(RecordingState&)>;

    RecordingState(std::string name, Recorder& recorder) : AppState(std::move(name)), _recorder(recorder) {}

    // Frames an operation stays running before it ends; an operation not listed ends in the frame it began.
    std::map<std::string, int> Lingers;
    // An empty hook is skipped. OnInit fires after the base Init and the "Init.work" entry; the
    // other two fire right after their operation's own entry.
    Hook OnInit;
    Hook OnExecute;
    Hook OnTick;
    // Raised before OnTick fires, so a hook sees 1 during the first Tick. It is not reset when the
    // state is entered again or resumed.
    int TickCount = 0;

    IAppState* Listener() const { return _listener; }
    AppState* Previous() const { return _prevState; }

    // The entry is written before the base Init is awaited, because the previous state's Exit runs
    // inside that call. For a change from A to B this gives "B.Init", "A.Exit", "B.Init.work".
    engine::Routine Init(IAppState* listener, AppState* prevState) override {
        Record("Init");
        co_await AppState::Init(listener, prevState);
        // The state's own set-up: after the previous state has been left.
        Record("Init.work");
        Fire(OnInit);
        co_await Linger("Init");
    }
    engine::Routine Execute() override { co_await Run("Execute", &OnExecute); }
    engine::Routine Tick() override {
        ++TickCount;
        co_await Run("Tick", &OnTick);
    }
    // A lingering Exit runs to its end before the base Exit starts.
    engine::Routine Exit() override {
        co_await Run("Exit", nullptr);
        co_await AppState::Exit();
    }
    engine::Routine Resume() override { co_await Run("Resume", nullptr); }
    engine::Routine Pause() override { co_await Run("Pause", nullptr); }
    engine::Routine Cleanup() override { co_await Run("Cleanup", nullptr); }

private:
    void Record(const char* op) { _recorder.Add(Name + "." + op); }

    void Fire(const Hook& hook) {
        if (hook) {
            hook(*this);
        }
    }

    // The coroutine holds both pointers while it is suspended, so they must stay valid until it
    // ends; the callers pass string literals and member hooks. A null hook marks an operation that
    // has none.
    engine::Routine Run(const char* op, const Hook* hook) {
        Record(op);
        if (hook != nullptr) {
            Fire(*hook);
        }
        co_await Linger(op);
    }

    engine::Routine Linger(const char* op) {
        const auto it = Lingers.find(op);
        // An unlisted operation neither waits nor writes an ".end" entry. One listed with 0 frames
        // would not wait either, but would still write ".end".
        if (it == Lingers.end()) {
            co_return;
        }
        // Copied before the first suspension, so a later change to Lingers can't affect a wait
        // already under way.
        const int frames = it->second;
        // Each NextFrame costs one frame: an operation begun in frame 1 with 3 frames writes its
        // ".end" in frame 4.
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame();
        }
        _recorder.Add(Name + "." + op + ".end");
    }

    Recorder& _recorder;
};

// Wires three recording states, the machine and a headless world together, with A as the boot
// state. Nothing runs until Start, so a test can still set hooks, lingers or another boot state
// first.
class AppStateMachineTest : public ::testing::Test {
protected:
    AppStateMachineTest() {
        _recorder.SetClock(_world.GetClock());
        _machine.BootState = &_a;
        _host = &_world.CreateNode("App").AddComponent<engine::Component>();
    }

    // Starts the main loop on the host; its first pass runs at once, in frame 0.
    void Start() { ASSERT_NE(_host->StartRoutine(_machine.Tick()), 0u); }

    // Any name other than "A" or "B" yields C.
    RecordingState& StateNamed(const std::string& name) {
        if (name == "A") {
            return _a;
        }
        return name == "B" ? _b : _c;
    }

    // Compares for equality, so the request is made in one Tick and not repeated in later ones.
    // The state passes itself as the sender, which the machine needs to match its current state.
    RecordingState::Hook ChangeOnTick(int tick, RecordingState* next) {
        return [this, tick, next](RecordingState& self) {
            if (self.TickCount == tick) {
                _machine.ChangeState(&self, next);
            }
        };
    }
    // The counterpart of ChangeOnTick that asks to go back; it also fires in a single Tick of the
    // state.
    RecordingState::Hook ResumeOnTick(int tick) {
        return [this, tick](RecordingState& self) {
            if (self.TickCount == tick) {
                _machine.ResumePrevState(&self);
            }
        };
    }

    // Declared before the world so the world (and every routine frame in it) goes first.
    Recorder _recorder;
    RecordingState _a{"A", _recorder};
    RecordingState _b{"B", _recorder};
    RecordingState _c{"C", _recorder};
    AppStateMachine _machine;
    engine::World _world;
    engine::HeadlessRunner _runner{_world};
    engine::Component* _host = nullptr;
};

TEST_F(AppStateMachineTest, FirstPassEntersBootStateThenTicksItOncePerFrame) {
    Start();

    EXPECT_EQ(_recorder.Log, (Entries{"A.Init", "A.Init.work", "A.Execute", "A.Tick"}));
    EXPECT_EQ(_machine.CurrentState, &_a);
    EXPECT_EQ(_machine.PrevState, nullptr);
    EXPECT_EQ(_machine.NextState, nullptr);
    EXPECT_EQ(_a.Listener(), &_machine);
    EXPECT_EQ(_a.Previous(), nullptr);

    _runner.Steps(3);
    const size_t firstTick = _recorder.IndexOf("A.Tick");
    EXPECT_EQ(_recorder.Since(firstTick), (Entries{"A.Tick", "A.Tick", "A.Tick", "A.Tick"}));
    // The four boot entries share frame 0, and each of the three steps adds one Tick.
    EXPECT_EQ(_recorder.Frames, (std::vector<int64_t>{0, 0, 0, 0, 1, 2, 3}));
}

TEST_F(AppStateMachineTest, MissingBootStateIsReportedOnceAndEnteredWhenSet) {
    int errors = 0;
    // The sink refers to the local counter, so the previous sink is put back before the counter
    // goes away.
    const engine::Log::Sink previous =
        engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view) {
            errors += level == engine::LogLevel::Error ? 1 : 0;
        });
    _machine.BootState = nullptr;
    Start();
    _runner.Steps(3);
    engine::Log::SetSink(previous);

    // The machine stays without a boot state from frame 0 to frame 3, yet logs a single error.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(_recorder.Log.empty());
    EXPECT_EQ(_machine.CurrentState, nullptr);

    _machine.BootState = &_a;
    _runner.Steps(1);
    EXPECT_EQ(_recorder.Log, (Entries{"A.Init", "A.Init.work", "A.Execute", "A.Tick"}));
    EXPECT_EQ(_machine.CurrentState, &_a);
}

struct ChangeCase {
    // Passed to StateNamed; the expected entries are those made after the request.
    const char* target;
    Entries expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter in its output.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << "to " << c.target;
}

class AppStateMachineChangeTest : public AppStateMachineTest,
                                  public ::testing::WithParamInterface<ChangeCase> {};

// The old state is left from inside the new state's Init, before the new state's own set-up; a change to the
// current state itself leaves and enters it again.
TEST_P(AppStateMachineChangeTest, ChangeRunsInitWithExitInsideThenExecuteThenTicks) {
    // For "A" this is the state already running, so the same request becomes a change to itself.
    RecordingState& target = StateNamed(GetParam().target);
    Start();
    _runner.Steps(1);
    const size_t mark = _recorder.Mark();

    // Asked for between frames 1 and 2, so the change happens in frame 2. The three steps cover
    // frames 2 to 4, hence three Ticks of the new state.
    _machine.ChangeState(&_a, &target);
    _runner.Steps(3);

    EXPECT_EQ(_recorder.Since(mark), GetParam().expected);
    EXPECT_EQ(_recorder.FrameAt(mark), 2);
    EXPECT_EQ(_machine.CurrentState, &target);
    EXPECT_EQ(_machine.PrevState, &_a);
    EXPECT_EQ(_machine.NextState, nullptr);
    // For the change to itself this shows a real re-entry: the boot entry had left A's previous
    // state null.
    EXPECT_EQ(target.Previous(), &_a);
    EXPECT_EQ(target.Listener(), &_machine);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AppStateMachineChangeTest,
    ::testing::Values(
        ChangeCase{"B", {"B.Init", "A.Exit", "B.Init.work", "B.Execute", "B.Tick", "B.Tick", "B.Tick"}},
        ChangeCase{"A", {"A.Init", "A.Exit", "A.Init.work", "A.Execute", "A.Tick", "A.Tick", "A.Tick"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& caseInfo) {
        // The target is a C string, so it is converted first to compare the text and not the
        // pointers.
        return std::string(caseInfo.param.target) == "A" ? std::string("ToItself") : std::string("ToAnother");
    });

// The second request replaces the first before any pass has run. B is never entered, and C gets A
// as its previous state.
TEST_F(AppStateMachineTest, LaterOfTwoRequestsInOneFrameWins) {
    Start();
    _runner.Steps(1);
    const size_t mark = _recorder.Mark();

    _machine.ChangeState(&_a, &_b);
    _machine.ChangeState(&_a, &_c);
    _runner.Steps(1);

    EXPECT_EQ(_recorder.Since(mark), (Entries{"C.Init", "A.Exit", "C.Init.work", "C.Execute", "C.Tick"}));
    EXPECT_EQ(_recorder.CountOf("B.Init"), 0u);
    EXPECT_EQ(_c.Previous(), &_a);
}

TEST_F(AppStateMachineTest, RequestFromAStateNoLongerCurrentIsIgnored) {
    Start();
    // Made in frame 0 after A's first Tick, so B is entered in frame 1 and A is no longer current.
    _machine.ChangeState(&_a, &_b);
    _runner.Steps(1);
    ASSERT_EQ(_machine.CurrentState, &_b);
    const size_t mark = _recorder.Mark();

    // Both requests name A as sender while B is current, so they leave no trace even before the
    // next step.
    _machine.ChangeState(&_a, &_c);
    _machine.ResumePrevState(&_a);
    EXPECT_EQ(_machine.NextState, nullptr);
    EXPECT_FALSE(_machine.IsResumeRequested());
    _runner.Steps(2);

    EXPECT_EQ(_recorder.Since(mark), (Entries{"B.Tick", "B.Tick"}));
    EXPECT_EQ(_machine.CurrentState, &_b);
}

struct RequestCase {
    // Selects the hook of B that makes the request; tickFrames is how long B's Tick lingers.
    const char* from;
    int tickFrames;
};

void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << "from " << c.from << ", tick " << c.tickFrames;
}

class AppStateMachineRequestTest : public AppStateMachineTest,
                                   public ::testing::WithParamInterface<RequestCase> {};

// Whatever routine the request comes from, the state finishes its pass (its Tick included), one frame
// passes, and only then is it left.
TEST_P(AppStateMachineRequestTest, RequestFromInsideALifecycleRoutineIsTakenOnTheNextPass) {
    const RequestCase& param = GetParam();
    const auto toC = [this](RecordingState& self) { _machine.ChangeState(&self, &_c); };
    const std::string from = param.from;
    (from == "Init" ? _b.OnInit : from == "Execute" ? _b.OnExecute : _b.OnTick) = toC;
    // A zero is left out of Lingers, since a listed 0 would still add "B.Tick.end" to the log.
    if (param.tickFrames > 0) {
        _b.Lingers["Tick"] = param.tickFrames;
    }
    Start();
    _machine.ChangeState(&_a, &_b);
    // One step enters B, tickFrames steps let its Tick finish, and one more enters C. With 3
    // frames, B ticks in frame 1, ends in frame 4, and C starts in frame 5.
    _runner.Steps(2 + param.tickFrames);

    Entries expected{"B.Init", "A.Exit", "B.Init.work", "B.Execute", "B.Tick"};
    if (param.tickFrames > 0) {
        expected.push_back("B.Tick.end");
    }
    for (const char* entry : {"C.Init", "B.Exit", "C.Init.work", "C.Execute", "C.Tick"}) {
        expected.push_back(entry);
    }
    EXPECT_EQ(_recorder.Since(_recorder.IndexOf("B.Init")), expected);
    EXPECT_EQ(_recorder.FrameOf("B.Tick"), 1);
    EXPECT_EQ(_recorder.FrameOf("C.Init"), 1 + param.tickFrames + 1);
    // Even a request made in B's Init doesn't skip its first Tick, and no second one follows.
    EXPECT_EQ(_b.TickCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Routines, AppStateMachineRequestTest,
                         ::testing::Values(RequestCase{"Init", 0}, RequestCase{"Execute", 0},
                                           RequestCase{"Tick", 0}, RequestCase{"Tick", 3}),
                         [](const ::testing::TestParamInfo<RequestCase>& caseInfo) {
                             // The frame count is part of the name because "Tick" occurs twice,
                             // giving "Tick0" and "Tick3"; test names in a suite have to be
                             // unique.
                             return std::string(caseInfo.param.from) +
                                    std::to_string(caseInfo.param.tickFrames);
                         });

TEST_F(AppStateMachineTest, ResumeExitsCurrentAndResumesPreviousWithoutInit) {
    Start();
    _machine.ChangeState(&_a, &_b);
    _runner.Steps(1);
    const size_t mark = _recorder.Mark();

    _machine.ResumePrevState(&_b);
    _runner.Steps(1);

    // Exit, Resume and the first Tick after it all fit into a single step.
    EXPECT_EQ(_recorder.Since(mark), (Entries{"B.Exit", "A.Resume", "A.Tick"}));
    EXPECT_EQ(_recorder.CountOf("A.Init"), 1u);
    EXPECT_EQ(_machine.CurrentState, &_a);
    // A resume uses up the previous state and does not record B as the new one, so the two can't
    // bounce back and forth.
    EXPECT_EQ(_machine.PrevState, nullptr);
    EXPECT_EQ(_machine.NextState, nullptr);
    EXPECT_FALSE(_machine.IsResumeRequested());
    // Not entered again, so it still remembers its boot entry.
    EXPECT_EQ(_a.Previous(), nullptr);

    // With no previous state left, a second resume has nowhere to go.
    const size_t second = _recorder.Mark();
    _machine.ResumePrevState(&_a);
    _runner.Steps(2);
    EXPECT_EQ(_recorder.Since(second), (Entries{"A.Tick", "A.Tick"}));
    EXPECT_EQ(_machine.CurrentState, &_a);
}

TEST_F(AppStateMachineTest, ResumeDropsAChangeRequestedInTheSameFrame) {
    Start();
    _machine.ChangeState(&_a, &_b);
    _runner.Steps(1);
    const size_t mark = _recorder.Mark();

    _machine.ChangeState(&_b, &_c);
    _machine.ResumePrevState(&_b);
    // The second step shows that the dropped change isn't taken up one frame later.
    _runner.Steps(2);

    EXPECT_EQ(_recorder.Since(mark), (Entries{"B.Exit", "A.Resume", "A.Tick", "A.Tick"}));
    EXPECT_EQ(_recorder.CountOf("C.Init"), 0u);
}

TEST_F(AppStateMachineTest, ResumeWithoutPreviousStateStaysPendingUntilNextChangeClearsIt) {
    Start();
    const size_t mark = _recorder.Mark();

    _machine.ResumePrevState(&_a);
    _runner.Steps(2);
    // With nowhere to return to, A is not left and keeps ticking while the request stays set.
    EXPECT_EQ(_recorder.Since(mark), (Entries{"A.Tick", "A.Tick"}));
    EXPECT_TRUE(_machine.IsResumeRequested());

    // The change gives the machine a previous state; the old request must not send it straight back there.
    const size_t change = _recorder.Mark();
    _machine.ChangeState(&_a, &_b);
    _runner.Steps(3);
    EXPECT_EQ(_recorder.Since(change),
              (Entries{"B.Init", "A.Exit", "B.Init.work", "B.Execute", "B.Tick", "B.Tick", "B.Tick"}));
    EXPECT_FALSE(_machine.IsResumeRequested());
    EXPECT_EQ(_machine.PrevState, &_a);
}

// Names one operation of one state and the number of frames it lingers.
struct SlowCase {
    const char* state;
    const char* op;
    int frames;
};

void PrintTo(const SlowCase& c, std::ostream* out) {
    *out << c.state << "." << c.op << " for " << c.frames;
}

class AppStateMachineSlowTest : public AppStateMachineTest, public ::testing::WithParamInterface<SlowCase> {};

// A boot, a change and a resume, with one operation kept running for some frames: the machine waits for it,
// so the order stays the same and everything after it moves by exactly that many frames.
TEST_P(AppStateMachineSlowTest, MachineWaitsForALifecycleRoutineThatSpansFrames) {
    const SlowCase& param = GetParam();
    RecordingState& slow = StateNamed(param.state);
    slow.Lingers[param.op] = param.frames;
    // Both hooks fire on a first Tick. When A is resumed its count goes to 2, so the cycle of
    // change and resume doesn't start again.
    _a.OnTick = ChangeOnTick(1, &_b);
    _b.OnTick = ResumeOnTick(1);
    Start();
    // More than the slowest case needs. With A's Tick lingering 3 frames, the resumed Tick starts
    // in frame 5 and ends in frame 8.
    _runner.Steps(12);

    const std::string name = std::string(param.state) + "." + param.op;
    // Init keeps running after its own set-up, so that is where it ends.
    const std::string lingersAfter = std::string(param.op) == "Init" ? name + ".work" : name;
    const Entries base{"A.Init",      "A.Init.work", "A.Execute", "A.Tick", "B.Init",   "A.Exit",
                       "B.Init.work", "B.Execute",   "B.Tick",    "B.Exit", "A.Resume", "A.Tick"};
    Entries expected;
    for (const std::string& entry : base) {
        expected.push_back(entry);
        // "A.Tick" stands twice in the base order and lingers both times, so its ".end" is
        // inserted after each.
        if (entry == lingersAfter) {
            expected.push_back(name + ".end");
        }
    }
    // Fatal on purpose: the comparison below takes that many entries from the log and would run
    // past the end of a shorter one. Ticks beyond the expected part are ignored.
    ASSERT_GE(_recorder.Log.size(), expected.size());
    EXPECT_EQ(
        Entries(_recorder.Log.begin(), _recorder.Log.begin() + static_cast<std::ptrdiff_t>(expected.size())),
        expected);
    // FrameOf finds the first match for both entries, so for A's Tick this measures the first Tick
    // alone.
    EXPECT_EQ(_recorder.FrameOf(name + ".end") - _recorder.FrameOf(lingersAfter), param.frames);
    // Without the slow operation the resumed state ticks again in frame 2.
    const size_t resumedTick = _recorder.IndexOf("A.Tick", _recorder.IndexOf("A.Resume"));
    // The search starts at "A.Resume" so that it skips A's Tick from before the change.
    EXPECT_EQ(_recorder.FrameAt(resumedTick), 2 + param.frames);
}

INSTANTIATE_TEST_SUITE_P(Operations, AppStateMachineSlowTest,
                         ::testing::Values(SlowCase{"A", "Init", 3}, SlowCase{"A", "Execute", 2},
                                           SlowCase{"A", "Tick", 3}, SlowCase{"A", "Exit", 4},
                                           SlowCase{"B", "Init", 2}, SlowCase{"B", "Execute", 1},
                                           SlowCase{"B", "Tick", 2}, SlowCase{"B", "Exit", 3},
                                           SlowCase{"A", "Resume", 3}),
                         [](const ::testing::TestParamInfo<SlowCase>& caseInfo) {
                             return std::string(caseInfo.param.state) + caseInfo.param.op;
                         });

} // namespace
} // namespace tenfold
