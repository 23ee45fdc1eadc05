// Which event plays which clip, at what volume and pitch, with which haptic: the whole table, one case a
// row, read off the audio and haptics recorders.
#include "SoundTestSupport.h"

#include "game/haptics/UIFeedbacks.h"
#include "game/sounds/SoundSettings.h"

#include <functional>
#include <ostream>

namespace tenfold::soundtest {
namespace {

// Bundles the fixture's sound sets so that one function signature serves every row. It holds
// references only, so it must not outlive the test that builds it.
struct SoundSets {
    GameplaySounds& Gameplay;
    BackgroundSounds& Music;
    MainMenuSounds& MainMenu;
    LevelEndSounds& LevelEnd;
    LevelCompleteSounds& LevelComplete;
    InGameSettingsSounds& Settings;
};

// One row of the table: an event and exactly what it may cause. Both expected lists are complete,
// so an empty list asserts silence and an extra sound or haptic fails the row.
struct EventCase {
    const char* Name;
    // The stack to merge of the run.
    int StackToMerge;
    // Rows that go through UIFeedbacks ignore the argument, since those calls are static and reach
    // the sound sets on their own.
    std::function<void(SoundSets&)> Event;
    // "clip@volume~pitch", in order.
    std::vector<std::string> Sounds;
    std::vector<std::string> Haptics;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EventCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.Name;
}

// For rows where the threshold plays no part. It is above nine, as the chain of nine below gets no
// ChainFull clip.
const int STACK = Constants::DEFAULT_STACK_TO_MERGE;
// Objects at namespace scope are initialised in the order they appear in a file, so this list and
// the next must stay above the table that copies them.
const std::vector<std::string> SELECTION{"Selection"};
const std::vector<std::string> NONE;

// A chain tick takes the chain's length, and nine wraps to 1. Once the chain reaches the stack, a
// ChainFull clip joins, numbered length - stack + 1 (4 - 2 + 1 = 3), and both play at 0.40 instead
// of 0.60. A merge pop is length - 2 held between 1 and 7, so 2 gives 1, 8 gives 6 and 20 gives 7;
// the volume rises from 0.20 to 0.50 at nine. Praise is row + 1, with -1 taken as row 0 and rows
// past 3 sharing one clip.
const EventCase EVENT_CASES[] = {
    // A block joins the chain.
    {"SecondBlockOfAChain",
     STACK,
     [](SoundSets&) { UIFeedbacks::TileSelected(2); },
     {"ChainTick2@0.60~1.00"},
     SELECTION},
    {"ChainOfThreeWithAStackOfThree",
     3,
     [](SoundSets&) { UIFeedbacks::TileSelected(3); },
     {"ChainTick3@0.40~1.00", "ChainFull1@0.40~1.00"},
     SELECTION},
    {"ChainOfFourWithAStackOfTwo",
     2,
     [](SoundSets&) { UIFeedbacks::TileSelected(4); },
     {"ChainTick4@0.40~1.00", "ChainFull3@0.40~1.00"},
     SELECTION},
    {"ChainLongerThanThePathWrapsRound",
     STACK,
     [](SoundSets&) { UIFeedbacks::TileSelected(9); },
     {"ChainTick1@0.60~1.00"},
     SELECTION},
    // A chain merges, or tiles are placed.
    {"MergeOfThree",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayMergeSound(3); },
     {"MergePop1@0.20~1.00"},
     SELECTION},
    // Soft plays as a selection.
    {"MergeOfFour",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayMergeSound(4); },
     {"MergePop2@0.20~1.00"},
     SELECTION},
    {"MergeOfEightIsStillQuiet",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayMergeSound(8); },
     {"MergePop6@0.20~1.00"},
     SELECTION},
    {"MergeOfNine",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayMergeSound(9); },
     {"MergePop7@0.50~1.00"},
     SELECTION},
    {"MergeOfTwentyTakesTheLastPop",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayMergeSound(20); },
     {"MergePop7@0.50~1.00"},
     SELECTION},
    {"MergeOfTwoTakesTheFirstPop",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayMergeSound(2); },
     {"MergePop1@0.20~1.00"},
     SELECTION},
    // Score praise rows.
    {"PraiseOfTheFirstRow",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayLinesClearedSound(0); },
     {"Praise1@0.70~1.00"},
     NONE},
    {"PraiseOfNoRowUsesTheFirst",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayLinesClearedSound(-1); },
     {"Praise1@0.70~1.00"},
     NONE},
    {"PraiseOfTheLastRow",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayLinesClearedSound(3); },
     {"Praise4@0.70~1.00"},
     NONE},
    {"PraisePastTheRowsIsUnbelievable",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayLinesClearedSound(4); },
     {"Unbelievable@0.70~1.00"},
     NONE},
    {"TextAffirmation",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayAffirmationSound(); },
     {"Affirmation@1.00~1.00"},
     NONE},
    {"NewHighScore",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayNewHighScoreSound(); },
     {"UpgradeChime@1.00~1.00"},
     NONE},
    {"BoardFillsAtLevelStart",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayLevelStartSound(); },
     {"TilesFall@0.70~1.00"},
     NONE},
    {"BoardFillsReversed",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayTileFallReversedSound(); },
     {"TilesRise@1.00~1.00"},
     NONE},
    {"NoSpaceLeftBanner",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayLevelFailBannerSound(); },
     {"FailSting@1.00~1.00"},
     NONE},
    {"PropellerStartsMoving",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayPropellerMoveSound(); },
     {"PropellerWhirr@1.00~1.00"},
     NONE},
    {"PropellerReachesItsTarget",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayPropellerReachedSound(); },
     {"PropellerLand@1.00~1.00"},
     NONE},
    {"HammerMergeAndLevelInfo",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayPopUpSound(); },
     {"InfoPopUp@1.00~1.00"},
     NONE},
    {"MilestoneScreenShown",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayMileStoneViewShowSound(); },
     {"NewNumberFanfare@1.00~1.00"},
     NONE},
    {"TrayItemTapped",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayTrayItemTapSound(); },
     {"TrayTap@0.50~1.00"},
     NONE},
    {"TrayItemPlaced",
     STACK,
     [](SoundSets& s) { s.Gameplay.PlayTrayItemPlaceSound(); },
     {"TrayPlace@0.20~1.00"},
     NONE},
    {"OperationsWithoutASound",
     STACK,
     [](SoundSets& s) {
         // These calls share one row because each must leave both recorders empty. A failure here
         // does not say which of them made the sound.
         s.Gameplay.PlayTrayItemMoveBackSound();
         s.Gameplay.PlayComboStreakSound();
         s.Gameplay.PlayReviveTimerSound();
         // Pause, resume and stop are called with no timer sound playing and must cope with that.
         s.Gameplay.PauseReviveTimerSound();
         s.Gameplay.ResumeReviveTimerSound();
         s.Gameplay.StopReviveTimerSound();
     },
     {},
     NONE},
    // Buttons.
    {"LowFeedbackButton",
     STACK,
     [](SoundSets&) { UIFeedbacks::ButtonPressedLow(); },
     {"ButtonClick@0.70~1.00"},
     SELECTION},
    {"MediumFeedbackButton",
     STACK,
     [](SoundSets&) { UIFeedbacks::ButtonPressedMed(); },
     {"ButtonClick@0.70~1.00"},
     {"LightImpact"}},
    {"LevelEndRestart",
     STACK,
     [](SoundSets& s) { s.LevelEnd.PlayButtonClickSound(); },
     {"ButtonClick@1.00~1.00"},
     NONE},
    {"SettingsToggle",
     STACK,
     [](SoundSets& s) { s.Settings.PlayToggleFeedback(); },
     {"ToggleClick@1.00~1.00"},
     SELECTION},
    {"MainMenuButtons",
     STACK,
     [](SoundSets& s) {
         // Two calls in one row: the expected clips are listed in the order of the calls, so
         // swapping these lines fails the row.
         s.MainMenu.PlayButtonClickSound();
         s.MainMenu.PlayCloseButtonPressSound();
     },
     {"ButtonClick@1.00~1.00", "ButtonClose@1.00~1.00"},
     NONE},
    // The level-complete screen.
    {"LevelCompleteScreenActive",
     STACK,
     [](SoundSets& s) { s.LevelComplete.PlayLevelCompleteSound(LevelCompleteSounds::LEVEL_COMPLETE_VOLUME); },
     {"LevelCompleteJingle@0.60~1.00"},
     NONE},
    {"WellDoneBanner",
     STACK,
     [](SoundSets& s) { s.LevelComplete.PlayWellDoneSound(0.6f); },
     {"WellDone@0.60~1.00"},
     NONE},
    {"LeaderboardRankUp",
     STACK,
     [](SoundSets& s) { s.LevelComplete.PlayLeaderboardRankUpSound(); },
     {"RankUp@0.60~1.00"},
     NONE},
    // Music: a fresh install plays the menu track at 0.
    {"StartUpMusicOnAFreshInstall",
     STACK,
     [](SoundSets& s) { SoundSettings::Initialize(&s.Music); },
     {"MenuMusic@0.00~1.00"},
     NONE},
    {"LevelMusic", STACK, [](SoundSets& s) { s.Music.PlayLevelSound(); }, {"LevelMusic@0.00~1.00"}, NONE},
};

