/*
 * Checks when an interstitial may show and what each attempt does to the shared ad timer. A
 * fixture puts the ad over an SDK that only records calls, with a Unix clock the test moves
 * itself. Two parameter tables drive the normal Show and the in-game timer check, each case
 * changing a few inputs from a state in which an ad could show. Separate tests cover tempering the
 * timer, the ungated in-game ad, closing and an unassigned flag.
 */
#include "game/ads/InterstitialAd.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/scene/World.h"
#include "game/ads/AdsTestSupport.h"
#include "game/variables/Bool.h"
#include "game/variables/DBBool.h"
#include "game/variables/Int.h"
#include "game/variables/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace tenfold::test {
namespace {

using Lines = std::vector<std::string>;

// Serves both as the asset's unit id and as the key into the SDK's Ready map, so the two have to
// stay the same.
constexpr const char* UNIT = "bbbbbbbbbbbbbbbb";
// Timer and clock both start here, so Elapse(n) means exactly n seconds since the reset. A timer
// still holding this value was not touched, while a restarted one equals Now(). The value also
// fits the timer's 32-bit integer.
constexpr int32_t LAST_RESET = 1'700'000'000;

// The interstitial over an SDK that only records, with the Unix clock in the test's hand.
class InterstitialFixture {
public:
    // Connects the pointers first and leaves zero seconds on the timer. A case then moves the
    // clock, flips a flag or removes one pointer, so its result can be traced to that change.
    InterstitialFixture() {
        Ad.Sdk = &Sdk;
        Ad.AdUnitId = UNIT;
        Ad.BindScheduler(&World.GetScheduler());
        Ad.BindAdTimer(&AdTimer);
        Ad.SkipAds = &SkipAds;
        Ad.AdPlacement = &Placement;
        Ad.UnixNow = Clock.Source();
        Ad.RemoveAds = &RemoveAds;
        Ad.InterstitialInterval = &Interval;
        Ad.NoAdsBoosterActive = &NoAdsBooster;
        AdTimer.Value = LAST_RESET;
        Clock.Now = LAST_RESET;
    }

    // Moves the Unix clock only. No frame runs, so work waiting on the scheduler stays where it
    // is.
    void Elapse(int64_t seconds) { Clock.Now += seconds; }
    int32_t Now() const { return static_cast<int32_t>(Clock.Now); }

    engine::World World;
    engine::HeadlessRunner Runner{World};
    // Must come before Sdk, which is constructed with it.
    Journal Calls;
    RecordingAdSdk Sdk{Calls};
    ManualUnixClock Clock;
    Int AdTimer{"LastAdShowTime"};
    Bool SkipAds{"SkipAds"};
    String Placement{"AdPlacement"};
    DBBool RemoveAds{""};
    Int Interval{"InterstitialInterval", 30};
    Bool NoAdsBooster{"NoAdsBoosterActive"};
    InterstitialAd Ad;
    RecordingListener Listener{&World.GetClock()};
};

// The defaults describe an ad that is ready with nothing blocking it, and expect nothing to
// happen. A case therefore names only the inputs it changes and the effects it expects.
struct GateCase {
    const char* Name;
    int64_t SecondsSinceReset;
    bool RemoveAds = false;
    bool NoAdsBooster = false;
    bool AdReady = true;
    bool SkipAds = false;
    bool TimerAssigned = true;
    bool IntervalAssigned = true;
    // Expected:
    bool Shows = false;
    // Separate from Shows because the timer can restart without an ad: with RemoveAds at 45 s it
    // moves to LAST_RESET + 45 and Show still returns false.
    bool TimerRestarted = false;
    bool SdkShow = false;
    bool LoadRequested = false;
};

// GoogleTest finds this through the argument's namespace and prints the case name in failure
// messages instead of raw bytes, so it has to stay in the same namespace as GateCase.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.Name;
}

class InterstitialGateTest : public ::testing::TestWithParam<GateCase> {};

