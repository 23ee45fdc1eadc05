/*
 * Touch events on blocks enter through static functions and go to one current state object, which
 * builds a chain or picks blocks for a power-up. The settings, that state object and the
 * replaceable stack and colour lookups share one State record, fetched from the current
 * GameContext on each call. Every forwarded event holds a ForwardScope, because a state can bring
 * about its own replacement while one of its methods is still running. Until Initialize or another
 * state change has created a state, block events reach no state.
 */
#include "game/gameplay/input/BlocksInputHandler.h"

#include "game/board/Block.h"
#include "game/board/IBlockInput.h"
#include "game/core/GameContext.h"
#include "game/gameplay/input/BlockInputHandlerState.h"
#include "game/gameplay/input/BlockInputHandlerStateBooster.h"
#include "game/gameplay/input/BlockInputHandlerStateNormal.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"

#include <memory>
#include <utility>
#include <vector>

namespace tenfold {

namespace {

// A touchable that is a board block answers for itself; anything else counts as one plain unit.
int StackOfBlock(ITouchable& touchable) {
    const Block* block = touchable.GetBlock();
    return block != nullptr ? block->StackCount() : 1;
}

engine::Color GlowOfBlock(ITouchable& touchable) {
    const Block* block = touchable.GetBlock();
    return block != nullptr ? block->GlowColor() : engine::Color::White();
}

engine::Color WhiteFace(int colorIndex) {
    (void)colorIndex;
    return engine::Color::White();
}

} // namespace

// A default State has no current state and no game loop, but its three lookups are already
// callable, so stack and colour queries do not depend on Initialize.
struct BlocksInputHandler::State {
    int BlockCountToMerge = 0;
    bool AllowDiagonalMerge = false;
    IInputGameLoop* GameLoop = nullptr;
    std::unique_ptr<BlockInputHandlerState> Current;
    // States replaced while one of them was running: kept until that call has returned.
    std::vector<std::unique_ptr<BlockInputHandlerState>> Retired;
    // Number of ForwardScope objects alive; Retired may be emptied only when this is back at 0.
    int ForwardDepth = 0;
    StackCounter CountStacks = StackOfBlock;
    GlowColorSource GlowColor = GlowOfBlock;
    FaceColorSource FaceColor = WhiteFace;
};

BlocksInputHandler::State& BlocksInputHandler::GetState() {
    return GameContext::Current().Get<State>();
}

// A state may replace itself while it runs (an armed button fires from inside a pick); it is freed once
// the outermost forwarded call has returned.
class BlocksInputHandler::ForwardScope {
public:
    // The reference is kept so that the destructor lowers the same counter that was raised here.
    ForwardScope() : _state(GetState()) { ++_state.ForwardDepth; }
    ~ForwardScope() {
        // If a pick leads to PowerUpToggled, SelectBlock raises the depth to 1, PowerUpToggled to
        // 2 and ChangeState to 3. The two inner scopes free nothing; the replaced state goes when
        // SelectBlock's scope brings 1 down to 0.
        if (--_state.ForwardDepth == 0) {
            _state.Retired.clear();
        }
    }
    ForwardScope(const ForwardScope&) = delete;
    ForwardScope& operator=(const ForwardScope&) = delete;

private:
    State& _state;
};

void BlocksInputHandler::Initialize(int blocksCountToMerge, bool allowDiagonalMerge,
                                    IInputGameLoop* gameLoop) {
    State& state = GetState();
    state.BlockCountToMerge = blocksCountToMerge;
    state.AllowDiagonalMerge = allowDiagonalMerge;
    state.GameLoop = gameLoop;
    // Must come last: the new state is constructed from the three values stored above.
    ChangeState(NORMAL_STATE);
}

void BlocksInputHandler::ChangeState(int stateIndex) {
    // Called outside any touch, this scope is the outermost one, so the replaced state is freed as
    // soon as this function returns.
    const ForwardScope scope;
    State& state = GetState();
    if (state.Current != nullptr) {
        // The move leaves Current null but keeps the old object alive, so a method of it further
        // up the call stack can still use its members.
        state.Retired.push_back(std::move(state.Current));
    }
    if (stateIndex == BOOSTER_STATE) {
        state.Current = std::make_unique<BlockInputHandlerStateBooster>(
            state.GameLoop, state.BlockCountToMerge, state.AllowDiagonalMerge);
        return;
    }
    state.Current = std::make_unique<BlockInputHandlerStateNormal>(state.GameLoop, state.BlockCountToMerge,
                                                                   state.AllowDiagonalMerge);
}

void BlocksInputHandler::PowerUpToggled(IBoosterPick* button) {
    const ForwardScope scope;
    // The direction of the toggle comes from the type of the current state, not from the button.
    // With no state at all this is false, so the toggle creates the normal state and ignores the
    // button.
    const bool wasNormal = dynamic_cast<BlockInputHandlerStateNormal*>(CurrentState()) != nullptr;
    // ChangeState does not call EndState itself, so the outgoing state is told here, while it is
    // still the current one.
    if (BlockInputHandlerState* current = CurrentState()) {
        current->EndState();
    }
    if (!wasNormal) {
        ChangeState(NORMAL_STATE);
        return;
    }
    ChangeState(BOOSTER_STATE);
    // The cast holds because ChangeState has just created a booster state. CurrentState is asked
    // again since the earlier pointer refers to the retired object.
    static_cast<BlockInputHandlerStateBooster&>(*CurrentState()).PowerUpButton = button;
}

void BlocksInputHandler::StartedTouch() {
    const ForwardScope scope;
    // The tutorial hears of the touch before the state does, and also when there is no state.
    GameplayTutorial::TouchStarted();
    if (BlockInputHandlerState* current = CurrentState()) {
        current->StartedTouch();
    }
}

void BlocksInputHandler::SelectBlock(ITouchable* block) {
    const ForwardScope scope;
    // The local pointer stays valid even if this call replaces the state, because the scope above
    // delays the deletion.
    if (BlockInputHandlerState* current = CurrentState()) {
        current->SelectedBlock(block);
    }
}

void BlocksInputHandler::EndedTouch() {
    const ForwardScope scope;
    if (BlockInputHandlerState* current = CurrentState()) {
        current->EndedTouch();
    }
}

void BlocksInputHandler::SelectBlockSimulation(ITouchable* block) {
    const ForwardScope scope;
    if (BlockInputHandlerState* current = CurrentState()) {
        current->SelectBlockSimulation(block);
    }
}

void BlocksInputHandler::EndTouchSimulation() {
    const ForwardScope scope;
    if (BlockInputHandlerState* current = CurrentState()) {
        current->EndTouchSimulation();
    }
}

namespace {

// Stateless: it forwards to the handler of the current run.
class BlockTouches final : public IBlockInput {
public:
    void StartedTouch() override { BlocksInputHandler::StartedTouch(); }
    void SelectBlock(ITouchable* block) override { BlocksInputHandler::SelectBlock(block); }
    void EndedTouch() override { BlocksInputHandler::EndedTouch(); }
};

} // namespace

IBlockInput& BlocksInputHandler::BlockInput() {
    static BlockTouches touches;
    return touches;
}

IInputGameLoop* BlocksInputHandler::GameLoop() {
    return GetState().GameLoop;
}

BlockInputHandlerState* BlocksInputHandler::CurrentState() {
    return GetState().Current.get();
}

void BlocksInputHandler::SetStackCounter(StackCounter counter) {
    // An empty function restores the default, so CountStacks can be called without a check;
    // calling an empty std::function would throw.
    GetState().CountStacks = counter ? std::move(counter) : StackCounter(StackOfBlock);
}

void BlocksInputHandler::SetGlowColorSource(GlowColorSource source) {
    GetState().GlowColor = source ? std::move(source) : GlowColorSource(GlowOfBlock);
}

int BlocksInputHandler::StackCountOf(ITouchable& block) {
    return GetState().CountStacks(block);
}

engine::Color BlocksInputHandler::GlowColorOf(ITouchable& block) {
    return GetState().GlowColor(block);
}

void BlocksInputHandler::SetFaceColorSource(FaceColorSource source) {
    GetState().FaceColor = source ? std::move(source) : FaceColorSource(WhiteFace);
}

engine::Color BlocksInputHandler::FaceColorOf(int colorIndex) {
    return GetState().FaceColor(colorIndex);
}

} // namespace tenfold
