/*
 * Drives the block input handler through the engine's whole pointer route instead of calling it
 * directly. Each test queues canvas points; a headless frame step hit-tests them against one
 * target per block, and the target's down, enter and up callbacks start a touch, select blocks and
 * end the touch. The chain, its trail line and the merges handed to the fake loop are then read
 * through the shared fixture. The targets and the canvas points must use the same board node, or
 * the points would miss the blocks.
 */
#include "InputTestSupport.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/input/PointerTarget.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tenfold::inputtest {
namespace {

using Names = std::vector<std::string>;

// Stands in for a block's pointer face: a box around its node, raising the touch events a block raises.
class FakeBlockTarget : public engine::PointerTarget {
public:
    explicit FakeBlockTarget(FakeTouchable* block) : _block(block) {}

    // The test is done in world space on x and y, with depth ignored, so it follows the board node
    // wherever that is moved.
    bool HitTest(const engine::Camera& camera, engine::Vec2 canvasPoint) const override {
        const engine::Vec3 point = camera.CanvasToWorld(canvasPoint);
        const engine::Vec3 centre = GetNode().WorldPosition();
        return std::abs(point.x - centre.x) <= HALF_SIZE && std::abs(point.y - centre.y) <= HALF_SIZE;
    }
    int64_t PickOrder() const override { return 0; }

    void OnPointerDown(engine::Vec2) override {
        BlocksInputHandler::StartedTouch();
        BlocksInputHandler::SelectBlock(_block);
    }
    // Entering a block selects it without starting a new touch, which is how a move grows or
    // shortens the chain the press began.
    void OnPointerEnter(engine::Vec2) override { BlocksInputHandler::SelectBlock(_block); }
    void OnPointerUp(engine::Vec2) override { BlocksInputHandler::EndedTouch(); }

private:
    // Less than half a cell, which leaves a gap between neighbours: a point 0.5 from both centres
    // hits neither.
    static constexpr float HALF_SIZE = 0.45f;
    FakeTouchable* _block;
};

class PointerChainTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        engine::Node& board = _world.CreateNode("Board");
        // The offset makes local and world positions differ, so a conversion that skips the
        // board's transform would show up as a missed block.
        board.LocalPosition = {0.f, -0.5f, 0.f};
        for (const auto& block : _board.Blocks()) {
            engine::Node& node = _world.CreateNode(block->Name, &board);
            node.LocalPosition = block->GetPosition();
            node.AddComponent<FakeBlockTarget>(block.get());
        }
        _boardNode = &board;
    }
    engine::Vec2 CanvasPointOf(int row, int col) const {
        return _world.GetCamera().WorldToCanvas(_boardNode->TransformPoint(At(row, col).GetPosition()));
    }
    // One event per frame: the queue is worked off by the step, so the chain can be checked as
    // soon as this returns.
    void Send(engine::PointerPhase phase, engine::Vec2 at) {
        _world.QueuePointer({phase, at});
        _runner.Step();
    }

    engine::HeadlessRunner _runner{_world};
    engine::Node* _boardNode = nullptr;
};

TEST_F(PointerChainTest, DragThroughThreeBlocksAndReleaseHandsTheChainOver) {
    Send(engine::PointerPhase::Down, CanvasPointOf(0, 0));
    // Between two cells nothing is hit; the chain waits.
    const engine::Vec2 a = CanvasPointOf(0, 0);
    const engine::Vec2 b = CanvasPointOf(0, 1);
    Send(engine::PointerPhase::Move, (a + b) * 0.5f);
    Send(engine::PointerPhase::Move, b);
    Send(engine::PointerPhase::Move, CanvasPointOf(1, 1));
    EXPECT_EQ(ChainNames(), (Names{"r0c0", "r0c1", "r1c1"}));

    Send(engine::PointerPhase::Up, CanvasPointOf(1, 1));

    ASSERT_EQ(_loop.Merges.size(), 1u);
    EXPECT_EQ(NamesOf(_loop.Merges[0]), (Names{"r0c0", "r0c1", "r1c1"}));
    EXPECT_TRUE(Chain().empty());
    EXPECT_EQ(TrailLine()->Points, std::vector<engine::Vec3>{engine::Vec3{}});
}

TEST_F(PointerChainTest, DragBackAndOntoAnotherNumberOnlyShortensTheChain) {
    Send(engine::PointerPhase::Down, CanvasPointOf(0, 0));
    // The third move goes back to r0c1, which drops r1c1; the fourth enters r0c2, whose number
    // differs, and adds nothing. That leaves two blocks.
    for (const GridIndex cell : std::vector<GridIndex>{{0, 1}, {1, 1}, {0, 1}, {0, 2}}) {
        Send(engine::PointerPhase::Move, CanvasPointOf(cell.Row, cell.Column));
    }
    EXPECT_EQ(ChainNames(), (Names{"r0c0", "r0c1"}));

    Send(engine::PointerPhase::Up, CanvasPointOf(0, 2));

    EXPECT_TRUE(_loop.Merges.empty());
    const Journal journal = Take();
    ASSERT_GE(journal.size(), 4u);
    // Only the tail is compared, since selecting writes journal entries too. Both highlights go
    // before the first block is deselected.
    EXPECT_EQ(Journal(journal.end() - 4, journal.end()),
              (Journal{"r0c0.UnHighlight", "r0c1.UnHighlight", "r0c0.DeSelect", "r0c1.DeSelect"}));
}

} // namespace
} // namespace tenfold::inputtest