// Together the cases fix the order of the gates. The interval comes first and leaves the timer
// alone when it refuses; once it passes, the timer restarts, and only then can the no-ads flags or
// a missing ad stop the show.
TEST_P(InterstitialGateTest, ShowPassesOrStopsAtItsGate) {
    const GateCase& c = GetParam();
    InterstitialFixture f;
    f.RemoveAds.Value = c.RemoveAds;
    f.NoAdsBooster.Value = c.NoAdsBooster;
    f.SkipAds.Value = c.SkipAds;
    f.Sdk.Ready[UNIT] = c.AdReady;
    // With no timer bound there is nothing to measure from, and the case expects a pass. AdTimer
    // is then cut off from the ad, so its value is not checked below.
    if (!c.TimerAssigned) {
        f.Ad.BindAdTimer(nullptr);
    }
    if (!c.IntervalAssigned) {
        f.Ad.InterstitialInterval = nullptr;
    }
    f.Elapse(c.SecondsSinceReset);

    EXPECT_EQ(f.Ad.Show("level_end", &f.Listener), c.Shows);

    EXPECT_EQ(f.Placement.Value, "level_end") << "the placement is kept before any gate";
    if (c.TimerAssigned) {
        EXPECT_EQ(f.AdTimer.Value, c.TimerRestarted ? f.Now() : LAST_RESET);
    }
    EXPECT_EQ(f.Sdk.Count(std::string("ad.ShowInterstitial ") + UNIT + " level_end"), c.SdkShow ? 1 : 0);
    // Only whether a load was asked for matters here, not how often, while the show above has to
    // reach the SDK exactly once.
    EXPECT_EQ(f.Sdk.Count(std::string("ad.LoadInterstitial ") + UNIT) > 0, c.LoadRequested);
    // The recording SDK sends no display or close event by itself, so an ad that was started still
    // counts as showing at this point.
    EXPECT_EQ(f.Ad.AdShowing(), c.Shows);
    // Gives the skip path enough frames for its shown and hidden calls. An ad sent to the SDK
    // stays silent, because no event is raised for it.
    f.Runner.Steps(3);
    if (c.SkipAds && c.Shows) {
        EXPECT_EQ(f.Listener.Entries, (Lines{"shown true level_end", "hidden true level_end"}));
    } else {
        EXPECT_TRUE(f.Listener.Entries.empty());
    }
}

// The limit itself passes: at 30 s the clock reads 1,700,000,030, the difference equals the
// interval of 30, and the timer moves to 1,700,000,030. At 10 s Show refuses and the timer keeps
// its old value.
INSTANTIATE_TEST_SUITE_P(Gates, InterstitialGateTest,
                         ::testing::Values(GateCase{.Name = "interval_passed_exactly",
                                                    .SecondsSinceReset = 30,
                                                    .Shows = true,
                                                    .TimerRestarted = true,
                                                    .SdkShow = true},
                                           GateCase{.Name = "interval_not_passed", .SecondsSinceReset = 10},
                                           GateCase{.Name = "remove_ads_still_restarts_interval",
                                                    .SecondsSinceReset = 45,
                                                    .RemoveAds = true,
                                                    .TimerRestarted = true},
                                           GateCase{.Name = "no_ads_booster",
                                                    .SecondsSinceReset = 45,
                                                    .NoAdsBooster = true,
                                                    .TimerRestarted = true},
                                           GateCase{.Name = "no_ad_ready_asks_for_one",
                                                    .SecondsSinceReset = 45,
                                                    .AdReady = false,
                                                    .TimerRestarted = true,
                                                    .LoadRequested = true},
                                           GateCase{.Name = "skip_ads_without_sdk",
                                                    .SecondsSinceReset = 45,
                                                    .AdReady = false,
                                                    .SkipAds = true,
                                                    .Shows = true,
                                                    .TimerRestarted = true},
                                           GateCase{.Name = "timer_unassigned_always_passes",
                                                    .SecondsSinceReset = 0,
                                                    .TimerAssigned = false,
                                                    .Shows = true,
                                                    .SdkShow = true},
                                           GateCase{.Name = "interval_unassigned_always_passes",
                                                    .SecondsSinceReset = 0,
                                                    .IntervalAssigned = false,
                                                    .Shows = true,
                                                    .TimerRestarted = true,
                                                    .SdkShow = true}),
                         [](const ::testing::TestParamInfo<GateCase>& param) {
                             // The names become part of the test names, so they must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(param.param.Name);
                         });

// Has no field for a show or a load, since the in-game check only answers yes or no and may move
// the timer.
struct InGameCase {
    const char* Name;
    int64_t SecondsSinceReset;
    bool RemoveAds = false;
    bool AdReady = true;
    bool TimerAssigned = true;
    bool Passes = false;
    bool TimerRestarted = false;
};

void PrintTo(const InGameCase& c, std::ostream* os) {
    *os << c.Name;
}

class InGameTimerTest : public ::testing::TestWithParam<InGameCase> {};

