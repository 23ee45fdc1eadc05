// The booster buttons of the HUD on a real level: presses go through the pointer path to the buttons, picks
// go to the board's blocks.
#include "support/LevelHarness.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "game/ads/InterstitialSystem.h"
#include "game/ads/RewardedAd.h"
#include "game/board/Block.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/input/BlockInputHandlerStateBooster.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/ui/BoosterOverlay.h"
#include "game/ui/GameHud.h"
#include "game/ui/HudTemplates.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/UIRect.h"
#include "game/variables/Bool.h"
#include "game/variables/DBInt.h"
#include "game/variables/String.h"

#include <gtest/gtest.h>

#include <string>

namespace tenfold::harness {
namespace {

// Each count has its own key, so a test can show that spending one booster leaves the stored
// counts of the others alone.
constexpr const char* PROPELLER_KEY = "TestPropellerCount";
constexpr const char* HAMMER_KEY = "TestHammerCount";
constexpr const char* SWAP_KEY = "TestSwapCount";
// Out of the board, inside the overlay's dimmed bands.
constexpr engine::Vec2 TOP_BAND{540.f, 230.f};
// Here y grows downwards: 230 lies above the board and 1690 below it.
constexpr engine::Vec2 BOTTOM_BAND{540.f, 1690.f};
constexpr GridIndex CELL_A{0, 0};
// Not a neighbour of CELL_A, so the swap test also shows that the two picked blocks need not
// touch.
constexpr GridIndex CELL_B{1, 3};

class PowerUpButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The level starts first, because the dependencies below point at its record and its
        // assets.
        ASSERT_TRUE(_level.StartLevelPastTheCard());
        for (DBInt* count : {&_propellers, &_hammers, &_swaps}) {
            // SetValue also writes the store, so Stored() finds 3 even in a test that never
            // changes the count.
            count->SetValue(3);
        }
        // With this flag on, a reward is paid without an ad network. Tests turn it off to get the
        // case where no ad is ready.
        _rewardedAd.SkipAds = &_skipAds;
        _rewardedAd.AdPlacement = &_placement;
        _rewardedAd.BindScheduler(&_level.World().GetScheduler());
        HudDependencies dependencies;
        dependencies.GameStateInfo = &_level.Record();
        dependencies.BlockColorConfig = &_level.Assets().BlockColorConfig;
        dependencies.GameLevel = &_level.Assets().GameLevel;
        dependencies.PropellerCount = &_propellers;
        dependencies.HammerCount = &_hammers;
        dependencies.SwapCount = &_swaps;
        dependencies.RewardedAd = &_rewardedAd;
        dependencies.InterstitialSystem = &_interstitial;
        dependencies.GameplaySounds = &_level.Assets().Sounds;
        HudTemplates::Register(dependencies);
    }
    // The scheduler belongs to the level's world, so the ad lets go of it while that world still
    // exists.
    void TearDown() override { _rewardedAd.BindScheduler(nullptr); }

