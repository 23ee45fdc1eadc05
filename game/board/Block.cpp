/*
 * Runs one tile of the board: where it sits, how it is drawn, its stack, its upgrade and the
 * touches it passes on. The cell and the number index change at once, while tweens bring the
 * picture after them, so the logical state runs ahead of what is seen. Drawing order, name and
 * board lookup all derive from _lastGridIndex. Work that spans frames is guarded by a claim
 * counter, which tells a resumed routine whether the block has a new owner. Tweens that scale the
 * body share _liftTween where they can be interrupted, and StopLift clears it before another
 * scaling starts.
 */
#include "game/board/Block.h"

#include "engine/core/Log.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/board/BlockStackItem.h"
#include "game/board/GridSystem.h"
#include "game/board/IBlockInput.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/config/Look.h"
#include "game/core/Constants.h"
#include "game/core/GameplayFeedback.h"
#include "game/core/IGameplayFeedback.h"
#include "game/core/TutorialProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tenfold {

namespace {

// How far a respawned block drops in from, and how long it takes.
constexpr float RESPAWN_DROP_HEIGHT = 4.f;
constexpr float RESPAWN_DROP_DURATION = 0.2f;
// A highlighted block lifts this much (its body's scale) and quickly; it settles back a little slower.
constexpr float LIFT_SCALE = 1.08f;
constexpr float LIFT_DURATION = Look::Motion::TAP;
constexpr float SETTLE_DURATION = Look::Motion::SHORT;
// A lifted block's digit draws above the chain's trail, which draws above every face.
constexpr int LIFTED_NUMBER_ORDER = Look::Layer::CHAIN_TRAIL + 10;
// The upgrade's pop: how far the survivor squashes, and how fast it squashes and springs back.
constexpr float SQUASH = 0.16f;
// Squash and spring run one after the other, so the whole pop takes 0.07 + 0.28 = 0.35 seconds.
// The digit's delay equals the squash, which makes it roll in during the spring.
constexpr float SQUASH_SECONDS = 0.07f;
constexpr float SPRING_SECONDS = 0.28f;
// The upgrade's burst, board units and seconds; above the blocks, under the boosters' effects.
constexpr int BURST_SPARKS = 10;
constexpr float BURST_SPARK_SIZE = 0.13f;
// Measured from the block's middle: a cell is 1 wide, so sparks end 0.25 beyond the edge along the
// axes.
constexpr float BURST_REACH = 0.75f;
constexpr float BURST_SECONDS = 0.4f;
constexpr int BURST_ORDER = Look::Layer::EFFECTS;
// The stack bubble whose disappearance shakes the camera (the fourth from the bottom).
constexpr size_t SHAKE_BUBBLE_INDEX = 3;

// The digit's colour comes with the style (chosen for contrast); a sprite face is drawn white-tinted, so
// its digit is the style's too.
engine::Color NumberColorOf(const BlockStyleInfo& style) {
    return style.DigitColor;
}

// Numbers of two digits are set smaller so that they stay clear of the pips and the cue.
float NumberSizeFor(int number) {
    // Dividing by BlockScale cancels the shrink of a parent drawn at that scale. If the scale were
    // 0.8, a size of 0.4 would be set as 0.5 and appear as 0.4 again.
    const float size = number >= 10 ? Look::Block::TWO_DIGIT_SIZE : Look::Block::DIGIT_SIZE;
    return size / Constants::BlockScale;
}

engine::Color WithAlpha(engine::Color c, float alpha) {
    // Replaces the alpha rather than multiplying it, so the style colour's own alpha has no
    // effect.
    return {c.r, c.g, c.b, alpha};
}

void SetLayerActive(engine::SpriteRenderer* layer, bool active) {
    if (layer != nullptr) {
        layer->GetNode().SetActive(active);
    }
}

void SetLayerScale(engine::SpriteRenderer* layer, float scale) {
    if (layer != nullptr) {
        layer->GetNode().LocalScale = {scale, scale, 1.f};
    }
}

} // namespace

