/*
 * Checks how the registry turns paths into ids, what it answers for unknown clips and when it runs
 * the function that makes a clip's samples. Its warnings are part of what is tested, so some tests
 * install a capturing log sink before they use the registry.
 */
#include "engine/audio/ClipRegistry.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

AudioClip Silence(size_t samples, int rate = AudioClip::DEFAULT_SAMPLE_RATE) {
    AudioClip clip;
    clip.SampleRate = rate;
    clip.Samples.assign(samples, 0);
    return clip;
}

// Keeps the warnings logged while it lives.
class LogCapture {
public:
    LogCapture()
        : _previous(Log::SetSink([this](LogLevel level, std::string_view line) {
              if (level == LogLevel::Warning) {
                  Warnings.emplace_back(line);
              }
          })) {}
    ~LogCapture() { Log::SetSink(_previous); }
    // The installed sink holds this object's address, so a copy would miss new warnings and put
    // the previous sink back a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Declared before _previous, so the list exists by the time the sink that fills it is
    // installed.
    std::vector<std::string> Warnings;

private:
    Log::Sink _previous;
};

TEST(ClipRegistryTest, IdIsTheTextBeforeTheFirstDot) {
    struct Case {
        const char* path;
        const char* id;
    };
    const Case cases[] = {
        {"Merge1", "Merge1"},
        {"Merge1.wav", "Merge1"},
        {"Music.loop.ogg", "Music"},
        {".hidden", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipRegistry::ClipId(c.path), c.id) << c.path;
    }
}

TEST(ClipRegistryTest, PathsAndIdsFindTheSameClipWithItsLength) {
    ClipRegistry clips;
    clips.Register("Pop.wav", Silence(22050));
    EXPECT_TRUE(clips.Contains("Pop"));
    EXPECT_TRUE(clips.Contains("Pop.ogg"));
    // 22050 samples at the default 44100 a second last 0.5 s.
    EXPECT_DOUBLE_EQ(clips.Length("Pop"), 0.5);
    EXPECT_DOUBLE_EQ(clips.Length("Pop.mp3"), 0.5);
    EXPECT_EQ(clips.Ids(), std::vector<std::string>{"Pop"});
}

TEST(ClipRegistryTest, UnknownClipsHaveNoLengthAndAreReportedOnce) {
    LogCapture log;
    ClipRegistry clips;
    EXPECT_FALSE(clips.Contains("Missing"));
    EXPECT_EQ(clips.Length("Missing.wav"), 0.0);
    EXPECT_EQ(clips.Length("Missing"), 0.0);
    EXPECT_EQ(clips.Pcm("Missing"), nullptr);
    // Four questions in two spellings, yet one warning, since they all come down to the same id.
    ASSERT_EQ(log.Warnings.size(), 1u);
    EXPECT_NE(log.Warnings[0].find("'Missing'"), std::string::npos) << log.Warnings[0];
}

TEST(ClipRegistryTest, MakersRunOnceAndOnlyWhenTheSamplesAreAskedFor) {
    ClipRegistry clips;
    int made = 0;
    clips.Register("Tone", 0.25, [&made] {
        ++made;
        return Silence(11025);
    });
    EXPECT_DOUBLE_EQ(clips.Length("Tone"), 0.25);
    // The length came from the declared 0.25 s, so no samples had to be made for it.
    EXPECT_EQ(clips.MemoryBytes(), 0u);
    EXPECT_EQ(made, 0);
    const auto first = clips.Pcm("Tone");
    const auto second = clips.Pcm("Tone.wav");
    EXPECT_EQ(made, 1);
    // Equal pointers: both spellings share one clip instead of getting copies.
    EXPECT_EQ(first, second);
    EXPECT_EQ(clips.MemoryBytes(), 11025u * sizeof(int16_t));
    // A clip that is already made is not made again.
    clips.MakeAll();
    EXPECT_EQ(made, 1);
}

TEST(ClipRegistryTest, AMakerThatBreaksItsDeclaredLengthIsReported) {
    LogCapture log;
    ClipRegistry clips;
    clips.Register("Liar", 1.0, [] { return Silence(100); });
    // The clip lasts about 2 ms instead of the declared second, but is still handed out; the
    // mismatch only brings a warning.
    ASSERT_NE(clips.Pcm("Liar"), nullptr);
    ASSERT_EQ(log.Warnings.size(), 1u);
    EXPECT_NE(log.Warnings[0].find("Liar"), std::string::npos);
}

} // namespace
} // namespace engine