    // The HUD on a level where every booster is unlocked unless told otherwise, slid in.
    void MakeHud(int gameLevel = HudTemplates::SWAP_UNLOCK_LEVEL) {
        // The level is set before the HUD is made, because it decides which buttons are locked.
        _level.Assets().GameLevel.SetValue(gameLevel);
        const engine::ObjectTemplate* hudTemplate = engine::Resources::Load(HudTemplates::GAME_HUD);
        ASSERT_NE(hudTemplate, nullptr);
        _hud = engine::Instantiate(*hudTemplate, _level.World().Root()).GetComponent<GameHud>();
        ASSERT_NE(_hud, nullptr);
        ASSERT_EQ(_hud->ButtonsList.size(), 3u);
        _hud->Init();
        // Press() aims at a button's current position, so the slide must be over before a test
        // taps.
        _level.Step(20);
    }
    // The enum value is used as the index, so the HUD's list must keep the order of PowerUpType.
    PowerUpButton& Button(PowerUpType type) const { return *_hud->ButtonsList[static_cast<size_t>(type)]; }
    // Looks the position up at each press, so it also hits a button that the overlay has taken
    // over.
    void Press(PowerUpType type) {
        const engine::Vec3 centre = Button(type).GetNode().WorldPosition();
        _level.Tap({centre.x, centre.y});
    }
    // The fallback of -1 tells a missing key from a stored count of 0.
    int Stored(const char* key) { return _level.Store().GetInt(key, -1); }
    // The input state is static, so the answer comes from the type of the current state and not
    // from a button. Any other state, or none, counts as not armed.
    static bool IsArmed() {
        return dynamic_cast<BlockInputHandlerStateBooster*>(BlocksInputHandler::CurrentState()) != nullptr;
    }
    bool IsLit(GridIndex cell) const { return _level.At(cell)->GlowRenderer->GetNode().ActiveSelf(); }
    // Back where the footer holds it, looking as it does there.
    void ExpectHome(const PowerUpButton& button, int siblingIndex, engine::Vec3 localPosition) const {
        EXPECT_EQ(button.GetNode().Parent(), &_hud->FooterRectTransform->GetNode());
        // The index and the local position must be taken before arming, since arming moves the
        // button to another parent.
        EXPECT_EQ(button.GetNode().SiblingIndex(), siblingIndex);
        EXPECT_EQ(button.GetNode().LocalPosition, localPosition);
        // Arming raises the sorting order above the overlay and hides the count badge, so both
        // must be undone.
        EXPECT_EQ(button.Button->SortingOrder, 0);
        EXPECT_TRUE(button.NotificationObject->ActiveSelf());
    }

    // Declared first, so it is built before the counts that are read back from its store and
    // destroyed after them.
    LevelHarness _level{1, 17};
    DBInt _propellers{PROPELLER_KEY, 3};
    DBInt _hammers{HAMMER_KEY, 3};
    DBInt _swaps{SWAP_KEY, 3};
    Bool _skipAds{"SkipAds", true};
    String _placement{"AdPlacement"};
    RewardedAd _rewardedAd;
    InterstitialSystem _interstitial;
    GameHud* _hud = nullptr;
};

TEST_F(PowerUpButtonTest, PropellerFiresOnThePressAndEachCountIsStoredUnderItsOwnKey) {
    _propellers.SetValue(3);
    _hammers.SetValue(2);
    _swaps.SetValue(1);
    MakeHud();
    EXPECT_EQ(Button(PowerUpType::Propeller).NotificationText->Text, "3");

    Press(PowerUpType::Propeller);
    // The propeller needs no pick: the press starts the move at once, pays one from the count of 3
    // and never arms an input state.
    EXPECT_TRUE(_level.Loop().IsMoveInProgress());
    EXPECT_FALSE(IsArmed());
    EXPECT_EQ(Stored(PROPELLER_KEY), 2);
    EXPECT_EQ(Stored(HAMMER_KEY), 2);
    EXPECT_EQ(Stored(SWAP_KEY), 1);
    EXPECT_EQ(Button(PowerUpType::Propeller).NotificationText->Text, "2");

    Press(PowerUpType::Propeller); // the board is still busy with the first one
    EXPECT_EQ(Stored(PROPELLER_KEY), 2);

    ASSERT_TRUE(_level.RunUntilInputAllowed());
    EXPECT_FALSE(_level.Listener.MergeValues.empty()); // the booster move ended
    // A fresh variable under the same key reads the count back from the store, which shows that
    // the 2 was saved and not only kept in _propellers.
    DBInt reread{PROPELLER_KEY};
    reread.Load();
    EXPECT_EQ(reread.Value, 2);
}

