#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/input/PointerTarget.h"
#include "engine/tween/Tween.h"
#include "game/board/BlockStyleInfo.h"
#include "game/board/GridCoordinates.h"
#include "game/board/ITouchable.h"

#include <vector>

namespace engine {
class Node;
class RandomGenerator;
class SpriteRenderer;
class TextRenderer;
} // namespace engine

namespace tenfold {

class BlockMergeAnimation;
class BlockStackItem;
class GridSystem;
class IBlockInput;
class MergeAnimationConfig;

// One tile of the board: a number index (shown as index + 1), a stack count of at least 1 drawn as
// bubbles above it, its cell, and its look. Input reaches it through the pointer and ITouchable.
class Block : public engine::PointerTarget, public ITouchable {
public:
    // The sprite layers, bottom to top as the template lays them out.
    engine::SpriteRenderer* DepthRenderer = nullptr;
    engine::SpriteRenderer* MainRenderer = nullptr;
    engine::SpriteRenderer* ShadowRenderer = nullptr;
    engine::SpriteRenderer* GlowRenderer = nullptr;
    engine::SpriteRenderer* GlowBgRenderer = nullptr;
    engine::SpriteRenderer* GhostRenderer = nullptr;
    engine::SpriteRenderer* HighlightRenderer = nullptr;
    // The number drawn on the face (index + 1), so a number never shows by colour alone.
    engine::TextRenderer* NumberText = nullptr;
    // The second cue of a style past the first lap of hues: an inner ring (drawn as a ring-coloured
    // rounded rectangle with a face-coloured one inside) and two dots. Optional.
    engine::SpriteRenderer* CueRingRenderer = nullptr;
    engine::SpriteRenderer* CueFillRenderer = nullptr;
    engine::SpriteRenderer* CueDotRenderers[2] = {nullptr, nullptr};
    // Stack pips draw from this offset above the block's grid order, over the face and its cue.
    static constexpr int PIP_ORDER_OFFSET = 6;
    // Template of a stack bubble (inactive); copies are made beside it under its parent, which belongs to the
    // block's face, so they move, scale, fade and die with it.
    BlockStackItem* StackItem = nullptr;
    BlockMergeAnimation* MergeAnimation = nullptr;
    const MergeAnimationConfig* Config = nullptr;
    GridSystem* Grid = nullptr;
    // Where its touches go; unwired, the block takes no input.
    IBlockInput* Input = nullptr;
    // The run's stream for random stacks; unset, new blocks get none.
    engine::RandomGenerator* StackRandom = nullptr;
    // Material colour of the ghost layer, set on creation.
    engine::Color GhostMaterialColor;

    // Creation-time look of the layers: glow and ghost off, the body at rest scale. Safe to call again.
    void InitialiseLayers();

    // Placement and life cycle.
    void Spawn(GridIndex gridIndex, int colorIndex, const BlockStyleInfo& styleInfo);
    void ReSpawn(GridIndex gridIndex, int colorIndex, const BlockStyleInfo& styleInfo);
    void UpdateGridPosition(int row, int col, int colorIndex);
    engine::Tween AnimateToNewGridPosition(int row, int col);
    engine::Tween SwapBlockToNewPosition(int row, int col);
    void SetGridIndex(int row, int col) { _lastGridIndex = {row, col}; }
    void SetGridPosition(GridIndex gridIndex, int colorIndex);

    // Stacks.
    void ClearStack();
    void AddToStack(int count);
    void AnimateAddToStack(int count);
    void FtueAddToStack(int count);
    void CreateRandomStack();

    // Ownership across frames. Whatever takes the block over (a chain, a booster, a sweep, a respawn)
    // claims it; a routine that started on the block for an earlier owner sees the claim has moved on
    // when it resumes and leaves the block alone.
    uint64_t Claim();
    bool IsClaimedBy(uint64_t claim) const { return _claim == claim; }
    // The block is being upgraded: no chain or booster pick may take it until the upgrade has ended.
    uint64_t BeginUpgrade();
    void EndUpgrade(uint64_t claim);
    bool IsUpgrading() const { return _upgrading; }
    // The board holds this block in the cell the block believes it is in.
    bool IsOnBoard() const;

