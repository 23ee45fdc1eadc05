/*
 * Checks the synthesised sounds at two stages: the recipes as data, and the samples rendered from
 * them. The registry tests compare ids and lengths with what the game expects, while the tests on
 * loudness, edges and pitch measure clips taken from one shared cache. That cache is filled on
 * first use and only read afterwards, so the tests can run in any order. The last test renders the
 * short recipes afresh and compares them with the cache.
 */
#include "game/config/SoundRecipes.h"

#include "engine/audio/ClipRegistry.h"
#include "engine/audio/Synthesiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace tenfold {
namespace {

// Every clip rendered once for the whole suite: the music loops take a while in a debug build.
const std::map<std::string, engine::AudioClip>& Rendered() {
    // A function-local static is built on the first call and lives until the program ends, so
    // references into the map stay valid across tests.
    static const auto clips = [] {
        std::map<std::string, engine::AudioClip> made;
        for (const auto& [name, recipe] : SoundRecipes()) {
            made.emplace(name, engine::Synthesiser::Render(recipe));
        }
        return made;
    }();
    return clips;
}

// Root mean square as a fraction of full scale: a clip held at 3277 gives about 0.1. The clip must
// have at least one sample, as the sum is divided by their count.
double Rms(const engine::AudioClip& clip) {
    double sum = 0.0;
    for (const int16_t sample : clip.Samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return std::sqrt(sum / static_cast<double>(clip.Samples.size())) / 32768.0;
}

TEST(SoundRecipesTest, EveryNamedClipHasARecipe) {
    std::vector<std::string> expected = {
        std::string(clips::UNBELIEVABLE),    std::string(clips::UPGRADE_CHIME),
        std::string(clips::AFFIRMATION),     std::string(clips::NEW_NUMBER_FANFARE),
        std::string(clips::FAIL_STING),      std::string(clips::LEVEL_COMPLETE_JINGLE),
        std::string(clips::WELL_DONE),       std::string(clips::RANK_UP),
        std::string(clips::INFO_POP_UP),     std::string(clips::BUTTON_CLICK),
        std::string(clips::BUTTON_CLOSE),    std::string(clips::TOGGLE_CLICK),
        std::string(clips::PROPELLER_WHIRR), std::string(clips::PROPELLER_LAND),
        std::string(clips::HAMMER_KNOCK),    std::string(clips::SWAP_SWISH),
        std::string(clips::COUNTDOWN_TICK),  std::string(clips::TILES_FALL),
        std::string(clips::TILES_RISE),      std::string(clips::TRAY_TAP),
        std::string(clips::TRAY_PLACE),      std::string(clips::MENU_MUSIC),
        std::string(clips::LEVEL_MUSIC)};
    // Families are numbered from 1 up to and including their count, so a count of 3 adds the names
    // for 1, 2 and 3.
    const std::pair<std::string_view, int> families[] = {{clips::CHAIN_TICK, clips::CHAIN_TICK_COUNT},
                                                         {clips::CHAIN_FULL, clips::CHAIN_FULL_COUNT},
                                                         {clips::MERGE_POP, clips::MERGE_POP_COUNT},
                                                         {clips::PRAISE, clips::PRAISE_COUNT}};
    for (const auto& [family, count] : families) {
        for (int i = 1; i <= count; ++i) {
            expected.push_back(clips::Numbered(family, i));
        }
    }
    engine::ClipRegistry registry;
    RegisterSoundClips(registry);
    // The vectors are compared element by element, so the hand-written list is put into the sorted
    // order expected of Ids(). An extra or doubled id fails just as a missing one does.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(registry.Ids(), expected);
    // Registering made nothing: samples wait until a clip is heard.
    EXPECT_EQ(registry.MemoryBytes(), 0u);
}

TEST(SoundRecipesTest, EveryNoteIsPlayableByAnInstrumentOfItsRecipe) {
    for (const auto& [name, recipe] : SoundRecipes()) {
        for (const engine::SynthNote& note : recipe.Notes) {
            EXPECT_GT(note.Frequency, 0.f) << name;
            EXPECT_GE(note.Instrument, 0) << name;
            EXPECT_LT(static_cast<size_t>(note.Instrument), recipe.Instruments.size()) << name;
            // A note that rings past the end would be cut off with a click (the edge fade is 3 ms).
            const auto& instrument = recipe.Instruments[static_cast<size_t>(note.Instrument)];
            // The release comes after the note's duration: a note at 0.1 s lasting 0.2 s with a
            // 0.05 s release needs a recipe of at least 0.35 s. The 1e-9 absorbs rounding when a
            // note ends exactly with the recipe.
            EXPECT_LE(note.Start + note.Duration + instrument.Envelope.Release, recipe.Length + 1e-9) << name;
        }
    }
}

TEST(SoundRecipesTest, ClipsAreAudibleBelowFullScaleAndBeginAndEndAtSilence) {
    engine::ClipRegistry registry;
    RegisterSoundClips(registry);
    for (const auto& [name, clip] : Rendered()) {
        SCOPED_TRACE(name);
        // The registry states its length apart from the rendered samples, so the two are held to
        // within a millisecond of each other.
        EXPECT_NEAR(clip.LengthSeconds(), registry.Length(name), 1e-3);
        const auto [low, high] = std::minmax_element(clip.Samples.begin(), clip.Samples.end());
        // The limits are strict: a sample that touches 32767 either way counts as having hit full
        // scale.
        EXPECT_GT(*low, -32767);
        EXPECT_LT(*high, 32767);
        EXPECT_GT(Rms(clip), 0.01);
        // Loop points join without a click: both ends sit at silence.
        EXPECT_LE(std::abs(clip.Samples.front()), 16);
        // 16 steps are about 0.0005 of full scale, which leaves room for rounding but not for an
        // audible jump.
        EXPECT_LE(std::abs(clip.Samples.back()), 16);
    }
}

TEST(SoundRecipesTest, MusicLoopsLastSeveralBarsAndSitBelowTheEffects) {
    const auto& rendered = Rendered();
    for (const std::string_view loop : {clips::MENU_MUSIC, clips::LEVEL_MUSIC}) {
        const engine::AudioClip& music = rendered.at(std::string(loop));
        EXPECT_GE(music.LengthSeconds(), 15.0) << loop;
        // Compares average level, not peaks, so a single loud note in the loop does not decide the
        // result.
        EXPECT_LT(Rms(music), Rms(rendered.at(clips::Numbered(clips::MERGE_POP, 1)))) << loop;
    }
}

TEST(SoundRecipesTest, TheChainTicksRiseInPitch) {
    // Upward zero crossings per second stand in for the pitch of a simple tone.
    const auto crossings = [](const engine::AudioClip& clip) {
        int count = 0;
        for (size_t i = 1; i < clip.Samples.size(); ++i) {
            // Going from below zero to zero or above happens once per cycle. The samples -3, 0, 4,
            // -2, 5 count 2: the step from 0 to 4 adds nothing, because 0 is not below zero.
            count += clip.Samples[i - 1] < 0 && clip.Samples[i] >= 0 ? 1 : 0;
        }
        return count;
    };
    // Starting from 0 means the first tick must have at least one crossing, so a silent clip
    // fails.
    int previous = 0;
    for (int i = 1; i <= clips::CHAIN_TICK_COUNT; ++i) {
        const int count = crossings(Rendered().at(clips::Numbered(clips::CHAIN_TICK, i)));
        EXPECT_GT(count, previous) << i;
        previous = count;
    }
}

TEST(SoundRecipesTest, RenderingTwiceGivesTheSameSamples) {
    for (const auto& [name, recipe] : SoundRecipes()) {
        // Leaves out the long clips, the music loops among them, to save rendering them a second
        // time.
        if (recipe.Length > 2.0) {
            continue;
        }
        // Exact equality, so noise or any other varying input in the synthesiser has to start from
        // the same state at each render.
        EXPECT_EQ(engine::Synthesiser::Render(recipe).Samples, Rendered().at(name).Samples) << name;
    }
}

} // namespace
} // namespace tenfold
