/*
 * Follows the trail line and its total chip while chains are dragged, shortened and released on
 * the fixture's fake board. The fixture's Drag, Onto and Release move the touch, and the tests
 * then look up the trail's renderer in the world and read its points, colours and texts. The trail
 * is created from a registered resource template on first use, so a test that changes the
 * templates has to do so before its first drag.
 */
#include "InputTestSupport.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::inputtest {
namespace {

class TouchTrailLineTest : public InputFixture {};

TEST_F(TouchTrailLineTest, DrawsThroughTheChainLiftedOntoTheFacesAndHidesOnRelease) {
    Drag({{0, 0}, {0, 1}, {1, 1}});
    engine::LineRenderer* line = TrailLine();
    ASSERT_NE(line, nullptr);
    // Half a cell right and up from the grid position, with no change in depth.
    const engine::Vec3 lift{0.5f, 0.5f, 0.f};
    EXPECT_EQ(line->Points, (std::vector<engine::Vec3>{GridCoordinates::GetGridPosition(0, 0) + lift,
                                                       GridCoordinates::GetGridPosition(0, 1) + lift,
                                                       GridCoordinates::GetGridPosition(1, 1) + lift}));
    EXPECT_EQ(line->StartColor, engine::Color::White());
    EXPECT_EQ(line->EndColor, engine::Color::White());

    // Going back onto the block before the last drops the last one, so three points become two.
    Onto(0, 1);
    EXPECT_EQ(line->PositionCount(), 2);

    Release();
    // A hidden line is not empty: it keeps a single point at the origin, which is why the position
    // count after a release is 1 and not 0.
    EXPECT_EQ(line->Points, std::vector<engine::Vec3>{engine::Vec3{}});
}

TEST_F(TouchTrailLineTest, MadeOnceFromTheTemplateAndKept) {
    int made = 0;
    // A bare template: the trail brings its own line.
    engine::Resources::Register({TouchTrailLine::TEMPLATE_NAME, [&made](engine::Node&) { ++made; }});

    Release(); // hiding never makes the trail
    EXPECT_EQ(made, 0);
    // The second round shows that the trail is reused: a new one per drag would bring the count to
    // 2.
    for (int i = 0; i < 2; ++i) {
        Drag({{0, 0}, {0, 1}});
        Release();
    }

    EXPECT_EQ(made, 1);
    ASSERT_NE(TrailLine(), nullptr);
    EXPECT_EQ(TrailLine()->GetNode().Name, "TouchTrailLine");
    EXPECT_EQ(TrailLine()->PositionCount(), 1);
}

TEST_F(TouchTrailLineTest, WithoutTheTemplateWarnsOnceAndChainsStillWork) {
    // Must come before the first drag, as a trail that had already been made would be kept and no
    // warning would follow.
    engine::Resources::Clear();
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        Drag({{0, 0}, {0, 1}, {1, 1}});
        Release();
    }
    EXPECT_EQ(log.Warnings.size(), 1u);
    // The missing trail costs the picture only: both three-block chains are still handed over as
    // merges.
    EXPECT_EQ(_loop.Merges.size(), 2u);
    EXPECT_EQ(TrailLine(), nullptr);
}

TEST_F(TouchTrailLineTest, ChipShowsTheChainTotalTowardTenAndTheNumberAnUpgradeMakes) {
    // Every number index has a face colour of its own; the trail takes the chain's.
    const auto face = [](int index) {
        return engine::Color(0.1f * static_cast<float>(index + 1), 0.2f, 0.3f);
    };
    BlocksInputHandler::SetFaceColorSource(face);
    struct Case {
        const char* what;
        std::vector<GridIndex> path;
        // Stacks given to the blocks of the path, index by index, so both lists need the same
        // length. The total is their sum: 4 + 4 + 2 gives "10/10".
        std::vector<int> stacks;
        std::string total;
        // The number the chip says the last block becomes; empty when it says none.
        std::string becomes;
        // Whether the chip sits higher than the last point. It is true for the paths ending in row
        // 0, the bottom row, and false for those ending in row 1.
        bool above;
    };
    // An upgrade needs both ten stacks and a long enough chain: 6 + 6 = 12 on two blocks names no
    // new number, while 5 + 5 + 5 = 15 on three blocks does, and still makes just one step, to 2.
    const std::vector<Case> cases = {
        {"short of ten", {{0, 0}, {0, 1}, {1, 1}}, {3, 3, 3}, "9/10", "", false},
        {"exactly ten: the 1s become 2", {{0, 0}, {0, 1}, {1, 1}}, {4, 4, 2}, "10/10", "2", false},
        {"ten but too short to merge", {{0, 0}, {0, 1}}, {6, 6}, "12/10", "", true},
        {"ending on the bottom row, the chip sits above",
         {{1, 0}, {1, 1}, {0, 1}},
         {5, 5, 5},
         "15/10",
         "2",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < c.path.size(); ++i) {
            At(c.path[i].Row, c.path[i].Column).Stacks = c.stacks[i];
        }
        Drag(c.path);
        // Looked up after the drag, because the first drag is what creates the trail.
        auto* trail = _world.Root().GetComponentInChildren<TouchTrailLine>();
        ASSERT_NE(trail, nullptr);
        EXPECT_EQ(TrailLine()->StartColor, face(0));
        ASSERT_NE(trail->Chip(), nullptr);
        EXPECT_TRUE(trail->Chip()->ActiveSelf());
        EXPECT_EQ(trail->ChipText()->Text, c.total);
        const bool upgrades = !c.becomes.empty();
        // Checked through the hierarchy, so the text counts as hidden even if it is a parent node
        // that was switched off.
        EXPECT_EQ(trail->ChipBecomesText()->GetNode().ActiveInHierarchy(), upgrades);
        if (upgrades) {
            EXPECT_EQ(trail->ChipBecomesText()->Text, c.becomes);
        }
        const engine::Vec3 last = TrailLine()->Points.back();
        EXPECT_EQ(trail->Chip()->LocalPosition.y > last.y, c.above);
        // One joint per block and one segment between neighbours: three blocks give 3 joints and 2
        // segments.
        EXPECT_EQ(trail->VisibleJoints(), static_cast<int>(c.path.size()));
        EXPECT_EQ(trail->VisibleSegments(), static_cast<int>(c.path.size()) - 1);

        Release();
        EXPECT_FALSE(trail->Chip()->ActiveSelf());
        EXPECT_EQ(trail->VisibleJoints(), 0);
        EXPECT_EQ(trail->VisibleSegments(), 0);
        for (const GridIndex cell : c.path) {
            // The blocks are shared by all cases, so stacks left over here would change the totals
            // of the next one.
            At(cell.Row, cell.Column).Stacks = 1;
        }
    }
}

TEST_F(TouchTrailLineTest, InkIsWhiteOnDarkFacesAndDarkOnLightOnes) {
    EXPECT_EQ(TouchTrailLine::InkOn(engine::Color::Hex(0x1E2542)), engine::Color::White());
    // The dark ink's exact colour is left open; it just must not be white.
    EXPECT_NE(TouchTrailLine::InkOn(engine::Color::Hex(0xF2C14E)), engine::Color::White());
    EXPECT_NE(TouchTrailLine::InkOn(engine::Color::Hex(0xA8D86E)), engine::Color::White());
}

} // namespace
} // namespace tenfold::inputtest
