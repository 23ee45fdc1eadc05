// The haptics switch, the presets' dispatch to the library, and the one-call feedbacks' hold on their
// instance.
#include "game/haptics/HapticsSystem.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/haptics/UIFeedbacks.h"
#include "game/variables/DBManager.h"
#include "game/variables/Database.h"
#include "game/variables/Int.h"
#include "platform/haptics/HapticsRecorder.h"
#include "support/FeedbackRecorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tenfold {
namespace {

// Each test gets its own preferences, database and world, so a switch saved by one test is not
// read by the next.
class HapticsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the database is complete when it becomes the
    // shared one.
    HapticsTest() { DBManager::SetDatabase(&database); }
    // The shared pointer is cleared here, before the members are destroyed, so it never refers to
    // a dead database.
    ~HapticsTest() override { DBManager::SetDatabase(nullptr); }

    std::vector<std::string> Calls() const { return feedback.Haptics.Names(); }

    // The order of the members matters: the database points to the preferences and the recorder
    // uses the world, and destruction runs in reverse.
    engine::Prefs prefs;
    Database database{&prefs};
    engine::World world;
    harness::FeedbackRecorder feedback{world};
};

struct PresetCase {
    const char* Name;
    HapticTypes Preset;
    // The library call, or none.
    std::optional<platform::HapticCall> Call;
};

// GoogleTest finds this function by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const PresetCase& c, std::ostream* out) {
    *out << c.Name;
}

// Two presets play something other than their name suggests: rigid is a plain vibration and soft
// plays as selection. The last row casts 42, which is none of the presets, and must stay silent.
const PresetCase PRESET_CASES[] = {
    {"Selection", HapticTypes::Selection, platform::HapticCall::Selection},
    {"Success", HapticTypes::Success, platform::HapticCall::Success},
    {"Warning", HapticTypes::Warning, platform::HapticCall::Warning},
    {"Failure", HapticTypes::Failure, platform::HapticCall::Failure},
    {"LightImpact", HapticTypes::LightImpact, platform::HapticCall::LightImpact},
    {"MediumImpact", HapticTypes::MediumImpact, platform::HapticCall::MediumImpact},
    {"HeavyImpact", HapticTypes::HeavyImpact, platform::HapticCall::HeavyImpact},
    {"RigidIsAPlainVibration", HapticTypes::RigidImpact, platform::HapticCall::Vibration},
    {"SoftPlaysAsSelection", HapticTypes::SoftImpact, platform::HapticCall::Selection},
    {"None", HapticTypes::None, std::nullopt},
    {"ValueOutsideThePresets", static_cast<HapticTypes>(42), std::nullopt},
};

class HapticPresetTest : public HapticsTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(HapticPresetTest, APresetPlaysItsLibraryCallOnlyWhileHapticsAreOn) {
    const PresetCase& c = GetParam();
    // The preferences are empty, so this leaves haptics switched on.
    HapticsSystem::Initialize();
    HapticsSystem::PlayHapticPattern(c.Preset);
    const std::vector<platform::HapticCall> expected =
        c.Call ? std::vector<platform::HapticCall>{*c.Call} : std::vector<platform::HapticCall>{};
    EXPECT_EQ(feedback.Haptics.Calls, expected);

    HapticsSystem::ToggleHaptics();
    HapticsSystem::PlayHapticPattern(c.Preset);
    // The recorder is not cleared, so an unchanged list means the second play reached the library
    // with nothing.
    EXPECT_EQ(feedback.Haptics.Calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Presets, HapticPresetTest, ::testing::ValuesIn(PRESET_CASES),
                         [](const ::testing::TestParamInfo<PresetCase>& param) {
                             // The case name becomes part of the test name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(param.param.Name);
                         });

TEST_F(HapticsTest, TheNamedPresetsPlayTheirCalls) {
    HapticsSystem::PlaySelectionHaptic();
    HapticsSystem::PlaySoftHaptic();
    HapticsSystem::PlayLightHaptic();
    HapticsSystem::PlayMediumHaptic();
    HapticsSystem::PlayHeavyHaptic();
    HapticsSystem::PlayFailHaptic();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Selection", "Selection", "LightImpact", "MediumImpact",
                                                 "HeavyImpact", "Failure"}));
}

TEST_F(HapticsTest, AFreshInstallHasHapticsOnAndAToggleIsSavedAtOnceAndReadAtTheNextStart) {
    HapticsSystem::Initialize();
    EXPECT_TRUE(HapticsSystem::IsHapticEnabled());
    HapticsSystem::ToggleHaptics();
    EXPECT_FALSE(HapticsSystem::IsHapticEnabled());
    EXPECT_EQ(prefs.GetInt(HapticsSystem::HAPTICS_KEY), 0);
    // No pending change is left, so the toggle was saved at once and would survive the game being
    // closed right after it.
    EXPECT_EQ(prefs.UnsavedChangeCount(), 0u);

    // Initialising again stands for the next start. It must read the stored 0 and not fall back to
    // the default of on.
    HapticsSystem::Initialize();
    EXPECT_FALSE(HapticsSystem::IsHapticEnabled());
    HapticsSystem::ToggleHaptics();
    EXPECT_EQ(prefs.GetInt(HapticsSystem::HAPTICS_KEY), 1);
}

TEST_F(HapticsTest, WithHapticsOffAButtonStillClicks) {
    // The switch covers vibration only, so both kinds of button press still play their click.
    HapticsSystem::ToggleHaptics();
    UIFeedbacks::ButtonPressedLow();
    UIFeedbacks::ButtonPressedMed();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(feedback.Sounds(), (std::vector<std::string>{"ButtonClick@0.70", "ButtonClick@0.70"}));
}

TEST_F(HapticsTest, WithNoLibraryBoundPresetsDoNothing) {
    // Without a device the preset call has to return quietly, and the button's sound must not
    // depend on it.
    HapticsSystem::SetDevice(nullptr);
    HapticsSystem::PlayFailHaptic();
    UIFeedbacks::ButtonPressedLow();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(feedback.Sounds(), std::vector<std::string>{"ButtonClick@0.70"});
}

TEST_F(HapticsTest, OnceTheFeedbacksAreGoneTheirCallsDoNothing) {
    UIFeedbacks* instance = UIFeedbacks::Instance();
    ASSERT_NE(instance, nullptr);
    world.Destroy(instance->GetNode());
    // One frame runs after the destroy, so that the world is done with the node before the
    // instance is read.
    world.Frame(0.0);
    EXPECT_EQ(UIFeedbacks::Instance(), nullptr);
    // These are static calls that any code may make, even while a scene is being taken down, so
    // they must cope with having no instance.
    UIFeedbacks::ButtonPressedLow();
    UIFeedbacks::ButtonPressedMed();
    UIFeedbacks::TileSelected(3);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(feedback.Sounds().empty());
}

TEST_F(HapticsTest, TheFeedbacksHandTheStackToMergeToTheConstantsOnCreation) {
    Int stack{"StackToMerge", 4};
    // This second instance takes over from the recorder's own, and creating it passes on the stack
    // size of 4.
    world.CreateNode("Other").AddComponent<UIFeedbacks>(&feedback.Gameplay, &feedback.Selection, &stack);
    // The newest instance serves: a chain of 4 is full.
    UIFeedbacks::TileSelected(4);
    // A chain of 4 reaches the stack size, so the full sound follows the tick. A larger size still
    // in force would leave the tick alone.
    EXPECT_EQ(feedback.Sounds(), (std::vector<std::string>{"ChainTick4@0.40", "ChainFull3@0.40"}));
}

} // namespace
} // namespace tenfold