void Block::Awake() {
    InitialiseLayers();
}

void Block::InitialiseLayers() {
    // The offsets are read from the template's orders here, before SetSortingOrder starts to
    // overwrite them with board orders.
    CaptureLayerOrders();
    SetGlow(false);
    SetLayerActive(GhostRenderer, false);
    GhostMaterialColor = engine::Color(0.5f, 0.5f, 0.5f, 1.f);
    SetLayerScale(DepthRenderer, Constants::BlockScale);
}

void Block::OnDisable() {
    _selectionTween.Kill();
}

float Block::BlockScale() const {
    return Constants::BlockScale;
}

int Block::SortingOrder() const {
    return GridCoordinates::SortingOrder(_lastGridIndex.Row, _lastGridIndex.Column);
}

engine::Vec3 Block::GetPosition() const {
    return GetNode().LocalPosition;
}

// --- placement -------------------------------------------------------------------------------------------

uint64_t Block::Claim() {
    // A new owner also ends the upgrading state, so a block taken over in mid-upgrade becomes
    // selectable again. BeginUpgrade therefore has to set the flag after this call, not before it.
    _upgrading = false;
    return ++_claim;
}

uint64_t Block::BeginUpgrade() {
    const uint64_t claim = Claim();
    _upgrading = true;
    return claim;
}

void Block::EndUpgrade(uint64_t claim) {
    // A late call from an earlier owner must not clear the flag of an upgrade begun since. With
    // claim 4 handed out and claim 5 now current, EndUpgrade(4) does nothing.
    if (IsClaimedBy(claim)) {
        _upgrading = false;
    }
}

bool Block::IsOnBoard() const {
    // A block made outside a board (tests, previews) has no cell to lose.
    return Grid == nullptr || Grid->GetBlockAtIndex(_lastGridIndex.Row, _lastGridIndex.Column) == this;
}

// The order matters: SetGridPosition supplies the index that SetColor prints and the cell that
// SetSortingOrder reads, and the random stack needs both the index and the style's digit colour.
// The body is left at zero scale, so the block stays shrunk until AnimateScaleUp or ResetScale.
void Block::Spawn(GridIndex gridIndex, int colorIndex, const BlockStyleInfo& styleInfo) {
    Claim();
    ClearStack();
    SetZeroScale();
    SetGridPosition(gridIndex, colorIndex);
    SetColor(styleInfo);
    SetSortingOrder();
    CreateRandomStack();
    SetBlockName();
}

// Reuses the block instead of making a new one. The claim stops routines still waiting on its
// former life, and unlike Spawn it comes in at full scale, falling from above its cell.
void Block::ReSpawn(GridIndex gridIndex, int colorIndex, const BlockStyleInfo& styleInfo) {
    Claim();
    ClearStack();
    UpdateGridPosition(gridIndex.Row, gridIndex.Column, colorIndex);
    SetColor(styleInfo);
    SetSortingOrder();
    CreateRandomStack();
    SetBlockName();
}

void Block::SetGridPosition(GridIndex gridIndex, int colorIndex) {
    _lastGridIndex = gridIndex;
    _colorIndex = colorIndex;
    GetNode().LocalPosition = GridCoordinates::GetGridPosition(gridIndex);
}

void Block::UpdateGridPosition(int row, int col, int colorIndex) {
    _colorIndex = colorIndex;
    _lastGridIndex = {row, col};
    SetGlow(false);
    ResetScale();
    engine::Node& node = GetNode();
    const engine::Vec3 target = GridCoordinates::GetGridPosition(row, col);
    // A move still running would keep writing the position and fight the new drop, so it is killed
    // before the block is put above its target.
    _moveTween.Kill();
    node.LocalPosition = target + engine::Vec3(0.f, RESPAWN_DROP_HEIGHT, 0.f);
    node.SetActive(true);
    node.LocalScale = engine::Vec3::One();
    _moveTween = engine::Tweens::Move(node, target, RESPAWN_DROP_DURATION).SetEase(engine::Ease::OutBounce);
}

