#include "InputTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace tenfold::inputtest {
namespace {

class TouchTrailLineTest : public InputFixture {};

TEST_F(TouchTrailLineTest, DrawsThroughTheChainLiftedOntoTheFacesAndHidesOnRelease) {
    Drag({{0, 0}, {0, 1}, {1, 1}});
    engine::LineRenderer* line = TrailLine();
    ASSERT_NE(line, nullptr);
    const engine::Vec3 lift{0.5f, 0.5f, 0.f};
    EXPECT_EQ(line->Points, (std::vector<engine::Vec3>{GridCoordinates::GetGridPosition(0, 0) + lift,
                                                       GridCoordinates::GetGridPosition(0, 1) + lift,
                                                       GridCoordinates::GetGridPosition(1, 1) + lift}));
    EXPECT_EQ(line->StartColor, engine::Color::White());
    EXPECT_EQ(line->EndColor, engine::Color::White());

    Onto(0, 1);
    EXPECT_EQ(line->PositionCount(), 2);

    Release();
    EXPECT_EQ(line->Points, std::vector<engine::Vec3>{engine::Vec3{}});
}

TEST_F(TouchTrailLineTest, MadeOnceFromTheTemplateAndKept) {
    int made = 0;
    // A bare template: the trail brings its own line.
    engine::Resources::Register({TouchTrailLine::TEMPLATE_NAME, [&made](engine::Node&) { ++made; }});

    Release(); // hiding never makes the trail
    EXPECT_EQ(made, 0);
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
    engine::Resources::Clear();
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        Drag({{0, 0}, {0, 1}, {1, 1}});
        Release();
    }
    EXPECT_EQ(log.Warnings.size(), 1u);
    EXPECT_EQ(_loop.Merges.size(), 2u);
    EXPECT_EQ(TrailLine(), nullptr);
}

} // namespace
} // namespace tenfold::inputtest
