#include "sim/SimRunner.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "game/board/Block.h"
#include "game/board/BoardInvariant.h"
#include "game/board/GridCoordinates.h"
#include "game/board/GridSystem.h"
#include "game/core/Constants.h"
#include "game/core/GameplayFeedback.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/effects/EffectsContext.h"
#include "game/sounds/SoundSettings.h"
#include "game/ui/LevelInfo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tenfold::sim {

namespace {

// The face of a block is centred half a cell up and right of its node's origin.
constexpr engine::Vec3 FACE_CENTRE{0.5f, 0.5f, 0.f};
// A block closer than this to its cell's position counts as standing in it.
constexpr float AT_CELL = 1e-4f;

// Each level gets its own seed, so a level plays the same whichever level the run started from.
uint64_t LevelSeed(uint64_t seed, int32_t level) {
    return engine::SplitMix64(seed ^ engine::SplitMix64(static_cast<uint64_t>(level)));
}

engine::FrameSettings FrameSettingsOf(const SimOptions& options) {
    engine::FrameSettings frame;
    frame.TargetFrameRate = options.StepRate();
    return frame;
}

} // namespace

SimRunner::SimRunner(const SimOptions& options)
    : _options(options), _random(options.Seed), _world(std::make_unique<engine::World>()),
      _runner(std::make_unique<engine::HeadlessRunner>(*_world, FrameSettingsOf(options))),
      _assets(std::make_unique<GameAssets>(*_world, _prefs, _random)), _policy(options.Policy, options.Seed) {
    _assets->GameStateInfo.MilestoneTracker = &_tracker;
    // The player has played every level before the first one simulated once; the start layout and the
    // revive offer both follow the number of plays.
    _assets->LifetimePlays.SetValue(options.StartLevel - 1);
    GameplayTutorial::SetIndex(0);
    LeaveOutDecoration();
    _host = &_world->CreateNode("Simulator").AddComponent<engine::Component>();
}

void SimRunner::LeaveOutDecoration() {
    // Without a world for them the pooled effects and affirmations are not made (what they report on
    // landing, points and the level's bonus, is still reported), and a silent listener takes the camera
    // shakes, the fill bar, the upgrade preview and the touch particles. The rules and the blocks' own
    // moves are untouched; the sound is switched off.
    EffectsContext::Bind(nullptr, &_assets->MergeAnimationConfig);
    GameplayFeedback::Set(nullptr);
    CameraShaker::Bind(nullptr);
    // Nothing hears the simulator: with sound off every effect request is dropped before it borrows a
    // player (the switch lives in the simulator's own in-memory store).
    if (SoundSettings::IsSoundEnabled()) {
        SoundSettings::ToggleSound();
    }
}

SimRunner::~SimRunner() {
    // The scene goes first: its components still point into the assets.
    _host = nullptr;
    _runner.reset();
    _world.reset();
    _assets.reset();
}

SimLevelResult SimRunner::PlayLevel(int32_t level) {
    SimLevelResult result;
    result.Level = level;
    const int64_t startFrame = Frame();
    GameLoop* loop = StartLoop(level);
    if (loop == nullptr) {
        return result;
    }
    _inputWasOpen = false;
    _releasedAt = -1;
    result.End = Play(*loop, result);
    if (result.End == SimLevelEnd::Stalled) {
        NoteFault(result, "the level stalled");
    }
    result.Frames = Frame() - startFrame;
    result.StepSeconds = StepSeconds();
    result.TargetNumber = loop->LevelResponse().TargetNumber;
    result.HighestNumber = _highest;
    result.Score = _assets->GameStateInfo.Score;
    FinishLevel(*loop);
    return result;
}

