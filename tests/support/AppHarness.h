#pragma once

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomService.h"
#include "engine/core/Vector.h"
#include "engine/input/Pointer.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "game/app/GameApplication.h"
#include "game/board/GridCoordinates.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class ITextMeasure;
} // namespace engine

namespace tenfold {
class Block;
class GameLoop;
} // namespace tenfold

namespace tenfold::harness {

// The whole game as the program puts it together (GameApplication on a headless world, an in-memory store,
// the demo ad network), driven by frames and by the pointer, and reached by the game's own state: what a
// player would see, for tests that look at whole screens. Every random draw comes from the given seed.
class AppHarness {
public:
    using Table = std::vector<std::vector<int>>;

    explicit AppHarness(uint64_t seed = 7);
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // A player who finished the tutorial long ago; before Open.
    void ReturningPlayer(int level, int plays);
    // With a text measure, the game lays its text out with it (a renderer's real fonts, as in a window).
    void Open(GameApplication::Options options = {}, const engine::ITextMeasure* measure = nullptr);

    GameApplication& App() { return *_app; }
    engine::World& World() { return *_world; }
    engine::HeadlessRunner& Runner() { return *_runner; }
    engine::Prefs& Store() { return _prefs; }
    std::string StateName() const;
    GameLoop* Loop();

    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds);
    bool RunUntilState(const std::string& name, double limitSeconds = 15.0);
    // The game state's level is set up (its start sweep over) and takes chains.
    bool RunUntilPlayable(double limitSeconds = 15.0);
    // Waits for the level card to finish fading in and taps its continue button; true when no card is up.
    bool DismissLevelCard(double limitSeconds = 3.0);

    // Rewrites the blocks of the full board in place; the first line is the top row. Stacks default to 1.
    void SetBoard(const Table& numbers, const Table& stacks = {});
    Block* At(GridIndex cell);
    engine::Vec2 PointOf(GridIndex cell);
    void Drag(const std::vector<GridIndex>& cells);
    void Tap(engine::Vec2 canvasPoint);
    void Tap(const engine::Button* button);

private:
    void Pointer(engine::PointerPhase phase, engine::Vec2 at);

    engine::Prefs _prefs;
    engine::RandomService _random;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::HeadlessRunner> _runner;
    std::unique_ptr<GameApplication> _app;
};

} // namespace tenfold::harness