// Changes only the block's own idea of its cell; the grid is not written here. Until the caller
// stores the block in that cell, IsOnBoard is false for a block with a Grid, and an upgrade
// finishing then would be dropped.
engine::Tween Block::AnimateToNewGridPosition(int row, int col) {
    _lastGridIndex = {row, col};
    SetSortingOrder();
    SetBlockName();
    const float duration = Config ? Config->FallDuration : 0.16f;
    const engine::Ease ease = Config ? Config->FallEase : engine::Ease::OutBounce;
    _moveTween.Kill();
    _moveTween =
        engine::Tweens::Move(GetNode(), GridCoordinates::GetGridPosition(row, col), duration).SetEase(ease);
    return _moveTween;
}

engine::Tween Block::SwapBlockToNewPosition(int row, int col) {
    _lastGridIndex = {row, col};
    SetSortingOrder();
    SetBlockName();
    // Unlike a fall, a swap enters the block into the grid itself, before the movement starts, so
    // board lookups see the new layout while the tiles are still travelling.
    if (Grid != nullptr) {
        Grid->AddToGrid(row, col, this);
    }
    const engine::Vec3 target = GridCoordinates::GetGridPosition(row, col);
    const float speed = Config ? Config->SwapSpeed : 0.3f;
    const float distance = engine::Vec3::Distance(GetNode().LocalPosition, target);
    // Config gives a speed here, not a time, so longer swaps take longer: a distance of 2 at speed
    // 4 lasts 0.5 seconds. A speed of zero or less gives duration 0 and avoids the division.
    const float duration = speed > 0.f ? distance / speed : 0.f;
    const engine::Ease ease = Config ? Config->SwapEase : engine::Ease::OutBounce;
    _moveTween.Kill();
    _moveTween = engine::Tweens::Move(GetNode(), target, duration).SetEase(ease);
    return _moveTween;
}

// --- stacks ----------------------------------------------------------------------------------------------

void Block::ClearStack() {
    // The bubbles are nodes of their own, so they are destroyed before the list that points to
    // them is emptied. The count returns to 1, since the block itself counts as the first of its
    // stack.
    for (BlockStackItem* bubble : _stacksBubbles) {
        GetWorld().Destroy(bubble->GetNode());
    }
    _stacksBubbles = {};
    _stackCount = 1;
}

void Block::AddToStack(int count) {
    // SpawnStackedBubble raises _stackCount on each pass, so the start is fixed first; a bound
    // read from the live count would keep moving away. From a count of 1, adding 3 runs k through
    // 2, 3 and 4 and ends at 4. A count of zero or less adds nothing.
    const int start = _stackCount;
    for (int k = start + 1; k <= start + count; ++k) {
        SpawnStackedBubble(k);
    }
}

void Block::AnimateAddToStack(int count) {
    UnHighlight();
    AddToStack(count);
}

void Block::FtueAddToStack(int count) {
    SetZeroScale();
    AddToStack(count);
}

void Block::SpawnStackedBubble(int index) {
    // Counted before the template is checked, so the stack's value is right even for a block that
    // has no bubble to draw. StackCount can thus exceed the number of bubbles by more than one.
    ++_stackCount;
    if (StackItem == nullptr) {
        return;
    }
    engine::Node& templateNode = StackItem->GetNode();
    engine::Node* parent = templateNode.Parent();
    if (parent == nullptr) {
        return;
    }
    engine::Node& copy = GetWorld().CreateNode(templateNode.Name, parent);
    copy.LocalPosition = templateNode.LocalPosition;
    copy.LocalRotation = templateNode.LocalRotation;
    auto* sprite = &copy.AddComponent<engine::SpriteRenderer>();
    if (StackItem->SpriteRenderer != nullptr) {
        sprite->CopyLookFrom(*StackItem->SpriteRenderer);
    }
    auto& bubble = copy.AddComponent<BlockStackItem>();
    bubble.SpriteRenderer = sprite;
    bubble.Config = StackItem->Config;
    if (sprite != nullptr) {
        sprite->Tint = WithAlpha(_blockStyleInfo.DigitColor, Look::Palette::PIP_ALPHA);
    }
    bubble.Init(index, SortingOrder() + PIP_ORDER_OFFSET);
    _stacksBubbles.push_back(&bubble);
}

