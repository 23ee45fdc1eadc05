// The tutorial's hand and text as the presentation draws them, from the templates the game registers.
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/config/TutorialTexts.h"
#include "game/core/Constants.h"
#include "game/gameplay/tutorial/TutorialTextIndex.h"
#include "game/presentation/tutorial/HandAnimation.h"
#include "game/presentation/tutorial/TutorialAffirmationText.h"
#include "game/presentation/tutorial/TutorialTemplates.h"
#include "game/variables/Int.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tenfold {
namespace {

// Length of one step in seconds. Changes show only at frame boundaries, so the duration checks
// allow two of these.
constexpr double FRAME = engine::HeadlessRunner::FRAME_DT;

// Binds the hand and the text to a fresh world for each test. Both are reached through a static
// Instance, which the tests expect to be null or set depending on whether something has been
// created yet.
class TutorialGuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        TutorialTemplates::Register(MakeTutorialTexts());
        HandAnimation::Bind(&_world);
        TutorialAffirmationText::Bind(&_world);
    }
    // Registered templates are global, so they are cleared before the next test registers its own.
    void TearDown() override { engine::Resources::Clear(); }

    double Now() const { return _world.GetClock().Time(); }

    engine::World _world;
    engine::HeadlessRunner _runner{_world};
};

TEST_F(TutorialGuideTest, TheHandMovesAlongItsPathAtConstantSpeedAndThenHides) {
    HandAnimation::Kill();
    EXPECT_EQ(HandAnimation::Instance(), nullptr) << "a kill before the first hand makes none";

    // Two legs, the second twice as long: at a third of the time the hand is at the corner.
    const std::vector<engine::Vec3> path = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 2.f, 0.f}};
    HandAnimation::Create(path, 1.5f);
    // This pointer stays valid for the whole test because later Creates reuse the same hand.
    const HandAnimation* hand = HandAnimation::Instance();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->IsShowing());
    // The hand stands on the first point as soon as it is created, before a frame has run.
    EXPECT_EQ(hand->GetNode().LocalPosition.x, 0.f);
    const double start = Now();
    // The path is 3 units in 1.5 s, so 2 units per second, and the corner at 1 unit is due at 0.5
    // s. The 1e-9 keeps rounding in the clock from costing an extra frame. One frame of travel is
    // 0.033 units, which the 0.05 tolerance below covers.
    _runner.RunUntil([&] { return Now() - start >= 0.5 - 1e-9; }, 1.0);
    EXPECT_NEAR(hand->GetNode().LocalPosition.x, 1.f, 0.05f);
    EXPECT_NEAR(hand->GetNode().LocalPosition.y, 0.f, 0.05f);
    ASSERT_TRUE(_runner.RunUntil([hand] { return !hand->IsShowing(); }, 2.0));
    EXPECT_NEAR(Now() - start, 1.5, 2 * FRAME);
    EXPECT_NEAR(hand->GetNode().LocalPosition.y, 2.f, 1e-4f);

    // Kill stops a moving hand at once; the next Create reuses it.
    HandAnimation::Create(path, 1.5f);
    _runner.Steps(10);
    HandAnimation::Kill();
    EXPECT_FALSE(hand->IsShowing());
    const engine::Vec3 stopped = hand->GetNode().LocalPosition;
    _runner.Steps(10);
    EXPECT_EQ(hand->GetNode().LocalPosition.y, stopped.y);
    HandAnimation::Create(path, 1.5f);
    EXPECT_EQ(HandAnimation::Instance(), hand);
    EXPECT_TRUE(hand->IsShowing());
}

