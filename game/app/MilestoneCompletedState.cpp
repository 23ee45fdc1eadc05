/*
 * Shows its screen from entry to exit; on closing, the request to go back is recorded before the
 * callback runs.
 */
#include "game/app/MilestoneCompletedState.h"

#include "game/app/IAppState.h"
#include "game/ui/MilestoneCompletedView.h"

#include <utility>

namespace tenfold {

engine::Routine MilestoneCompletedState::Init(IAppState* listener, AppState* prevState) {
    co_await AppState::Init(listener, prevState);
    _view = MakeObject<tenfold::MilestoneCompletedView>(MilestoneCompletedView, ScreenParent, Name,
                                                        "milestone screen");
}

void MilestoneCompletedState::CloseView() {
    if (_listener != nullptr) {
        _listener->ResumePrevState(this);
    }
    if (ResumeGameCallback) {
        // The member is emptied before the call, so a second close runs nothing and a callback set
        // during the call is kept.
        std::exchange(ResumeGameCallback, {})();
    }
}

engine::Routine MilestoneCompletedState::Exit() {
    if (_prevState != nullptr) {
        co_await _prevState->Exit();
    }
    _view.Destroy();
    co_await AppState::Exit();
}

} // namespace tenfold