void Block::CreateRandomStack() {
    if (TutorialProgress::IsActive() || StackRandom == nullptr) {
        return;
    }
    const int minIndex = Constants::MinIndexForLevel();
    if (_colorIndex > minIndex + Constants::SpawnVariation) {
        return;
    }
    // The lowest index of the level may get the tallest stacks, and higher ones get less. A draw
    // from 1 to cap - 1 is added to the block's own 1, so cap 5 gives totals of 2 to 5, cap 3
    // gives 2 or 3, and cap 2 gives 2. Draws of 0 or from cap upwards leave a single block.
    const int cap = _colorIndex == minIndex ? 5 : (_colorIndex == minIndex + 1 ? 3 : 2);
    const int draw = StackRandom->Range(0, 2 * cap);
    if (draw == 0 || draw >= cap) {
        return;
    }
    AddToStack(draw);
}

// --- upgrade and removal ---------------------------------------------------------------------------------

engine::Routine Block::UpgradeBlockNumber(int index, GridIndex gridIndex, BlockStyleInfo blockStyleInfo) {
    // Input reopens while an upgrade still animates: the block may fall, be claimed by a booster or a
    // sweep, or be destroyed during one of the waits. A claimed or destroyed block is left alone; a
    // fallen one is upgraded where it is now, never written back to the cell it started in.
    (void)gridIndex;
    const engine::WeakRef<Block> self(this);
    // Takes the claim current when the routine starts, so BeginUpgrade must come first; any Claim
    // made afterwards ends this routine at its next check.
    const uint64_t claim = _claim;
    for (int i = static_cast<int>(_stacksBubbles.size()) - 1; i >= 0; --i) {
        // The stack may have become shorter during a wait, so the index is tested again before it
        // is used.
        if (static_cast<size_t>(i) >= _stacksBubbles.size()) {
            continue;
        }
        const bool lastItem = i == static_cast<int>(_stacksBubbles.size()) - 1;
        const float wait = _stacksBubbles[static_cast<size_t>(i)]->Hide(lastItem);
        co_await engine::Wait(wait);
        // Life is tested before the claim because IsClaimedBy reads a member, which is only
        // possible while the block exists.
        if (!self.IsAlive() || !IsClaimedBy(claim)) {
            co_return;
        }
        if (static_cast<size_t>(i) == SHAKE_BUBBLE_INDEX) {
            GameplayFeedback::Get().BlockPlaced();
        }
    }
    // Leaving the grid does not by itself move the claim on, so the cell is checked separately
    // before the new number is written.
    if (!IsOnBoard()) {
        engine::Log::Warning("[WARN][Block] " + GetNode().Name + " left the board during its upgrade");
        co_return;
    }
    UnHighlight();
    // SetColor prints the number from _colorIndex, so the index is set first. Clearing the stack
    // before it also spares recolouring bubbles that are about to go.
    _colorIndex = index;
    ClearStack();
    SetColor(blockStyleInfo);
    SetSortingOrder();
    PlayUpgradePop();
}