GameLoop* SimRunner::StartLoop(int32_t level) {
    _assets->GameLevel.SetValue(level);
    const uint64_t seed = LevelSeed(_options.Seed, level);
    _random.Reseed(seed);
    _policy.Reseed(engine::SplitMix64(seed));
    _state.Clear();
    _moveEndsAt = 0;
    _highest = 0;

    _assets->GameStateInfo.Init();
    const engine::ObjectTemplate* loopTemplate = engine::Resources::Load(GameAssets::GAME_LOOP_TEMPLATE);
    if (loopTemplate == nullptr) {
        engine::Log::Error("[ERR][Sim] No game loop template; level " + std::to_string(level) +
                           " not played");
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(*loopTemplate, _world->Root());
    GameLoop* loop = node.GetComponent<GameLoop>();
    if (loop == nullptr) {
        engine::Log::Error("[ERR][Sim] The game loop template has no GameLoop");
        _world->Destroy(node);
        Step();
        return nullptr;
    }
    loop->Listener = &_state;
    return loop;
}

SimLevelEnd SimRunner::Play(GameLoop& loop, SimLevelResult& result) {
    const auto stallFrames = static_cast<int64_t>(STALL_SECONDS / StepSeconds());
    int64_t idleFrames = 0;
    while (idleFrames < stallFrames) {
        const int64_t progressBefore = _progress;
        const int64_t frameBefore = Frame();
        if (const std::optional<SimLevelEnd> end = Advance(loop, result)) {
            return *end;
        }
        idleFrames = _progress != progressBefore ? 0 : idleFrames + (Frame() - frameBefore);
    }
    engine::Log::Error("[ERR][Sim] Level " + std::to_string(result.Level) + ": nothing happened for " +
                       std::to_string(static_cast<int>(STALL_SECONDS)) + " s; given up");
    return SimLevelEnd::Stalled;
}

void SimRunner::NoteFault(const SimLevelResult& result, const std::string& what) {
    if (_options.Check && _firstFault.empty()) {
        _firstFault = "level " + std::to_string(result.Level) + ", move " + std::to_string(result.Moves) +
                      ", frame " + std::to_string(Frame()) + ": " + what;
    }
}

std::optional<SimLevelEnd> SimRunner::WatchInput(const GameLoop& loop, SimLevelResult& result) {
    const bool open = loop.AllowInput();
    const bool opened = open && !_inputWasOpen;
    _inputWasOpen = open;
    if (!opened) {
        return std::nullopt;
    }
    if (_releasedAt >= 0) {
        result.ReopenFrames.push_back(Frame() - _releasedAt);
        _releasedAt = -1;
    }
    if (!_options.Check) {
        return std::nullopt;
    }
    const std::string broken = BoardInvariant::Check(_assets->Grid);
    if (broken.empty()) {
        return std::nullopt;
    }
    NoteFault(result, broken);
    return SimLevelEnd::Broken;
}

std::optional<SimLevelEnd> SimRunner::Advance(GameLoop& loop, SimLevelResult& result) {
    if (const std::optional<SimLevelEnd> broken = WatchInput(loop, result)) {
        return broken;
    }
    if (_state.Completed) {
        return SimLevelEnd::TargetReached;
    }
    if (std::exchange(_state.FailPending, false)) {
        return TryRevive(loop, result) ? std::nullopt : std::optional(SimLevelEnd::NoMergeLeft);
    }
    if (_state.NumberAction) {
        // Leaving the milestone screen at once: the free propeller runs and ends with a move end.
        std::function<void()> action = std::exchange(_state.NumberAction, {});
        _moveEndsAt = _state.MergeReports + 1;
        ++_progress;
        action();
        return std::nullopt;
    }
    if (CardShown()) {
        // A player reads the card and continues once it takes the press; nothing is drawn meanwhile.
        if (CardTakesPress()) {
            PressCard();
        } else {
            Step();
        }
        return std::nullopt;
    }
    if (AtRest(loop)) {
        return DrawNextChain(loop, result);
    }
    Step();
    return std::nullopt;
}

std::optional<SimLevelEnd> SimRunner::DrawNextChain(const GameLoop& loop, SimLevelResult& result) {
    if (result.Moves >= _options.MaxMoves) {
        return SimLevelEnd::MoveLimit;
    }
    const ChainRules rules{_assets->BlocksCountToMerge.Value, _assets->AllowDiagonalMerge.Value};
    const std::optional<Chain> chain = _policy.Choose(ReadBoard(), rules);
    if (!chain && _options.Impatient && !(loop.IsSettled() && BoardSettled())) {
        Step(); // blocks still fall or upgrade; the board decides once it stands still
        return std::nullopt;
    }
    if (!chain) {
        return SimLevelEnd::NoChain;
    }
    const int64_t reportsBefore = _state.MergeReports;
    Draw(*chain);
    if (_state.MergeReports == reportsBefore && _options.Impatient) {
        return std::nullopt; // the blocks moved away under the pointer; the next try reads the board anew
    }
    if (_state.MergeReports == reportsBefore) {
        engine::Log::Error("[ERR][Sim] Level " + std::to_string(result.Level) +
                           ": a drawn chain was not taken by the loop");
        return SimLevelEnd::Stalled;
    }
    // Taken: one report now, one when its move ends.
    _moveEndsAt = reportsBefore + 2;
    _releasedAt = Frame();
    _inputWasOpen = false;
    ++result.Moves;
    ++_progress;
    return std::nullopt;
}

bool SimRunner::TryRevive(GameLoop& loop, SimLevelResult& result) {
    tenfold::GameStateInfo& record = _assets->GameStateInfo;
    // The game state's rule: a revive is offered only when the record allows one and clearing the lowest
    // blocks would leave a merge.
    if (result.Revives >= _options.Revives || !record.CanRevive() || !loop.ReviveLeavesMerge()) {
        return false;
    }
    // What the game state does when the revive screen reports an earned reward.
    record.Revive();
    loop.Revive();
    ++result.Revives;
    ++_progress;
    return true;
}

void SimRunner::FinishLevel(GameLoop& loop) {
    _host->StartRoutine(loop.Cleanup());
    Step();
    _world->Destroy(loop.GetNode());
    Step();
    // Effects still flying draw from the effects stream; the next level starts once they are over, so its
    // reseeded streams start clean.
    engine::World& world = *_world;
    _runner->RunUntil(
        [&world] { return world.Tweens().ActiveCount() == 0 && world.GetScheduler().WaitingCount() == 0; },
        SETTLE_SECONDS);
}

bool SimRunner::AtRest(const GameLoop& loop) const {
    if (_options.Impatient) {
        return loop.AllowInput();
    }
    return loop.AllowInput() && _state.MergeReports >= _moveEndsAt && BoardSettled();
}

bool SimRunner::BoardSettled() const {
    const GridSystem& grid = _assets->Grid;
    for (int32_t row = 0; row < Constants::Rows; ++row) {
        for (int32_t col = 0; col < Constants::Columns; ++col) {
            const Block* block = grid.GetBlockAtIndex(row, col);
            if (block == nullptr || !block->GetNode().ActiveInHierarchy() || block->ColorIndex() < 0 ||
                !(block->GetGridIndex() == GridIndex{row, col})) {
                return false;
            }
            const engine::Vec3 offset =
                block->GetNode().LocalPosition - GridCoordinates::GetGridPosition(row, col);
            if (std::fabs(offset.x) > AT_CELL || std::fabs(offset.y) > AT_CELL) {
                return false;
            }
        }
    }
    return true;
}

SimBoard SimRunner::ReadBoard() const {
    const GridSystem& grid = _assets->Grid;
    SimBoard board{grid.GetBlockIndexes(), GridIndexes(Constants::Rows, Constants::Columns, 0)};
    for (int32_t row = 0; row < Constants::Rows; ++row) {
        for (int32_t col = 0; col < Constants::Columns; ++col) {
            const Block* block = grid.GetBlockAtIndex(row, col);
            if (block == nullptr) {
                continue;
            }
            board.Stacks[row][static_cast<size_t>(col)] = block->StackCount();
            if (!block->IsSelectable()) {
                board.Numbers[row][static_cast<size_t>(col)] = GridIndexes::EMPTY; // a chain cannot take it
            }
        }
    }
    return board;
}

bool SimRunner::CardShown() const {
    const LevelInfo* card = LevelInfo::Instance();
    return card != nullptr && card->GetNode().ActiveInHierarchy();
}

bool SimRunner::CardTakesPress() const {
    const LevelInfo* card = LevelInfo::Instance();
    return card != nullptr && card->ContinueButton != nullptr && card->ContinueButton->Interactable;
}

void SimRunner::PressCard() {
    const engine::Vec3 centre = LevelInfo::Instance()->ContinueButton->GetNode().WorldPosition();
    SendPointer(engine::PointerPhase::Down, {centre.x, centre.y});
    SendPointer(engine::PointerPhase::Up, {centre.x, centre.y});
}

void SimRunner::Draw(const Chain& chain) {
    // Every point is taken before the first event: once released, the chain's blocks start moving.
    std::vector<engine::PointerEvent> events;
    events.reserve(chain.size() + 1);
    for (const GridIndex cell : chain) {
        events.push_back(
            {events.empty() ? engine::PointerPhase::Down : engine::PointerPhase::Move, CanvasPointOf(cell)});
    }
    events.push_back({engine::PointerPhase::Up, events.back().Position});
    // The finger reports at the game's pace whatever the step: a coarse frame takes several events, so
    // a drag lasts the same game time (rounded up to whole frames) at any rate.
    const auto perFrame = static_cast<size_t>(std::max(1, SimOptions::GAME_FRAME_RATE / _options.StepRate()));
    for (size_t i = 0; i < events.size(); ++i) {
        _world->QueuePointer(events[i]);
        if ((i + 1) % perFrame == 0 || i + 1 == events.size()) {
            Step();
        }
    }
}

engine::Vec2 SimRunner::CanvasPointOf(GridIndex cell) const {
    const Block* block = _assets->Grid.GetBlockAtIndex(cell.Row, cell.Column);
    if (block == nullptr) {
        return {};
    }
    return _world->GetCamera().WorldToCanvas(block->GetNode().WorldPosition() + FACE_CENTRE);
}

void SimRunner::SendPointer(engine::PointerPhase phase, engine::Vec2 canvasPoint) {
    _world->QueuePointer({phase, canvasPoint});
    Step();
}

void SimRunner::Step() {
    _runner->Step();
    _highest = std::max(_highest, _assets->Grid.GetMaxNumberInGrid());
}

double SimRunner::StepSeconds() const {
    return FrameSettingsOf(_options).StepSeconds();
}

int64_t SimRunner::Frame() const {
    return _world->GetClock().FrameCount();
}

} // namespace tenfold::sim