TEST_F(PowerUpButtonTest, HammerArmsWithItsOverlayAndStrikesTheFirstPickedBlock) {
    MakeHud();
    PowerUpButton& hammer = Button(PowerUpType::Hammer);
    BoosterOverlay& overlay = *_hud->BoosterOverlay;
    // Taken before the press, because the armed button hangs under the overlay and has another
    // sibling index there.
    const int siblingIndex = hammer.GetNode().SiblingIndex();
    const engine::Vec3 local = hammer.GetNode().LocalPosition;
    const engine::Vec3 onScreen = hammer.GetNode().WorldPosition();

    Press(PowerUpType::Hammer);
    EXPECT_TRUE(IsArmed());
    EXPECT_TRUE(overlay.IsActive());
    EXPECT_EQ(overlay.ArmedButton(), &hammer);
    EXPECT_TRUE(overlay.HammerState->ActiveSelf());
    EXPECT_FALSE(overlay.SwapState->ActiveSelf());
    // Lifted above the dimming, where it was on screen, without its count badge.
    EXPECT_EQ(hammer.GetNode().Parent(), &overlay.GetNode());
    // The parent has changed but the place on screen has not, so the swap of parents must keep the
    // world position.
    EXPECT_EQ(hammer.GetNode().WorldPosition(), onScreen);
    EXPECT_GT(hammer.Button->SortingOrder, BoosterOverlay::SORTING_ORDER);
    EXPECT_FALSE(hammer.NotificationObject->ActiveSelf());
    // Arming costs nothing yet; the count is paid when the block is struck.
    EXPECT_EQ(Stored(HAMMER_KEY), 3);

    // Only the press is sent. The hammer strikes on touching down, so the move, the payment from 3
    // to 2 and the button's return must all have happened before the release.
    _level.Press(CELL_A);
    EXPECT_TRUE(_level.Loop().IsMoveInProgress());
    EXPECT_FALSE(IsArmed());
    EXPECT_FALSE(overlay.IsActive());
    EXPECT_EQ(Stored(HAMMER_KEY), 2);
    ExpectHome(hammer, siblingIndex, local);
    _level.Release(CELL_A);
    ASSERT_TRUE(_level.RunUntilInputAllowed());
}

TEST_F(PowerUpButtonTest, SwapFiresOnTheSecondBlockOfOneTouch) {
    MakeHud();
    Press(PowerUpType::Swap);
    // The blocks are remembered by pointer, so the end of the test can show that these same two
    // objects changed cells.
    Block* a = _level.At(CELL_A);
    Block* b = _level.At(CELL_B);

    _level.Drag({CELL_A}); // one block: nothing to swap yet
    EXPECT_TRUE(IsArmed());
    EXPECT_TRUE(_hud->BoosterOverlay->IsActive());
    EXPECT_EQ(Stored(SWAP_KEY), 3);

    // The touch before this one left no pick behind, so this one goes over both cells. Reaching
    // the second block fires the swap and pays for it, but the blocks are compared only after the
    // move has ended.
    _level.Drag({CELL_A, CELL_B});
    EXPECT_FALSE(IsArmed());
    EXPECT_FALSE(_hud->BoosterOverlay->IsActive());
    EXPECT_EQ(Stored(SWAP_KEY), 2);
    ASSERT_TRUE(_level.RunUntilInputAllowed());
    EXPECT_EQ(_level.At(CELL_A), b);
    EXPECT_EQ(_level.At(CELL_B), a);
}

TEST_F(PowerUpButtonTest, ClosingTheOverlayDisarmsUnlightsThePickAndKeepsTheCount) {
    MakeHud();
    PowerUpButton& swap = Button(PowerUpType::Swap);
    const int siblingIndex = swap.GetNode().SiblingIndex();
    const engine::Vec3 local = swap.GetNode().LocalPosition;
    struct Case {
        const char* Name;
        bool PressTheButton;
        engine::Vec2 Point;
    };
    // The last case presses the button, so its point is left at zero and not used.
    const Case cases[] = {
        {"the band above the board", false, TOP_BAND},
        {"the band below the board", false, BOTTOM_BAND},
        {"the armed button itself", true, {}},
    };
    // All cases share one HUD, so each must end disarmed and with a count of 3 for the next to
    // start from the same state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Press(PowerUpType::Swap);
        ASSERT_TRUE(IsArmed());
        // Picks one block first, so that closing has a lit block to put out.
        _level.Drag({CELL_A});
        ASSERT_TRUE(IsLit(CELL_A));
        if (c.PressTheButton) {
            // The armed button kept its place on screen when it was lifted, so this second press
            // lands on it and closes the overlay.
            Press(PowerUpType::Swap);
        } else {
            _level.Tap(c.Point);
        }
        EXPECT_FALSE(IsArmed());
        EXPECT_FALSE(_hud->BoosterOverlay->IsActive());
        EXPECT_FALSE(IsLit(CELL_A));
        EXPECT_EQ(Stored(SWAP_KEY), 3);
        ExpectHome(swap, siblingIndex, local);
        EXPECT_FALSE(_level.Loop().IsMoveInProgress());
    }
}

