#pragma once

namespace tenfold {

// The face of the in-game HUD the tutorial needs: it keeps the board clear while a step is taught.
class ITutorialHud {
public:
    virtual ~ITutorialHud() = default;
    virtual void Hide(bool hideScore) = 0;
};

} // namespace tenfold
