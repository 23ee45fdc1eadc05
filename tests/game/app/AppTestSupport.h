/*
 * Shared helpers for tests of the app layer: a state that journals its calls, two collectors that
 * listen for as long as they live, and a fixture that drives the state machine on a headless
 * world. The collectors hook into process-wide places, the log sink and the UI interaction event,
 * and unhook in their destructors. The fixture steps frames through a runner, and tests compare
 * the journal or the collected entries afterwards.
 */
#pragma once

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineHost.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/app/AppState.h"
#include "game/app/AppStateMachine.h"
#include "game/app/GameState.h"
#include "game/app/SceneLoader.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/ui/UIView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tenfold::test {

using Journal = std::vector<std::string>;

// A state that writes "<Name>.Init" and "<Name>.Exit" into a shared journal.
class JournalState final : public AppState {
public:
    // Holds a reference, so the journal must be declared before the state.
    JournalState(std::string name, Journal& journal) : AppState(std::move(name)), _journal(journal) {}

    // Writes after the base Init, which leaves the previous state. The other state's Exit entry
    // therefore comes before this Init entry.
    engine::Routine Init(IAppState* listener, AppState* prevState) override {
        co_await AppState::Init(listener, prevState);
        _journal.push_back(Name + ".Init");
    }
    engine::Routine Exit() override {
        _journal.push_back(Name + ".Exit");
        co_await AppState::Exit();
    }
    engine::Routine Resume() override {
        _journal.push_back(Name + ".Resume");
        co_return;
    }

    IAppState* Listener() const { return _listener; }

private:
    Journal& _journal;
};

// Collects the log lines of one level while alive.
class LogLines {
public:
    explicit LogLines(engine::LogLevel level = engine::LogLevel::Error) {
        // The sink captures this object's address, which is why copying is deleted; that rules out
        // implicit moves as well.
        _previous = engine::Log::SetSink([this, level](engine::LogLevel at, std::string_view line) {
            if (at == level) {
                Lines.emplace_back(line);
            }
        });
    }
    // Puts back the sink found at construction, so nested collectors must end in reverse order.
    ~LogLines() { engine::Log::SetSink(std::move(_previous)); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool Contains(std::string_view part) const {
        for (const std::string& line : Lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> Lines;

private:
    engine::Log::Sink _previous;
};

// Records the UI interactions the screens report.
class InteractionLog {
public:
    // The field order matches the event's arguments, which the handler relies on when it fills an
    // entry by position.
    struct Entry {
        std::string UIName;
        std::string Action;
        std::string Placement;
        std::string Type;
        bool operator==(const Entry&) const = default;
    };

    InteractionLog() {
        _token = UIView::UIInteractionEvent().Add(
            [this](const std::string& name, const std::string& action, const std::string& placement,
                   const std::string& type, const UIView::AdditionalData* data) {
                // A report that carries additional data fails the running test, though its entry
                // is still kept.
                EXPECT_EQ(data, nullptr);
                Entries.push_back({name, action, placement, type});
            });
    }
    // The handler captures this object, so it has to be removed before the object is gone.
    ~InteractionLog() { UIView::UIInteractionEvent().Remove(_token); }
    InteractionLog(const InteractionLog&) = delete;
    InteractionLog& operator=(const InteractionLog&) = delete;

    std::vector<std::string> Actions() const {
        std::vector<std::string> actions;
        for (const Entry& entry : Entries) {
            actions.push_back(entry.Action);
        }
        return actions;
    }

    std::vector<Entry> Entries;

private:
    engine::EventToken _token = 0;
};

// A headless world whose machine runs on a host of its own, with the process-wide state of the app layer
// reset before and after.
class AppWorld : public ::testing::Test {
protected:
    AppWorld() { ResetProcessState(); }
    // The host goes first, while the scheduler it was given and the machine whose Tick it runs
    // still exist. Default member order would destroy the machine before the host.
    ~AppWorld() override {
        host.reset();
        world.reset();
        ResetProcessState();
    }

    static void ResetProcessState() {
        SceneLoader::Clear();
        GameplayTutorial::SetIndex(0);
        engine::Resources::Clear();
    }

    void StartMachine() { host->StartRoutine(machine.Tick()); }
    void Step(int frames = 1) { runner.Steps(frames); }
    // Empty until the machine has entered a state.
    std::string Current() const { return machine.CurrentState != nullptr ? machine.CurrentState->Name : ""; }

    // Must stay ahead of runner and host, whose initialisers dereference it.
    std::unique_ptr<engine::World> world = MakeWorld();
    engine::HeadlessRunner runner{*world};
    std::unique_ptr<engine::RoutineHost> host = std::make_unique<engine::RoutineHost>(&world->GetScheduler());
    AppStateMachine machine;

private:
    // Static because it runs inside a member initialiser. Returning the pointer doesn't move the
    // world itself, so the address given to SceneLoader stays right.
    static std::unique_ptr<engine::World> MakeWorld() {
        auto made = std::make_unique<engine::World>();
        SceneLoader::Bind(made.get());
        return made;
    }
};

} // namespace tenfold::test
