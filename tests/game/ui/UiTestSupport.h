/*
 * Gives UI tests a world without a display, a record and a small colour table, with helpers that
 * turn taps into stepped pointer events. A derived fixture calls this SetUp before its own work
 * and this TearDown after it, since the world is gone afterwards.
 */
#pragma once

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Vector.h"
#include "engine/input/Pointer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/board/BlockColorConfig.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"

#include <gtest/gtest.h>

namespace tenfold::uitest {

// World x and y serve directly as canvas coordinates; only the depth is dropped.
inline engine::Vec2 CanvasPointOf(const engine::Node& node) {
    const engine::Vec3 position = node.WorldPosition();
    return {position.x, position.y};
}

// A headless world with a live record, stepped one frame per pointer event; process-wide state the HUD
// touches is reset when it goes.
class UiWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayTutorial::SetIndex(0);
        _colors.BlockInfos = {{"", {}, engine::Color::Hex(0x111111)},
                              {"", {}, engine::Color::Hex(0x222222)},
                              {"", {}, engine::Color::Hex(0x333333)}};
    }
    void TearDown() override {
        // The runner works on the world, so it goes first.
        _runner.reset();
        _world.reset();
        engine::Resources::Clear();
        GameplayTutorial::SetIndex(0);
    }

    void Step(int frames = 1) { _runner->Steps(frames); }
    // A tap takes two frames, which tests that count frames must include.
    void Tap(engine::Vec2 point) {
        _world->QueuePointer({engine::PointerPhase::Down, point});
        Step();
        _world->QueuePointer({engine::PointerPhase::Up, point});
        Step();
    }
    void Tap(const engine::Node& node) { Tap(CanvasPointOf(node)); }
    engine::World& World() { return *_world; }

    // Created with the fixture itself, and declared before the runner, whose initialiser
    // dereferences it.
    std::unique_ptr<engine::World> _world = std::make_unique<engine::World>();
    std::unique_ptr<engine::HeadlessRunner> _runner = std::make_unique<engine::HeadlessRunner>(*_world);
    GameStateInfo _record;
    BlockColorConfig _colors;
};

} // namespace tenfold::uitest
