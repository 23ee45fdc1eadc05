/*
 * Runs the whole HUD in a headless world and checks its slides, its restart and menu buttons and
 * its last-merge warning. The HUD starts out of view and slides in by itself unless the tutorial
 * is on; Show and Hide then move the header items and the footer together over 18 frames. Buttons
 * are pressed with real taps, so those tests first step through the slide until the buttons are on
 * screen. What the buttons ask for is counted by the fixture's listener.
 */
#include "HudFixture.h"

#include "engine/ui/Image.h"
#include "game/ui/HudWarningIndicator.h"
#include "game/ui/UIRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::uitest {
namespace {

class GameHudTest : public HudFixture {
protected:
    // 0.3 s at 60 frames per second.
    static constexpr int SLIDE_FRAMES = 18;

    void ExpectPlaced(const GameHud& hud, float headerY, float footerY) const {
        for (const UIRect* item : hud.HeaderItemsRectTransforms) {
            EXPECT_FLOAT_EQ(item->AnchoredY(), headerY) << item->GetNode().Name;
        }
        EXPECT_FLOAT_EQ(hud.FooterRectTransform->AnchoredY(), footerY);
    }
    // The footer is placed by its middle, measured upwards from the canvas bottom: half its height
    // above the edge shows all of it, and half below hides all of it.
    static float FooterHalf(const GameHud& hud) { return 0.5f * hud.FooterRectTransform->Size.y; }
    engine::Node& HeaderNode(const std::string& path) {
        engine::Node* node = World().Root().Find("GameHud/HeaderAnchor/" + path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
};

TEST_F(GameHudTest, SlidesInFromOutOfViewAndOutAgainInAThirdOfASecond) {
    GameHud& hud = MakeHud();
    ASSERT_EQ(hud.HeaderItemsRectTransforms.size(), 2u);
    const float half = FooterHalf(hud);
    // Checked before any frame has run, so the HUD can't flash up in its shown place first.
    ExpectPlaced(hud, GameHud::HEADER_HIDDEN_Y, -half);

    // One frame short of the full slide the items must still be moving; the next one must put them
    // exactly in place.
    Step(SLIDE_FRAMES - 1);
    EXPECT_GT(hud.HeaderItemsRectTransforms[0]->AnchoredY(), GameHud::HEADER_SHOWN_Y);
    EXPECT_LT(hud.FooterRectTransform->AnchoredY(), half);
    Step();
    ExpectPlaced(hud, GameHud::HEADER_SHOWN_Y, half);
    // On screen: the score bar's top edge 60 px below the canvas top, the footer's bottom on the canvas
    // bottom.
    EXPECT_FLOAT_EQ(hud.HeaderItemsRectTransforms[0]->GetNode().WorldPosition().y, 60.f);
    // World y grows downwards here, unlike AnchoredY, so half the height is added to reach the
    // footer's lower edge.
    EXPECT_FLOAT_EQ(hud.FooterRectTransform->GetNode().WorldPosition().y + half, 1920.f);

    hud.Hide(true);
    Step(SLIDE_FRAMES - 1);
    EXPECT_LT(hud.HeaderItemsRectTransforms[1]->AnchoredY(), GameHud::HEADER_HIDDEN_Y);
    Step();
    ExpectPlaced(hud, GameHud::HEADER_HIDDEN_Y, -half);
}

TEST_F(GameHudTest, AShowCutShortByAHideEndsHidden) {
    GameHud& hud = MakeHud();
    // Half way through the show. The hide then gets a full slide's frames, in which a show still
    // running would have brought the items into view.
    Step(SLIDE_FRAMES / 2);
    hud.Hide(false);
    Step(SLIDE_FRAMES);
    ExpectPlaced(hud, GameHud::HEADER_HIDDEN_Y, -FooterHalf(hud));
    hud.Show(false);
    Step(SLIDE_FRAMES);
    ExpectPlaced(hud, GameHud::HEADER_SHOWN_Y, FooterHalf(hud));
}

TEST_F(GameHudTest, DuringTheTutorialTheHudStaysOutOfView) {
    // Set before the HUD is made, which otherwise starts to slide in by itself.
    GameplayTutorial::SetIndex(1);
    GameHud& hud = MakeHud();
    Step(2 * SLIDE_FRAMES);
    ExpectPlaced(hud, GameHud::HEADER_HIDDEN_Y, -FooterHalf(hud));
}

TEST_F(GameHudTest, RestartIsAskedOnceButtonOrNot) {
    GameHud& hud = MakeHud();
    // A listener that asks again while it restarts changes nothing either.
    _listener.OnRestart = [&hud] { hud.Restart(); };
    Step(SLIDE_FRAMES);
    // The listener calls Restart again from inside this first one, so the HUD has to note that a
    // restart has started before it tells the listener; otherwise the two would call each other
    // without end.
    Tap(HeaderNode("ScoreBar/RestartButton"));
    EXPECT_EQ(_listener.Restarts, 1);
    EXPECT_TRUE(hud.HasRestartStarted());
    Tap(HeaderNode("ScoreBar/RestartButton"));
    hud.Restart();
    Step();
    EXPECT_EQ(_listener.Restarts, 1);
    EXPECT_EQ(_listener.Abandons, 0);
}

TEST_F(GameHudTest, AbandonGoesToTheListenerAtOnce) {
    GameHud& hud = MakeHud();
    Step(SLIDE_FRAMES);
    Tap(HeaderNode("ScoreBar/MenuButton"));
    EXPECT_EQ(_listener.Abandons, 1);
    hud.Abandon();
    // Unlike a restart, abandoning has no once-only guard: the tap and the direct call each reach
    // the listener.
    EXPECT_EQ(_listener.Abandons, 2);
    EXPECT_EQ(_listener.Restarts, 0);
}

TEST_F(GameHudTest, WarningPulsesOnlyWhileExactlyOneMergeIsLeft) {
    struct Case {
        const char* Name;
        std::vector<int> Counts;
        bool Pulsing;
    };
    // Only the last count in a list decides. The list 1, 4, 1 stops the pulse and starts it again,
    // and 1, 0 shows that having no merge left is no warning.
    const Case cases[] = {
        {"one left", {1}, true},
        {"a merge starts", {1, 4}, false},
        {"none left", {1, 0}, false},
        {"two left", {2}, false},
        {"one left again after a merge", {1, 4, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameHud& hud = MakeHud();
        for (int count : c.Counts) {
            hud.Merge(count);
        }
        EXPECT_EQ(hud.HudWarningIndicator->IsPlaying(), c.Pulsing);
        // The indicator's node is switched on and off with the pulse, so nothing stays on screen
        // when it stops.
        EXPECT_EQ(hud.HudWarningIndicator->GetNode().ActiveSelf(), c.Pulsing);
        World().Destroy(hud.GetNode());
        Step();
    }
}

TEST_F(GameHudTest, ARunningPulseGoesOnWhenOneMergeIsStillLeft) {
    GameHud& hud = MakeHud();
    hud.Merge(1);
    const engine::Image* image = hud.HudWarningIndicator->Image;
    EXPECT_FLOAT_EQ(image->Tint.a, HudWarningIndicator::START_ALPHA);
    Step(12);
    const float midway = image->Tint.a;
    ASSERT_GT(midway, HudWarningIndicator::START_ALPHA);
    hud.Merge(1); // a booster move that ends with one merge left
    // A restarted pulse would have jumped back to START_ALPHA here.
    EXPECT_FLOAT_EQ(image->Tint.a, midway);
    Step(18); // 30 frames: on its way back from the end alpha
    EXPECT_LT(image->Tint.a, HudWarningIndicator::END_ALPHA);
    EXPECT_GT(image->Tint.a, HudWarningIndicator::START_ALPHA);
    EXPECT_TRUE(hud.HudWarningIndicator->IsPlaying());
}

} // namespace
} // namespace tenfold::uitest
