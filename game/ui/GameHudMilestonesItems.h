#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class Image;
class Node;
class TextRenderer;
} // namespace engine

namespace tenfold {

class BlockColorConfig;

// One badge of the milestone row: a number (stored as its number index, shown as index + 1) with one of
// four looks, each a child object of its own.
class GameHudMilestonesItems : public engine::Component {
public:
    enum class Look { Locked, InProgress, Completed, Target };

    engine::Node* LockedState = nullptr;
    engine::Node* InProgressState = nullptr;
    engine::Node* CompletedState = nullptr;
    engine::Node* TargetState = nullptr;
    // Every image that shows the badge's block.
    std::vector<engine::Image*> TargetImages;
    engine::TextRenderer* NumberText = nullptr;
    const tenfold::BlockColorConfig* BlockColorConfig = nullptr;

    // Locked look, the block of that number index, and its number.
    void Init(int numberIndex);
    void SetLocked();
    // The target badge keeps its target mark while in progress.
    void SetInProgress();
    void SetCompleted();
    void SetTarget();

    int Number() const { return _index; }
    bool IsTarget() const { return _isTarget; }
    Look CurrentLook() const { return _look; }

protected:
    void OnDisable() override;

private:
    void ShowOnly(engine::Node* state);

    int _index = 0;
    bool _isTarget = false;
    Look _look = Look::Locked;
    engine::Tween _selectionAnimation;
};

} // namespace tenfold
