#include "game/gameplay/input/BlocksInputHandler.h"

#include "game/board/Block.h"
#include "game/board/IBlockInput.h"
#include "game/gameplay/input/BlockInputHandlerState.h"
#include "game/gameplay/input/BlockInputHandlerStateBooster.h"
#include "game/gameplay/input/BlockInputHandlerStateNormal.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"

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

} // namespace

int BlocksInputHandler::_blockCountToMerge = 0;
bool BlocksInputHandler::_allowDiagonalMerge = false;
IInputGameLoop* BlocksInputHandler::_gameLoop = nullptr;
std::unique_ptr<BlockInputHandlerState> BlocksInputHandler::_currentState;
std::vector<std::unique_ptr<BlockInputHandlerState>> BlocksInputHandler::_retiredStates;
int BlocksInputHandler::_forwardDepth = 0;
BlocksInputHandler::StackCounter BlocksInputHandler::_stackCounter = StackOfBlock;
BlocksInputHandler::GlowColorSource BlocksInputHandler::_glowColorSource = GlowOfBlock;

// A state may replace itself while it runs (an armed button fires from inside a pick); it is freed once
// the outermost forwarded call has returned.
class BlocksInputHandler::ForwardScope {
public:
    ForwardScope() { ++_forwardDepth; }
    ~ForwardScope() {
        if (--_forwardDepth == 0) {
            _retiredStates.clear();
        }
    }
    ForwardScope(const ForwardScope&) = delete;
    ForwardScope& operator=(const ForwardScope&) = delete;
};

void BlocksInputHandler::Initialize(int blocksCountToMerge, bool allowDiagonalMerge,
                                    IInputGameLoop* gameLoop) {
    _blockCountToMerge = blocksCountToMerge;
    _allowDiagonalMerge = allowDiagonalMerge;
    _gameLoop = gameLoop;
    ChangeState(NORMAL_STATE);
}

void BlocksInputHandler::ChangeState(int stateIndex) {
    const ForwardScope scope;
    if (_currentState != nullptr) {
        _retiredStates.push_back(std::move(_currentState));
    }
    BlockInputHandlerState::SetAllowDiagonalMerge(_allowDiagonalMerge);
    if (stateIndex == BOOSTER_STATE) {
        _currentState = std::make_unique<BlockInputHandlerStateBooster>(_gameLoop, _blockCountToMerge);
        return;
    }
    _currentState = std::make_unique<BlockInputHandlerStateNormal>(_gameLoop, _blockCountToMerge);
}

void BlocksInputHandler::PowerUpToggled(IBoosterPick* button) {
    const ForwardScope scope;
    const bool wasNormal = dynamic_cast<BlockInputHandlerStateNormal*>(_currentState.get()) != nullptr;
    if (_currentState != nullptr) {
        _currentState->EndState();
    }
    if (!wasNormal) {
        ChangeState(NORMAL_STATE);
        return;
    }
    ChangeState(BOOSTER_STATE);
    static_cast<BlockInputHandlerStateBooster&>(*_currentState).PowerUpButton = button;
}

void BlocksInputHandler::StartedTouch() {
    const ForwardScope scope;
    GameplayTutorial::TouchStarted();
    if (_currentState != nullptr) {
        _currentState->StartedTouch();
    }
}

void BlocksInputHandler::SelectBlock(ITouchable* block) {
    const ForwardScope scope;
    if (_currentState != nullptr) {
        _currentState->SelectedBlock(block);
    }
}

void BlocksInputHandler::EndedTouch() {
    const ForwardScope scope;
    if (_currentState != nullptr) {
        _currentState->EndedTouch();
    }
}

void BlocksInputHandler::SelectBlockSimulation(ITouchable* block) {
    const ForwardScope scope;
    if (_currentState != nullptr) {
        _currentState->SelectBlockSimulation(block);
    }
}

void BlocksInputHandler::EndTouchSimulation() {
    const ForwardScope scope;
    if (_currentState != nullptr) {
        _currentState->EndTouchSimulation();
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

BlockInputHandlerState* BlocksInputHandler::CurrentState() {
    return _currentState.get();
}

void BlocksInputHandler::SetStackCounter(StackCounter counter) {
    _stackCounter = counter ? std::move(counter) : StackCounter(StackOfBlock);
}

void BlocksInputHandler::SetGlowColorSource(GlowColorSource source) {
    _glowColorSource = source ? std::move(source) : GlowColorSource(GlowOfBlock);
}

int BlocksInputHandler::StackCountOf(ITouchable& block) {
    return _stackCounter(block);
}

engine::Color BlocksInputHandler::GlowColorOf(ITouchable& block) {
    return _glowColorSource(block);
}

void BlocksInputHandler::ResetForTests() {
    _currentState.reset();
    _retiredStates.clear();
    _forwardDepth = 0;
    _blockCountToMerge = 0;
    _allowDiagonalMerge = false;
    _gameLoop = nullptr;
    BlockInputHandlerState::SetAllowDiagonalMerge(false);
    SetStackCounter(nullptr);
    SetGlowColorSource(nullptr);
}

} // namespace tenfold