// Unlike the gate in Show, equality fails here: 60 s is refused and 61 s passes. As 61 is still
// below 99, it is the first argument that sets the limit in these cases.
TEST_P(InGameTimerTest, PassesOnlyStrictlyAfterTheInterval) {
    const InGameCase& c = GetParam();
    InterstitialFixture f;
    f.RemoveAds.Value = c.RemoveAds;
    f.Sdk.Ready[UNIT] = c.AdReady;
    if (!c.TimerAssigned) {
        f.Ad.BindAdTimer(nullptr);
    }
    f.Elapse(c.SecondsSinceReset);

    EXPECT_EQ(f.Ad.InGameTimerPassed(60, 99), c.Passes);
    if (c.TimerAssigned) {
        // A pass leaves the timer alone, so after 61 s it still reads LAST_RESET. With no ad ready
        // at 100 s the answer is no, yet the timer moves to LAST_RESET + 100.
        EXPECT_EQ(f.AdTimer.Value, c.TimerRestarted ? f.Now() : LAST_RESET);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gates, InGameTimerTest,
    ::testing::Values(InGameCase{.Name = "equal_does_not_pass", .SecondsSinceReset = 60},
                      InGameCase{.Name = "one_more_second_passes", .SecondsSinceReset = 61, .Passes = true},
                      InGameCase{.Name = "remove_ads", .SecondsSinceReset = 100, .RemoveAds = true},
                      InGameCase{.Name = "no_ad_ready_loads_and_restarts_timer",
                                 .SecondsSinceReset = 100,
                                 .AdReady = false,
                                 .TimerRestarted = true},
                      InGameCase{.Name = "timer_unassigned",
                                 .SecondsSinceReset = 0,
                                 .TimerAssigned = false,
                                 .Passes = true}),
    [](const ::testing::TestParamInfo<InGameCase>& param) { return std::string(param.param.Name); });

// With true, the timer is set one interval back: now is LAST_RESET + 5, the timer becomes
// LAST_RESET - 25, and the 30 s difference just passes. With false, 100 s later, the timer is set
// to now, so zero seconds have passed and the next ad has to wait.
TEST(InterstitialAdTest, TemperMakesTheNextInterstitialDueOrRestartsTheInterval) {
    InterstitialFixture f;
    f.Elapse(5);
    f.Ad.TemperInterstitialTime(true);
    EXPECT_TRUE(f.Ad.HasTimePassed());
    EXPECT_EQ(f.AdTimer.Value, f.Now() - 30);

    f.Elapse(100);
    f.Ad.TemperInterstitialTime(false);
    EXPECT_EQ(f.AdTimer.Value, f.Now());
    EXPECT_FALSE(f.Ad.HasTimePassed());
}

// Three things that stop Show are in place: ads removed, no ad ready and zero seconds since the
// reset. The request still reaches the SDK, and the timer is left as it was, so a caller has to do
// its own check first.
TEST(InterstitialAdTest, InGameAdShowsWithoutAnyGate) {
    InterstitialFixture f;
    f.RemoveAds.Value = true;
    f.Sdk.Ready[UNIT] = false;
    EXPECT_TRUE(f.Ad.ShowInGameAd("in_game", &f.Listener));
    EXPECT_EQ(f.Sdk.Count(std::string("ad.ShowInterstitial ") + UNIT + " in_game"), 1);
    EXPECT_EQ(f.AdTimer.Value, LAST_RESET);
    EXPECT_TRUE(f.Ad.AdShowing());
}

TEST(InterstitialAdTest, HiddenResetsTheTimerAndLogsWithOrWithoutListener) {
    for (const bool withListener : {true, false}) {
        SCOPED_TRACE(withListener ? "with listener" : "without listener");
        // A new fixture for each pass keeps the first run's timer and listener state out of the
        // second.
        InterstitialFixture f;
        f.Sdk.Ready[UNIT] = true;
        f.Elapse(40);
        if (withListener) {
            ASSERT_TRUE(f.Ad.Show("level_restart", &f.Listener));
        }
        f.Elapse(7);
        // Created after Show, so it holds only what the two events log.
        LogCapture log;
        const platform::AdInfo info{UNIT, "INTER", "DemoNetwork", "level_restart", 0.0};
        f.Ad.OnDisplayed(UNIT, info);
        f.Ad.OnHidden(UNIT, info);
        // With a listener, Show had already moved the timer to LAST_RESET + 40; closing moves it
        // again, to LAST_RESET + 47. The next interval therefore counts from the close, not from
        // the start of the ad.
        EXPECT_EQ(f.AdTimer.Value, f.Now());
        EXPECT_EQ(log.AdLines(), Lines{std::string("[INFO][ADS] Closed Ad :: Ad Unit ID = ") + UNIT});
        EXPECT_EQ(f.Listener.Entries,
                  withListener ? (Lines{"shown true level_restart", "hidden true level_restart"}) : Lines{});
        EXPECT_FALSE(f.Ad.AdShowing());
    }
}

// The first call has RemoveAds off and so depends on the missing flag, which counts as off. The
// second is true through RemoveAds alone. The single log line is counted over both calls.
TEST(InterstitialAdTest, UnassignedBoosterFlagIsReportedOnceAndTakenAsOff) {
    InterstitialFixture f;
    f.Ad.NoAdsBoosterActive = nullptr;
    LogCapture log;
    EXPECT_FALSE(f.Ad.HasRemoveAds());
    f.RemoveAds.Value = true;
    EXPECT_TRUE(f.Ad.HasRemoveAds());
    EXPECT_EQ(std::count_if(log.Lines.begin(), log.Lines.end(),
                            [](const std::string& line) {
                                return line.find("NoAdsBoosterActive") != std::string::npos;
                            }),
              1);
}

} // namespace
} // namespace tenfold::test
