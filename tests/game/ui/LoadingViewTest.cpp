// The loading screen: the bar eases towards the scene's load (the services' start-up does not hold it) and
// never goes back, snaps to full, then the screen fades out in three frames, says so once and goes.
#include "game/ui/Loading.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/WeakRef.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/RoundedFillBar.h"
#include "game/ui/ScreenTemplates.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tenfold {
namespace {

class LoadingViewTest : public ::testing::Test {
protected:
    LoadingViewTest() {
        engine::Node& node = engine::Instantiate(ScreenTemplates::MakeLoadingTemplate(), world.Root());
        loading = node.GetComponent<Loading>();
        // The completion event belongs to the class, not to one screen, so the count can be read
        // after the screen has gone.
        Loading::LoadingCompleted().Add([this] { ++completed; });
    }

    // The progress after n frames of easing from `from` towards `target`.
    static float Eased(float from, float target, int frames) {
        float progress = from;
        for (int i = 0; i < frames; ++i) {
            progress += (target - progress) * Loading::EASE_RATE;
        }
        return progress;
    }

    engine::World world;
    engine::HeadlessRunner runner{world};
    Loading* loading = nullptr;
    int completed = 0;
};

TEST_F(LoadingViewTest, StartsWithAnEmptyBarAndTheVersion) {
    ASSERT_NE(loading, nullptr);
    runner.Step();
    EXPECT_EQ(loading->LoadingBarImage->GetFillAmount(), 0.f);
    EXPECT_EQ(loading->VersionText->Text, "0.1.0");
}

// Scene and Sdk are the reported loads; Settles is the target the bar must take from them, and
// Completes whether the screen finishes.
struct SourcesCase {
    float Scene;
    float Sdk;
    float Settles;
    bool Completes;
};

void PrintTo(const SourcesCase& c, std::ostream* out) {
    *out << "scene " << c.Scene << ", sdk " << c.Sdk;
}

class LoadingTargetTest : public LoadingViewTest, public ::testing::WithParamInterface<SourcesCase> {};

TEST_P(LoadingTargetTest, TheBarEasesMostOfTheWayEachFrameToTheSceneLoadWhateverTheServicesSay) {
    Loading::SetSceneProgress(GetParam().Scene);
    Loading::SetSdkProgress(GetParam().Sdk);
    // Two frames stay within the easing even for a target of 1, where the snap comes in the third,
    // so Eased still applies.
    runner.Steps(2);
    EXPECT_NEAR(loading->Progress(), Eased(0.f, GetParam().Settles, 2), 1e-5f);
    EXPECT_EQ(loading->LoadingBarImage->GetFillAmount(), loading->Progress());
    // NewProgress is the target, not the eased value, so it equals the scene's load exactly while
    // the bar is still on its way.
    EXPECT_EQ(loading->NewProgress(), GetParam().Settles);
    // A screen still loading after a second of no news is not waiting on the services.
    runner.RunFor(1.0);
    EXPECT_EQ(completed, GetParam().Completes ? 1 : 0);
    // A completed screen has destroyed its node, so its progress may be read only in the cases
    // that are still loading.
    if (!GetParam().Completes) {
        EXPECT_NEAR(loading->Progress(), GetParam().Settles, 1e-4f);
    }
}

// The pairs pull the two sources apart: a full service load with an empty scene stays at 0, and a
// service value of 1.5 neither lifts a scene at 0.4 nor disturbs one at 1.
INSTANTIATE_TEST_SUITE_P(
    Sources, LoadingTargetTest,
    ::testing::Values(SourcesCase{1.f, 0.f, 1.f, true}, SourcesCase{0.f, 1.f, 0.f, false},
                      SourcesCase{0.4f, 0.f, 0.4f, false}, SourcesCase{0.4f, 1.5f, 0.4f, false},
                      SourcesCase{1.f, 1.5f, 1.f, true}),
    [](const ::testing::TestParamInfo<SourcesCase>& param) {
        // The floats go through TestName because a test name cannot hold a decimal point.
        return "Scene" + test::TestName(param.param.Scene) + "Sdk" + test::TestName(param.param.Sdk);
    });

TEST_F(LoadingViewTest, TheBarNeverMovesBack) {
    Loading::SetSceneProgress(0.6f);
    runner.RunFor(1.0);
    // After a second the bar rests near 0.6. The lower load of 0.2 is then accepted as the target,
    // yet the bar must keep precisely this value.
    const float settled = loading->Progress();
    Loading::SetSceneProgress(0.2f);
    runner.Steps(30);
    EXPECT_EQ(loading->Progress(), settled);
    EXPECT_EQ(loading->NewProgress(), 0.2f);
}

TEST_F(LoadingViewTest, TheBarIsFullThreeFramesAfterTheLoadAndTheScreenFadesOutInThreeMore) {
    Loading::SetSceneProgress(1.f);
    int frames = 0;
    // The limit of 200 frames ends the loop if the bar never fills; the assertion after it then
    // fails instead of the test hanging.
    while (loading->Progress() < 1.f && frames < 200) {
        const float before = loading->Progress();
        runner.Step();
        ++frames;
        if (loading->Progress() < 1.f) {
            // A frame that left the bar short of full must have eased to no more than the
            // threshold, since anything above it snaps to 1.
            EXPECT_LE(Eased(before, 1.f, 1), Loading::SNAP_THRESHOLD);
        }
    }
    ASSERT_EQ(loading->Progress(), 1.f);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(loading->LoadingBarImage->GetFillAmount(), 1.f);
    EXPECT_EQ(loading->LoadingBarImage->RightInset(), 0.f);
    // The fade began in the frame the bar became full.
    EXPECT_FLOAT_EQ(loading->CanvasGroup->Alpha, 1.f - Loading::FADE_STEP);
    // Taken while the node still exists: once the screen removes itself the loading pointer is no
    // longer valid, and only this reference can tell that it went.
    const engine::WeakRef<engine::Node> screen(loading->GetNode());
    runner.Step();
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(loading->CanvasGroup->Alpha, 1.f - 2.f * Loading::FADE_STEP, 1e-5f);
    // The third fade step, counting the one in the frame that filled the bar: completion is
    // announced and the node goes in the same frame, the fifth after the load was set.
    runner.Step();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(screen.IsAlive());
    // More frames must not announce completion again.
    runner.Steps(5);
    EXPECT_EQ(completed, 1);
}

// The fill bar keeps its left edge and pulls its right edge in.
struct FillCase {
    float Fill;
    float Inset;
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << "fill " << c.Fill;
}

class RoundedFillBarTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(RoundedFillBarTest, PullsTheRightEdgeInByTheUnfilledShareOfTheFullWidth) {
    engine::World world;
    engine::Node& track = world.CreateNode("Track");
    // The track is wider than MaxWidth, 800 against 600, so the insets tell which of the two
    // widths the bar used.
    track.AddComponent<engine::Image>().Size = {800.f, 30.f};
    engine::Node& barNode = world.CreateNode("Bar", &track);
    engine::Node& fillNode = world.CreateNode("Fill", &barNode);
    auto& bar = barNode.AddComponent<RoundedFillBar>();
    bar.Rect = &fillNode.AddComponent<engine::Image>();
    bar.MaxWidth = 600.f;