TEST_F(TutorialGuideTest, ACreatedTextHidesAfterItsWaitAndAPinnedOneStays) {
    TutorialAffirmationText::Create(TutorialTextIndex::STEP_TWO_ADD_TOP);
    const TutorialAffirmationText* text = TutorialAffirmationText::Instance();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsShowing());
    // The line is drawn by two renderers, the text and its shadow, and both must get the same
    // string.
    EXPECT_EQ(text->AffirmationText->Text, "Almost!");
    EXPECT_EQ(text->AffirmationShadowText->Text, "Almost!");
    // The number word is filled in from the current threshold; the last test gets Twelve from this
    // same index.
    EXPECT_EQ(text->DescText->Text, "Ten stacks make a 3: add the top 2");
    const double shown = Now();
    ASSERT_TRUE(_runner.RunUntil([text] { return !text->IsShowing(); }, 3.0));
    EXPECT_NEAR(Now() - shown, TutorialAffirmationText::DEFAULT_WAIT_VALUE, 2 * FRAME);

    // Pinned: it stays; a created text replaces it and goes; unpinning hides only a pinned text.
    TutorialAffirmationText::Pin(TutorialTextIndex::STEP_ONE);
    // The created text above hid within 3 s, so a pinned one that is still there has no timer
    // running.
    _runner.RunFor(3.0);
    EXPECT_TRUE(text->IsShowing());
    EXPECT_EQ(text->AffirmationText->Text, "Drag through matching numbers");
    TutorialAffirmationText::Create(TutorialTextIndex::STEP_ONE_DONE);
    // Create takes the pin off, so the Unpin that follows finds nothing pinned and must leave the
    // text showing.
    EXPECT_FALSE(text->IsPinned());
    TutorialAffirmationText::Unpin();
    EXPECT_TRUE(text->IsShowing()) << "a created text runs its course";
    // Must cover the default wait: raising that wait beyond 1.3 s breaks this check.
    _runner.RunFor(1.3);
    EXPECT_FALSE(text->IsShowing());
    TutorialAffirmationText::Pin(TutorialTextIndex::STEP_ONE);
    TutorialAffirmationText::Unpin();
    // No frame has run since Unpin, so hiding a pinned text is immediate.
    EXPECT_FALSE(text->IsShowing());
}

TEST_F(TutorialGuideTest, AnIndexOutsideTheTablesShowsNothing) {
    TutorialAffirmationText::Pin(TutorialTextIndex::STEP_ONE);
    TutorialAffirmationText* text = TutorialAffirmationText::Instance();
    ASSERT_NE(text, nullptr);
    // Just below the range, the first index past it, and one far outside.
    for (const int index : {-1, TutorialTextIndex::COUNT, 1000}) {
        SCOPED_TRACE(index);
        TutorialAffirmationText::Create(index);
        TutorialAffirmationText::Pin(index);
        // Create normally removes the pin, so a pin that survives shows the index is checked
        // before anything changes.
        EXPECT_TRUE(text->IsPinned()) << "what was shown stays";
        EXPECT_EQ(text->AffirmationText->Text, "Drag through matching numbers");
    }
    // A description table shorter than the line table leaves the description empty.
    text->DescTexts.resize(1);
    // Only entry 0 is left, so this index still has a line but no description. The description
    // must come out empty, not be read past the end of the table.
    TutorialAffirmationText::Create(TutorialTextIndex::STEP_ONE_DONE);
    EXPECT_EQ(text->AffirmationText->Text, "Nice!");
    EXPECT_EQ(text->DescText->Text, "");
}

TEST_F(TutorialGuideTest, TheThresholdIsWrittenAsAWordUpToTwenty) {
    struct Case {
        int stacks;
        const char* text;
        const char* expected;
    };
    // The case of the placeholder's first letter decides the word's: {Stacks} gives Twelve,
    // {stacks} gives twelve. Every occurrence is replaced, 20 is the last number written as a
    // word, and larger or negative numbers stay as digits.
    const Case cases[] = {
        {10, "{Stacks} stacks make a 3", "Ten stacks make a 3"},
        {12, "join {stacks} of them, {stacks} in all", "join twelve of them, twelve in all"},
        {20, "{Stacks}!", "Twenty!"},
        {25, "{Stacks} stacks", "25 stacks"},
        {-3, "{stacks}", "-3"},
        {10, "no placeholder", "no placeholder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TutorialAffirmationText::WithStackCount(c.text, c.stacks), c.expected);
    }
    Int stackToMerge("StackToMerge", 12);
    // The threshold is set after SetUp registered the templates, so Twelve proves that it is read
    // when the text is created, not when the template is registered.
    Constants::Init(&stackToMerge);
    TutorialAffirmationText::Create(TutorialTextIndex::STEP_TWO_ADD_TOP);
    EXPECT_EQ(TutorialAffirmationText::Instance()->DescText->Text, "Twelve stacks make a 3: add the top 2");
}

} // namespace
} // namespace tenfold
