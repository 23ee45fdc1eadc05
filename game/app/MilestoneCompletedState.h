#pragma once

#include "game/app/AppState.h"
#include "game/app/MadeObject.h"

#include <functional>

namespace engine {
struct ObjectTemplate;
}

namespace tenfold {

class MilestoneCompletedView;

// The milestone screen as a state of its own. No flow enters it (the game state shows the screen over
// the running level instead, since entering this state would tear the level down); it completes the set.
// Closing it resumes the previous state and runs the pending callback once.
class MilestoneCompletedState : public AppState {
public:
    MilestoneCompletedState() : AppState("MilestoneCompletedState") {}

    // The screen's template.
    const engine::ObjectTemplate* MilestoneCompletedView = nullptr;
    std::function<void()> ResumeGameCallback;
    // Where the screen is made; the active scene when unset.
    engine::Node* ScreenParent = nullptr;

    engine::Routine Init(IAppState* listener, AppState* prevState) override;
    engine::Routine Exit() override;
    void CloseView();

    bool HasView() const { return _view.Object.Get() != nullptr; }

private:
    MadeObject<tenfold::MilestoneCompletedView> _view;
};

} // namespace tenfold
