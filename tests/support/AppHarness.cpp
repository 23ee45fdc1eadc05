/*
 * Drives the whole application without a display, so that tests can set up a board, send pointer
 * input and wait for a state. Open builds the world, then the runner over it, then the
 * application; it must come before the calls that read state, run frames or touch the board, since
 * these use the three objects without a null check. Input is queued on the world and handled by
 * stepping the runner, and the waiting helpers run frames until a predicate holds or their limit
 * is reached.
 */
#include "support/AppHarness.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "game/app/AppState.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/GridSystem.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/ui/LevelInfo.h"

#include <algorithm>

namespace tenfold::harness {

AppHarness::AppHarness(uint64_t seed) : _random(seed) {}

AppHarness::~AppHarness() {
    // The application goes before its world; the process-wide tutorial step and resources go last.
    _app.reset();
    _runner.reset();
    _world.reset();
    GameplayTutorial::SetIndex(0);
    engine::Resources::Clear();
}

// Call before Open if the application is to find these entries from its construction on.
void AppHarness::ReturningPlayer(int level, int plays) {
    _prefs.SetInt("IntroTutorialShown", 1);
    _prefs.SetInt("GameLevel", level);
    _prefs.SetInt("LifetimePlays", plays);
}

void AppHarness::Open(GameApplication::Options options, const engine::ITextMeasure* measure) {
    _world = std::make_unique<engine::World>();
    // A null measure leaves the world's own text measure in place. Otherwise it is set before the
    // application is constructed over that world.
    if (measure != nullptr) {
        _world->SetTextMeasure(measure);
    }
    _runner = std::make_unique<engine::HeadlessRunner>(*_world);
    _app = std::make_unique<GameApplication>(*_world, _prefs, _random, std::move(options));
}

std::string AppHarness::StateName() const {
    const AppState* state = _app->Machine().CurrentState;
    // With no current state the name is empty, so a wait for a named state simply goes on.
    return state != nullptr ? state->Name : "";
}

GameLoop* AppHarness::Loop() {
    return _app->Game().CurrentGameLoop();
}

bool AppHarness::RunUntil(const std::function<bool()>& predicate, double limitSeconds) {
    return _runner->RunUntil(predicate, limitSeconds);
}

bool AppHarness::RunUntilState(const std::string& name, double limitSeconds) {
    return RunUntil([this, name] { return StateName() == name; }, limitSeconds);
}

bool AppHarness::RunUntilPlayable(double limitSeconds) {
    return RunUntil(
        [this] {
            // Fetched again on every check, because there may be no loop yet when the wait begins.
            const GameLoop* loop = Loop();
            return StateName() == "GameState" && loop != nullptr && loop->IsStarted() && loop->AllowInput();
        },
        limitSeconds);
}

bool AppHarness::DismissLevelCard(double limitSeconds) {
    const LevelInfo* card = LevelInfo::Instance();
    // No card, or one that is already hidden, counts as dismissed; no frame is run and no input is
    // sent.
    if (card == nullptr || !card->GetNode().ActiveInHierarchy()) {
        return true;
    }
    // Waits one frame longer than the fade before tapping the button.
    _runner->RunFor(LevelInfo::FADE_DURATION + engine::HeadlessRunner::FRAME_DT);
    Tap(card->ContinueButton);
    return RunUntil(
        [] {
            // The instance is looked up anew, since the card may have been destroyed by the tap
            // rather than hidden.
            return LevelInfo::Instance() == nullptr || !LevelInfo::Instance()->GetNode().ActiveInHierarchy();
        },
        limitSeconds);
}

void AppHarness::SetBoard(const Table& numbers, const Table& stacks) {
    const int rows = static_cast<int>(numbers.size());
    for (int line = 0; line < rows; ++line) {
        const int row = rows - 1 - line;
        const auto& values = numbers[static_cast<size_t>(line)];
        for (int col = 0; col < static_cast<int>(values.size()); ++col) {
            Block* block = At({row, col});
            if (block == nullptr) {
                continue;
            }
            const int value = values[static_cast<size_t>(col)];
            // An empty stacks table means a height of 1 everywhere. Any other must cover every
            // cell of numbers that has a block, because it is indexed without a bounds check.
            const int stack =
                stacks.empty() ? 1 : stacks[static_cast<size_t>(line)][static_cast<size_t>(col)];
            block->ClearStack();
            block->SetGridPosition({row, col}, value);
            block->SetColor(_app->Assets().BlockColorConfig.GetStyleForIndex(value));
            // The block itself counts as the first of its stack, so a height of 3 adds 2 after the
            // clearing above. Heights below 1 are treated as 1 and add nothing.
            block->AddToStack(std::max(stack, 1) - 1);
            block->ResetScale();
            block->SetSortingOrder();
            block->SetBlockName();
        }
    }
}

Block* AppHarness::At(GridIndex cell) {
    return _app->Assets().Grid.GetBlockAtIndex(cell.Row, cell.Column);
}

engine::Vec2 AppHarness::PointOf(GridIndex cell) {
    const Block* block = At(cell);
    if (block == nullptr) {
        return {-1.f, -1.f}; // off the canvas: the press lands nowhere
    }
    // The face of a block is centred half a cell up and right of its node's origin.
    const engine::Vec3 face = block->GetNode().WorldPosition() + engine::Vec3{0.5f, 0.5f, 0.f};
    return _world->GetCamera().WorldToCanvas(face);
}

void AppHarness::Drag(const std::vector<GridIndex>& cells) {
    if (cells.empty()) {
        return;
    }
    // Taken before the press, because blocks may move or vanish during the gesture; the release
    // lands where the last cell's block was at the start. The moves in between look up each
    // position as they go.
    const engine::Vec2 last = PointOf(cells.back());
    Pointer(engine::PointerPhase::Down, PointOf(cells.front()));
    for (size_t i = 1; i < cells.size(); ++i) {
        Pointer(engine::PointerPhase::Move, PointOf(cells[i]));
    }
    Pointer(engine::PointerPhase::Up, last);
}

void AppHarness::Tap(engine::Vec2 canvasPoint) {
    Pointer(engine::PointerPhase::Down, canvasPoint);
    Pointer(engine::PointerPhase::Up, canvasPoint);
}

void AppHarness::Tap(const engine::Button* button) {
    // A missing button sends no input and runs no frame.
    if (button == nullptr) {
        return;
    }
    // Canvas nodes sit at canvas pixels.
    const engine::Vec3 centre = button->GetNode().WorldPosition();
    Tap(engine::Vec2{centre.x, centre.y});
}

// Each event gets a step of its own, so a press and its release are not handled in the same one. A
// drag over three cells takes four steps: one press, two moves and one release.
void AppHarness::Pointer(engine::PointerPhase phase, engine::Vec2 at) {
    _world->QueuePointer({phase, at});
    _runner->Step();
}

} // namespace tenfold::harness