TEST_F(PowerUpButtonTest, AnEmptyButtonOffersAnAdThatGrantsTwo) {
    // Emptied before the HUD is made, so the button has to show its ad badge from the start.
    _hammers.SetValue(0);
    MakeHud();
    PowerUpButton& hammer = Button(PowerUpType::Hammer);
    EXPECT_TRUE(hammer.AdContainer->ActiveSelf());
    EXPECT_FALSE(hammer.NotificationObject->ActiveSelf());

    // Two failures are tried before the reward: a press with no ad ready, and an ad closed with
    // its reward flag false. The count must stay 0 after both.
    _skipAds.SetValue(false); // and no ad network: no ad is ready
    Press(PowerUpType::Hammer);
    _level.Step(3);
    hammer.AdHidden(_rewardedAd, false, hammer.RewardPlacement()); // closed before its reward
    EXPECT_EQ(Stored(HAMMER_KEY), 0);
    EXPECT_FALSE(IsArmed());

    _skipAds.SetValue(true);
    Press(PowerUpType::Hammer);
    // The ad's placement names the booster that asked for it.
    EXPECT_EQ(_placement.Value, "powerup_Hammer");
    // The reward is paid frames after the press, not during it, and takes the count from 0 to 2.
    _level.Step(2);
    EXPECT_EQ(Stored(HAMMER_KEY), 2);
    EXPECT_EQ(hammer.NotificationText->Text, "2");
    EXPECT_FALSE(hammer.AdContainer->ActiveSelf());
    EXPECT_TRUE(hammer.NotificationObject->ActiveSelf());
    EXPECT_FALSE(IsArmed()); // the reward arms nothing
}

TEST_F(PowerUpButtonTest, ALockedButtonShowsItsLevelAndIgnoresPresses) {
    // On level 1 just the propeller is open. The hammer opens at level 2 and the swap at level 3,
    // as their lock texts say.
    MakeHud(1);
    const PowerUpButton& hammer = Button(PowerUpType::Hammer);
    const PowerUpButton& swap = Button(PowerUpType::Swap);
    EXPECT_FALSE(Button(PowerUpType::Propeller).IsLocked());
    EXPECT_TRUE(hammer.IsLocked());
    EXPECT_TRUE(hammer.LockContainer->ActiveSelf());
    EXPECT_FALSE(hammer.UnlockContainer->ActiveSelf());
    EXPECT_FALSE(hammer.ColorObject->ActiveSelf());
    EXPECT_FALSE(hammer.AdContainer->ActiveSelf());
    EXPECT_EQ(hammer.LockText->Text, "Lvl 2");
    EXPECT_EQ(swap.LockText->Text, "Lvl 3");

    // Both counts are 3, so it is the lock and not an empty count that stops these presses.
    Press(PowerUpType::Hammer);
    Press(PowerUpType::Swap);
    EXPECT_FALSE(IsArmed());
    EXPECT_FALSE(_hud->BoosterOverlay->IsActive());
    EXPECT_EQ(Stored(HAMMER_KEY), 3);
    EXPECT_EQ(Stored(SWAP_KEY), 3);
}

TEST_F(PowerUpButtonTest, AHudThatGoesWhileABoosterIsArmedLeavesNormalInput) {
    MakeHud();
    Press(PowerUpType::Hammer);
    ASSERT_TRUE(IsArmed());
    // The armed input state is shared and is not part of the HUD, so the HUD has to take it back
    // when it goes. Otherwise the next pick would be sent to a destroyed button.
    _level.World().Destroy(_hud->GetNode());
    _level.Step();
    EXPECT_FALSE(IsArmed());
    _level.Press(CELL_A); // a pick now reaches no button
    _level.Release(CELL_A);
    EXPECT_FALSE(_level.Loop().IsMoveInProgress());
}

} // namespace
} // namespace tenfold::harness