// The sound sets and recorders come from SoundWorldTest, the row from WithParamInterface.
// GoogleTest builds a new fixture for each row, so the rows do not depend on their order.
class SoundEventTableTest : public SoundWorldTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(SoundEventTableTest, TheEventPlaysItsClipAndHaptic) {
    const EventCase& c = GetParam();
    // Must come before the event, which compares the chain with this value: three blocks fill a
    // stack of 3 but not the default one.
    UseStackToMerge(c.StackToMerge);
    // Filled by position, so the order must match the members of SoundSets. Each member has its
    // own type, so a swap does not compile.
    SoundSets sets{gameplay, music, mainMenu, levelEnd, levelComplete, settings};
    // No frame is stepped afterwards, so a row sees only what the event starts at once. A sound
    // begun by a later frame would not appear in the lists.
    c.Event(sets);
    // Compares whole lists, so a missing, extra or misplaced clip fails as well as a wrong volume
    // or pitch. The numbers are matched as text with two decimals.
    EXPECT_EQ(StartsWithPitch(Audio()), c.Sounds);
    EXPECT_EQ(Haptics(), c.Haptics);
}

INSTANTIATE_TEST_SUITE_P(Events, SoundEventTableTest, ::testing::ValuesIn(EVENT_CASES),
                         [](const ::testing::TestParamInfo<EventCase>& param) {
                             // The name becomes part of the test's name, so each row needs a
                             // unique one made of letters, digits and underscores only.
                             return std::string(param.param.Name);
                         });

} // namespace
} // namespace tenfold::soundtest