void Block::PlayUpgradePop() {
    if (DepthRenderer == nullptr) {
        return;
    }
    // The survivor squashes and springs back; the new number rolls in from a flat line. The pop takes the
    // lift's place: both scale the body.
    StopLift();
    engine::Node& body = DepthRenderer->GetNode();
    const float rest = Constants::BlockScale;
    engine::Sequence sequence(GetWorld().Tweens());
    // Widens the body to 1.16 times its rest width and flattens it to 0.84 of its height, then
    // returns both to rest with a slight overshoot.
    sequence.Append(
        engine::Tweens::Scale(body, {rest * (1.f + SQUASH), rest * (1.f - SQUASH), 1.f}, SQUASH_SECONDS)
            .SetEase(engine::Ease::OutQuad));
    sequence.Append(engine::Tweens::Scale(body, rest, SPRING_SECONDS).SetEase(engine::Ease::OutBack));
    Block* self = this;
    engine::WeakRef<Block> alive(this);
    // A pop cut short would leave the body squashed, so a kill restores its scale, including the
    // lift if the block is highlighted by then. The weak reference covers a kill that comes once
    // the block is gone.
    sequence.OnKill([self, alive] {
        if (alive.IsAlive()) {
            self->ResetScale();
        }
    });
    sequence.SetLink(*this);
    // Kept as the lift tween so that the next lift, drop or scale reset stops the pop through the
    // same handle.
    _liftTween = sequence;
    if (NumberText != nullptr) {
        engine::Node& digits = NumberText->GetNode();
        // The scale is saved before the height is flattened, as it is the value the digit grows
        // back to.
        const engine::Vec3 scale = digits.LocalScale;
        digits.LocalScale = {scale.x, 0.f, scale.z};
        engine::Tweens::Scale(digits, scale, SPRING_SECONDS)
            .SetDelay(SQUASH_SECONDS)
            .SetEase(engine::Ease::OutBack);
    }
    SpawnBurst();
}

void Block::SpawnBurst() {
    // The burst hangs beside the block, not under it, so it neither moves nor squashes with the
    // tile and can outlast it.
    engine::Node* parent = GetNode().Parent();
    if (parent == nullptr) {
        return;
    }
    // Sparks in the block's own colour, thrown out from its middle; they fade and go.
    engine::Node& burst = GetWorld().CreateNode("UpgradeBurst", parent);
    // A block's origin is the corner of its cell, so half a cell each way reaches the middle.
    burst.LocalPosition = GetNode().LocalPosition + engine::Vec3{0.5f, 0.5f, 0.f};
    for (int i = 0; i < BURST_SPARKS; ++i) {
        // Spreads the sparks evenly over a full turn: ten of them stand 36 degrees apart, the
        // first pointing along positive x.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(BURST_SPARKS);
        engine::Node& spark = GetWorld().CreateNode("Spark", &burst);
        auto& dot = spark.AddComponent<engine::SpriteRenderer>();
        dot.Shape = engine::SpriteShape::Circle;
        dot.Size = {BURST_SPARK_SIZE, BURST_SPARK_SIZE};
        dot.Tint = _color;
        dot.SortingOrder = BURST_ORDER;
        const engine::Vec3 out{BURST_REACH * std::cos(angle), BURST_REACH * std::sin(angle), 0.f};
        engine::Tweens::Move(spark, out, BURST_SECONDS).SetEase(engine::Ease::OutCubic);
        engine::Tweens::Fade(dot, 0.f, BURST_SECONDS).SetEase(engine::Ease::InQuad);
    }
    engine::Node* node = &burst;
    // The delay equals the sparks' fade, so the parent goes when they have become invisible and
    // takes them with it.
    engine::Tweens::DelayedCall(GetWorld().Tweens(), BURST_SECONDS,
                                [node] { node->GetWorld().Destroy(*node); });
}

void Block::MarkAsMerging() {
    // Overwrites the number index, so whoever may need to undo the marking has to keep the old
    // index and hand it to ResetMarker.
    _colorIndex = Constants::InvisibleBlockId;
}