    bar.SetFillAmount(GetParam().Fill);
    // The amount is kept as given, even 1.5 or -0.5; only the drawn width is limited.
    EXPECT_EQ(bar.GetFillAmount(), GetParam().Fill);
    EXPECT_FLOAT_EQ(bar.RightInset(), GetParam().Inset);
    // A fill of 0.25 is 150 wide. As the image is placed by its centre, it must sit at x = 75 for
    // its left edge to stay at 0.
    EXPECT_FLOAT_EQ(bar.Rect->Size.x, 600.f - GetParam().Inset);
    // The left edge stays at the bar's origin.
    EXPECT_FLOAT_EQ(fillNode.LocalPosition.x - 0.5f * bar.Rect->Size.x, 0.f);

    // Laid out on its track, the full width is the track's.
    bar.CanModifyWidth = false;
    // Set again so that the inset is worked out from the track: a fill of 0.25 now gives 450 * 800
    // / 600 = 600, three quarters of 800.
    bar.SetFillAmount(GetParam().Fill);
    EXPECT_FLOAT_EQ(bar.RightInset(), GetParam().Inset * 800.f / 600.f);
}

INSTANTIATE_TEST_SUITE_P(Fills, RoundedFillBarTest,
                         ::testing::Values(FillCase{0.f, 600.f}, FillCase{0.25f, 450.f}, FillCase{1.f, 0.f},
                                           FillCase{1.5f, 0.f}, FillCase{-0.5f, 600.f}),
                         [](const ::testing::TestParamInfo<FillCase>& param) {
                             return "Fill" + test::TestName(param.param.Fill);
                         });

} // namespace
} // namespace tenfold
