#pragma once

#include "engine/core/Vector.h"

#include <functional>

namespace tenfold {

class BlockInputHandlerState;
class IBlockInput;
class IInputGameLoop;
class ITouchable;
class IBoosterPick;

// The run's entry of the touches on blocks: the blocks raise the events, the current state decides what
// they do (build a chain, or pick blocks for an armed power-up). What it holds lives in the run's context.
class BlocksInputHandler {
public:
    static constexpr int NORMAL_STATE = 0;
    static constexpr int BOOSTER_STATE = 1;

    using StackCounter = std::function<int(ITouchable&)>;
    using GlowColorSource = std::function<engine::Color(ITouchable&)>;
    using FaceColorSource = std::function<engine::Color(int colorIndex)>;

    // At level start: the chain length the game loop is handed, whether diagonals join a chain, and the
    // loop itself (which must outlive its use here). Switches to the normal state.
    static void Initialize(int blocksCountToMerge, bool allowDiagonalMerge, IInputGameLoop* gameLoop);
    // A fresh state from the stored values: BOOSTER_STATE, or the normal state for any other index.
    static void ChangeState(int stateIndex);
    // A power-up button was armed or disarmed: toggles between the normal and the booster state.
    static void PowerUpToggled(IBoosterPick* button);

    // Pointer down on a block is StartedTouch then SelectBlock; entering another block while pressed is
    // SelectBlock; pointer up is EndedTouch.
    static void StartedTouch();
    static void SelectBlock(ITouchable* block);
    static void EndedTouch();
    // The tutorial's scripted chain.
    static void SelectBlockSimulation(ITouchable* block);
    static void EndTouchSimulation();
    // The face the blocks' pointer events reach this handler through.
    static IBlockInput& BlockInput();

    static IInputGameLoop* GameLoop();
    // Null before Initialize.
    static BlockInputHandlerState* CurrentState();

    // What a chain block adds to the chain's progress (default 1) and the glow colour of its style
    // (default white), asked of the block behind the touchable.
    static void SetStackCounter(StackCounter counter);
    static void SetGlowColorSource(GlowColorSource source);
    static int StackCountOf(ITouchable& block);
    static engine::Color GlowColorOf(ITouchable& block);
    // The face colour of a number index (default white): the chain's trail and the number it upgrades to.
    static void SetFaceColorSource(FaceColorSource source);
    static engine::Color FaceColorOf(int colorIndex);

private:
    class ForwardScope;
    struct State;

    static State& GetState();
};

} // namespace tenfold