void Block::AnimateDrop(bool canDestroy, float duration) {
    // A lift or pop still running would scale the body against the shrink.
    StopLift();
    for (engine::SpriteRenderer* layer : {DepthRenderer, ShadowRenderer, HighlightRenderer, GhostRenderer}) {
        if (layer != nullptr) {
            engine::Tweens::Scale(layer->GetNode(), 0.f, duration).SetEase(engine::Ease::InBack);
        }
    }
    if (MainRenderer == nullptr) {
        return;
    }
    engine::Tween main =
        engine::Tweens::Scale(MainRenderer->GetNode(), 0.f, duration).SetEase(engine::Ease::InBack);
    if (!canDestroy) {
        return;
    }
    engine::Node* node = &GetNode();
    // The node lives until the face has finished shrinking. With canDestroy false this point is
    // not reached, and the shrunken block remains for its owner to use again.
    main.OnComplete([node] { node->GetWorld().Destroy(*node); });
}

void Block::AnimateScaleUp(float duration) {
    StopLift();
    if (DepthRenderer == nullptr) {
        return;
    }
    // Starts from zero whatever the scale was, so the growth looks the same after SetZeroScale or
    // from a block already at rest.
    SetLayerScale(DepthRenderer, 0.f);
    engine::Tweens::Scale(DepthRenderer->GetNode(), Constants::BlockScale, duration)
        .SetEase(engine::Ease::OutBack);
}

void Block::SetZeroScale() {
    StopLift();
    SetLayerScale(DepthRenderer, 0.f);
}

void Block::ResetScale() {
    StopLift();
    // Rest means the lifted size for a block that is still highlighted, so a reset does not drop
    // it out of its lift.
    SetLayerScale(DepthRenderer, Constants::BlockScale * (_lifted ? LIFT_SCALE : 1.f));
    SetLayerScale(GlowBgRenderer, 1.f);
}

// --- look ------------------------------------------------------------------------------------------------

void Block::SetColor(const BlockStyleInfo& blockInfo) {
    _blockStyleInfo = blockInfo;
    _color = blockInfo.BlockColor;
    if (MainRenderer != nullptr) {
        MainRenderer->Tint = blockInfo.BlockColor;
    }
    if (DepthRenderer != nullptr) {
        DepthRenderer->Tint = blockInfo.DepthColor;
    }
    if (GlowRenderer != nullptr) {
        GlowRenderer->Tint = blockInfo.GlowColor;
    }
    if (blockInfo.Sprite.empty()) {
        if (ShadowRenderer != nullptr) {
            ShadowRenderer->Tint = blockInfo.ShadowColor;
        }
    } else {
        if (MainRenderer != nullptr) {
            MainRenderer->Sprite = blockInfo.Sprite;
            // A tint multiplies the sprite's own colours, so white shows them unchanged. _color
            // still holds the style's block colour, which the burst uses.
            MainRenderer->Tint = engine::Color::White();
        }
        if (ShadowRenderer != nullptr) {
            ShadowRenderer->Sprite = blockInfo.Sprite;
        }
    }
    if (NumberText != nullptr) {
        // The index counts from 0 and the face from 1: index 9 reads "10" and takes the two-digit
        // size. A negative index shows no text.
        NumberText->Text = _colorIndex >= 0 ? std::to_string(_colorIndex + 1) : std::string();
        NumberText->Tint = NumberColorOf(blockInfo);
        NumberText->FontSize = NumberSizeFor(_colorIndex + 1);
    }
    for (BlockStackItem* bubble : _stacksBubbles) {
        if (bubble->SpriteRenderer != nullptr) {
            bubble->SpriteRenderer->Tint = WithAlpha(blockInfo.DigitColor, Look::Palette::PIP_ALPHA);
        }
    }
    // Comes last because the ring's fill copies the tint the face has just been given.
    SetCue(blockInfo);
}