    // Upgrade and removal. The block is upgraded in the cell it is in when the upgrade ends (it may have
    // fallen meanwhile); gridIndex is where it started. Dropped when the block was claimed or left the
    // board during a wait.
    engine::Routine UpgradeBlockNumber(int index, GridIndex gridIndex, BlockStyleInfo blockStyleInfo);
    void MarkAsMerging();
    void ResetMarker(int colorIndex) { _colorIndex = colorIndex; }
    void AnimateDrop(bool canDestroy, float duration);
    void AnimateScaleUp(float duration);
    void SetZeroScale();
    void ResetScale();

    // Look.
    void SetColor(const BlockStyleInfo& blockInfo);
    void SetSortingOrder();
    void SetBlockName();
    engine::Color BlockColor() const { return _blockStyleInfo.BlockColor; }
    engine::Color GlowColor() const { return _blockStyleInfo.GlowColor; }
    float BlockScale() const;
    const BlockStyleInfo& StyleInfo() const { return _blockStyleInfo; }

    int ColorIndex() const { return _colorIndex; }
    int StackCount() const { return _stackCount; }
    int SortingOrder() const;
    const std::vector<BlockStackItem*>& StackBubbles() const { return _stacksBubbles; }

    // ITouchable.
    int GetBlockColorIndex() const override { return _colorIndex; }
    void Highlight() override;
    void UnHighlight() override;
    void Select() override {}
    void DeSelect() override {}
    engine::Vec3 GetPosition() const override;
    GridIndex GetGridIndex() const override { return _lastGridIndex; }
    Block* GetBlock() override { return this; }
    bool IsSelectable() const override { return !_upgrading; }
    // Highlighted: lifted above its neighbours' look until UnHighlight.
    bool IsLifted() const { return _lifted; }

    // Pointer. A press lands anywhere on the cell; a drag enters a block only inside the circle inscribed in
    // its cell, so a finger crossing the corner between diagonal neighbours reaches the diagonal one
    // without picking the orthogonal blocks beside the way.
    static constexpr float DRAG_RADIUS = 0.5f;
    bool HitTest(const engine::Camera& camera, engine::Vec2 canvasPoint) const override;
    bool HitTestWhilePressed(const engine::Camera& camera, engine::Vec2 canvasPoint) const override;
    int64_t PickOrder() const override;
    void OnPointerDown(engine::Vec2 canvasPoint) override;
    void OnPointerEnter(engine::Vec2 canvasPoint) override;
    void OnPointerUp(engine::Vec2 canvasPoint) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SpawnStackedBubble(int index);
    void CaptureLayerOrders();
    void SetGlow(bool on);
    void SetCue(const BlockStyleInfo& style);
    // Lifts the body a little (larger, glowing, its digit above the chain's trail) or settles it back.
    void Lift(bool lifted);
    void StopLift() { _liftTween.Kill(); }
    void PlayUpgradePop();
    void SpawnBurst();

    GridIndex _lastGridIndex;
    engine::Color _color;
    BlockStyleInfo _blockStyleInfo;
    int _colorIndex = 0;
    int _stackCount = 1;
    // Drawing orders of the other layers relative to the face, as the template set them.
    struct LayerOrder {
        engine::SpriteRenderer* Renderer;
        int Offset;
    };
    std::vector<LayerOrder> _layerOrders;
    int _numberOrderOffset = 0;
    // Moves on with every new owner (see Claim).
    uint64_t _claim = 0;
    bool _upgrading = false;
    std::vector<BlockStackItem*> _stacksBubbles;
    engine::Tween _liftTween;
    bool _lifted = false;
    // Where the digit draws while the block is not lifted.
    int _restingNumberOrder = 0;
    engine::Tween _selectionTween;
    engine::Tween _moveTween;
};

} // namespace tenfold
