/*
 * Drives the game by queueing synthetic pointer events on the world. Each Update either plays out
 * the queued gesture, one event at a time, or, with nothing queued and the pause over, makes one
 * new decision. A decision looks for a button to press first and turns to the board if there is
 * none; both outcomes fill the same queue, which Update then drains. One shared countdown spaces
 * events, gestures and retries, so code that fills the queue must also set it.
 */
#include "game/app/Autoplay.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/board/Block.h"
#include "game/board/GridSystem.h"
#include "game/core/Constants.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/variables/Bool.h"
#include "game/variables/Int.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace tenfold {

namespace {

// A block's face centre, from its origin at the cell's lower-left corner.
constexpr engine::Vec3 FACE_CENTRE{0.5f, 0.5f, 0.f};
// How far a falling or dropping block may still be from its cell for the board to count as at rest.
constexpr float AT_CELL = 0.02f;
// A trying-again press on the level-end card, not the HUD's retry.
constexpr const char* CARD_NODE = "Card";

bool IsNamed(const engine::Button& button, const char* name) {
    return button.GetNode().Name == name;
}

bool OnCard(const engine::Button& button) {
    const engine::Node* parent = button.GetNode().Parent();
    return parent != nullptr && parent->Name == CARD_NODE;
}

// Empty and hidden cells are skipped, so a board without visible blocks counts as at rest. A
// visible block must have a colour index of zero or more and lie within AT_CELL on both axes: an
// offset of 0.01 passes, 0.03 does not.
bool BoardAtRest(const GridSystem& grid) {
    for (int32_t row = 0; row < Constants::Rows; ++row) {
        for (int32_t col = 0; col < Constants::Columns; ++col) {
            const Block* block = grid.GetBlockAtIndex(row, col);
            if (block == nullptr || !block->GetNode().ActiveInHierarchy()) {
                continue;
            }
            const engine::Vec3 offset =
                block->GetNode().LocalPosition - GridCoordinates::GetGridPosition(row, col);
            if (block->ColorIndex() < 0 || std::fabs(offset.x) > AT_CELL || std::fabs(offset.y) > AT_CELL) {
                return false;
            }
        }
    }
    return true;
}

// Hidden blocks (the tutorial's) are no part of any chain.
sim::SimBoard ReadBoard(const GridSystem& grid) {
    sim::SimBoard board{grid.GetBlockIndexes(), GridIndexes(Constants::Rows, Constants::Columns, 0)};
    for (int32_t row = 0; row < Constants::Rows; ++row) {
        for (int32_t col = 0; col < Constants::Columns; ++col) {
            const Block* block = grid.GetBlockAtIndex(row, col);
            if (block == nullptr) {
                continue;
            }
            // Hidden cells and a block still being upgraded cannot join a chain.
            if (!block->GetNode().ActiveInHierarchy() || !block->IsSelectable()) {
                // The stack count stays at the 0 it was initialised with, since the loop moves on
                // before reading it.
                board.Numbers[row][static_cast<size_t>(col)] = Constants::InvisibleBlockId;
                continue;
            }
            board.Stacks[row][static_cast<size_t>(col)] = block->StackCount();
        }
    }
    return board;
}

} // namespace

void Autoplay::Update() {
    if (!_pending.empty()) {
        if (--_wait > 0) {
            return;
        }
        GetWorld().QueuePointer(_pending.front());
        _pending.pop_front();
        // With 4 frames per event and 20 after a gesture, a three-cell chain sends its four events
        // on updates 1, 5, 9 and 13, and the next decision comes on update 33.
        _wait = _pending.empty() ? FRAMES_AFTER_GESTURE : FRAMES_PER_EVENT;
        return;
    }
    if (--_wait > 0) {
        return;
    }
    Decide();
}

void Autoplay::Decide() {
    if (engine::Button* button = ScreenButton()) {
        // A button's world position is used as a canvas point directly, while blocks go through
        // the camera in TryDrawChain.
        const engine::Vec3 centre = button->GetNode().WorldPosition();
        Press({centre.x, centre.y});
        return;
    }
    const GameLoop* loop = GetWorld().Root().GetComponentInChildren<GameLoop>();
    // The order of the tests matters: Grid is checked before it is dereferenced, and TryDrawChain
    // comes last because it queues events.
    if (loop != nullptr && loop->IsActiveAndEnabled() && loop->AllowInput() && loop->Grid != nullptr &&
        BoardAtRest(*loop->Grid) && TryDrawChain(*loop)) {
        return;
    }
    _wait = FRAMES_PER_EVENT;
}

engine::Button* Autoplay::ScreenButton() const {
    // In order of preference: moving on beats watching an ad, which beats starting over.
    static constexpr std::array<const char*, 5> PREFERRED = {"ContinueButton", "NextButton", "PlayButton",
                                                             "WatchButton", "RestartButton"};
    std::vector<engine::Button*> buttons;
    GetWorld().Root().GetComponentsInChildren(buttons);
    // Names form the outer loop, so a ContinueButton found late in the tree still wins over a
    // PlayButton found first.
    for (const char* name : PREFERRED) {
        for (engine::Button* button : buttons) {
            if (!button->IsActiveAndEnabled() || !button->IsInteractable() || !IsNamed(*button, name)) {
                continue;
            }
            if (std::strcmp(name, "RestartButton") == 0 && !OnCard(*button)) {
                continue;
            }
            return button;
        }
    }
    return nullptr;
}

bool Autoplay::TryDrawChain(const GameLoop& loop) {
    // Falls back to 3 when the variable is not wired.
    const int minLength = loop.BlocksCountToMerge != nullptr ? loop.BlocksCountToMerge->Value : 3;
    const bool diagonal = (loop.AllowDiagonalMerge != nullptr && loop.AllowDiagonalMerge->Value) ||
                          GameplayTutorial::IsActive();
    const std::optional<sim::Chain> chain = _policy.Choose(ReadBoard(*loop.Grid), {minLength, diagonal});
    if (!chain || chain->empty()) {
        return false;
    }
    const engine::Camera& camera = GetWorld().GetCamera();
    for (size_t i = 0; i < chain->size(); ++i) {
        const GridIndex cell = (*chain)[i];
        const Block* block = loop.Grid->GetBlockAtIndex(cell.Row, cell.Column);
        if (block == nullptr) {
            // Drops the Down and moves already queued, so a half-built gesture is not played;
            // Decide then waits FRAMES_PER_EVENT before trying again.
            _pending.clear();
            return false;
        }
        const engine::Vec2 point = camera.WorldToCanvas(block->GetNode().WorldPosition() + FACE_CENTRE);
        Queue(i == 0 ? engine::PointerPhase::Down : engine::PointerPhase::Move, point);
        // The release happens at the last cell's own point, so a one-cell chain yields just Down
        // and Up there.
        if (i + 1 == chain->size()) {
            Queue(engine::PointerPhase::Up, point);
        }
    }
    _wait = 1;
    return true;
}

void Autoplay::Press(engine::Vec2 canvasPoint) {
    Queue(engine::PointerPhase::Down, canvasPoint);
    Queue(engine::PointerPhase::Up, canvasPoint);
    _wait = 1;
}

} // namespace tenfold