void Block::SetCue(const BlockStyleInfo& style) {
    const engine::Color ink = WithAlpha(style.DigitColor, Look::Block::CUE_ALPHA);
    for (engine::SpriteRenderer* dot : CueDotRenderers) {
        if (dot != nullptr) {
            dot->Tint = ink;
            dot->GetNode().SetActive(style.CueDots);
        }
    }
    // The dots above do not depend on the ring, so they are set before this exit. The ring needs
    // both of its rectangles and the face it is measured from.
    if (CueRingRenderer == nullptr || CueFillRenderer == nullptr || MainRenderer == nullptr) {
        return;
    }
    const bool ring = style.CueRing > 0;
    CueRingRenderer->GetNode().SetActive(ring);
    CueFillRenderer->GetNode().SetActive(ring);
    if (!ring) {
        return;
    }
    const bool heavy = style.CueRing > 1;
    const float inset =
        (heavy ? Look::Block::CUE_HEAVY_RING_INSET : Look::Block::CUE_RING_INSET) / Constants::BlockScale;
    const float width =
        (heavy ? Look::Block::CUE_HEAVY_RING_WIDTH : Look::Block::CUE_RING_WIDTH) / Constants::BlockScale;
    const engine::Vec2 face = MainRenderer->Size;
    const float radius = MainRenderer->CornerRadius;
    // Each rectangle loses its inset on both sides. With a face of 1, an inset of 0.1 and a width
    // of 0.05, the ring is 0.8 and the fill 0.7, which leaves a band of 0.05 all round. The radii
    // shrink by the same amounts to keep the corners parallel, stopping at 0.
    CueRingRenderer->Size = {face.x - 2.f * inset, face.y - 2.f * inset};
    CueRingRenderer->CornerRadius = std::max(0.f, radius - inset);
    CueRingRenderer->Tint = ink;
    CueFillRenderer->Size = {face.x - 2.f * (inset + width), face.y - 2.f * (inset + width)};
    CueFillRenderer->CornerRadius = std::max(0.f, radius - inset - width);
    CueFillRenderer->Tint = MainRenderer->Tint;
}

void Block::CaptureLayerOrders() {
    if (MainRenderer == nullptr) {
        return;
    }
    const int main = MainRenderer->SortingOrder;
    // Emptied first so that calling InitialiseLayers again does not list a layer twice.
    _layerOrders.clear();
    for (engine::SpriteRenderer* layer :
         {DepthRenderer, ShadowRenderer, GlowRenderer, GlowBgRenderer, GhostRenderer, HighlightRenderer,
          CueRingRenderer, CueFillRenderer, CueDotRenderers[0], CueDotRenderers[1]}) {
        if (layer != nullptr && layer != MainRenderer) {
            // Stores a distance from the face, not an absolute order. A layer at 8 with the face
            // at 10 gives -2, so on a block of order 50 it draws at 48.
            _layerOrders.push_back({layer, layer->SortingOrder - main});
        }
    }
    _numberOrderOffset = NumberText != nullptr ? NumberText->SortingOrder - main : 0;
}

void Block::SetSortingOrder() {
    if (TutorialProgress::IsActive()) {
        return;
    }
    const int order = SortingOrder();
    if (MainRenderer != nullptr) {
        MainRenderer->SortingOrder = order;
    }
    // The other layers and the number keep their place around the face, so the face never covers them.
    for (const LayerOrder& layer : _layerOrders) {
        layer.Renderer->SortingOrder = order + layer.Offset;
    }
    if (NumberText != nullptr) {
        // A lifted digit stays above the trail; it takes its new place when the block settles.
        (_lifted ? _restingNumberOrder : NumberText->SortingOrder) = order + _numberOrderOffset;
    }
    // Each pip draws one step above the one before it: on a block of order 50 they take 56, 57, 58
    // and so on.
    for (size_t i = 0; i < _stacksBubbles.size(); ++i) {
        if (_stacksBubbles[i]->SpriteRenderer != nullptr) {
            _stacksBubbles[i]->SpriteRenderer->SortingOrder = order + PIP_ORDER_OFFSET + static_cast<int>(i);
        }
    }
}

void Block::SetBlockName() {
    GetNode().Name = GridCoordinates::BlockName(_lastGridIndex.Row, _lastGridIndex.Column);
}

void Block::SetGlow(bool on) {
    SetLayerActive(GlowRenderer, on);
    SetLayerActive(GlowBgRenderer, on);
}

void Block::Lift(bool lifted) {
    const bool was = _lifted;
    _lifted = lifted;
    SetGlow(lifted);
    // The resting order is saved only on the change to lifted. A second Highlight in a row would
    // otherwise save the raised order, and the digit would stay above the trail after settling.
    if (NumberText != nullptr && lifted != was) {
        if (lifted) {
            _restingNumberOrder = NumberText->SortingOrder;
        }
        NumberText->SortingOrder = lifted ? LIFTED_NUMBER_ORDER : _restingNumberOrder;
    }
    // Only a lifted body settles: one shrunk away, dropping or growing in is left to its own tween.
    if (DepthRenderer == nullptr || (!lifted && !was)) {
        return;
    }
    // A quick highlight and release overlap, so the earlier tween is stopped and the new one
    // starts from whatever size the body has reached.
    _liftTween.Kill();
    const float scale = Constants::BlockScale * (lifted ? LIFT_SCALE : 1.f);
    _liftTween = engine::Tweens::Scale(DepthRenderer->GetNode(), engine::Vec3{scale, scale, 1.f},
                                       lifted ? LIFT_DURATION : SETTLE_DURATION)
                     .SetEase(lifted ? Look::Motion::ENTER_EASE : Look::Motion::MOVE_EASE);
    _liftTween.SetLink(*this);
}

void Block::Highlight() {
    Lift(true);
}

void Block::UnHighlight() {
    Lift(false);
}

// --- pointer ---------------------------------------------------------------------------------------------

bool Block::HitTest(const engine::Camera& camera, engine::Vec2 canvasPoint) const {
    const engine::Vec3 world = camera.CanvasToWorld(canvasPoint);
    const engine::Node& node = GetNode();
    const engine::Vec3 local = node.InverseTransformPoint(world);
    // In the block's own space the cell runs from 0 to 1 on both axes, edges included, so the
    // whole square takes a press, even where the drawn tile is smaller.
    return local.x >= 0.f && local.x <= 1.f && local.y >= 0.f && local.y <= 1.f;
}

bool Block::HitTestWhilePressed(const engine::Camera& camera, engine::Vec2 canvasPoint) const {
    const engine::Vec3 local = GetNode().InverseTransformPoint(camera.CanvasToWorld(canvasPoint));
    const float dx = local.x - 0.5f;
    const float dy = local.y - 0.5f;
    // Compares squares, so no root is needed. At (0.9, 0.9) the sum is 0.16 + 0.16 = 0.32, above
    // 0.25, so a drag misses a corner that a press would hit; at (0.5, 0.95) it is 0.2025 and the
    // block is entered.
    return dx * dx + dy * dy <= DRAG_RADIUS * DRAG_RADIUS;
}

int64_t Block::PickOrder() const {
    // Uses the grid's drawing order, which a highlight does not change, so lifting a block leaves
    // its pick order as it was.
    return SortingOrder();
}

void Block::OnPointerDown(engine::Vec2 canvasPoint) {
    (void)canvasPoint;
    if (Input != nullptr) {
        // The touch is opened before its first block is reported; blocks entered later in the drag
        // arrive through OnPointerEnter without another start.
        Input->StartedTouch();
        Input->SelectBlock(this);
    }
}

void Block::OnPointerEnter(engine::Vec2 canvasPoint) {
    (void)canvasPoint;
    if (Input != nullptr) {
        Input->SelectBlock(this);
    }
}

void Block::OnPointerUp(engine::Vec2 canvasPoint) {
    (void)canvasPoint;
    if (Input != nullptr) {
        // Ends the touch as a whole and names no block, so it does not matter which tile receives
        // the release.
        Input->EndedTouch();
    }
}

} // namespace tenfold
