/*
 * Checks how command-line arguments become options or an error. The parser returns a variant: a
 * LaunchOptions when the arguments are accepted, a string when they are not, so tests ask which
 * one it holds before reading it.
 */
#include "game/app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace tenfold {
namespace {

TEST(LaunchOptions, ReadsEveryOption) {
    const auto result = ParseLaunchOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/t", "--seed",
                                            "42", "--version", "--autoplay", "--screenshot", "shot.png",
                                            "--renderer", "software", "--stats"});
    // The streamed text is evaluated on failure alone, when the variant holds the error string;
    // otherwise std::get would throw.
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(result)) << std::get<std::string>(result);
    const auto& options = std::get<LaunchOptions>(result);
    EXPECT_TRUE(options.Headless);
    EXPECT_EQ(options.Frames, 120);
    EXPECT_EQ(options.DataDir, "/tmp/t");
    EXPECT_EQ(options.Seed, 42u);
    EXPECT_TRUE(options.ShowVersion);
    EXPECT_TRUE(options.Autoplay);
    EXPECT_EQ(options.Screenshot, "shot.png");
    EXPECT_EQ(options.Renderer, "software");
    EXPECT_TRUE(options.Stats);
}

TEST(LaunchOptions, NoArgumentsMeansDefaults) {
    const auto result = ParseLaunchOptions({});
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(result));
    EXPECT_FALSE(std::get<LaunchOptions>(result).Headless);
    // Frames is optional, so "not given" stays distinct from a number.
    EXPECT_FALSE(std::get<LaunchOptions>(result).Frames.has_value());
}

struct BadCase {
    std::vector<std::string> args;
    std::string mentions;
};

// A missing value is reported by its option, a bad value by the quoted value. Frame counts must be
// above 0, trailing letters as in "12x" are refused, and an empty data directory is treated like a
// missing one.
TEST(LaunchOptions, BadArgumentsGiveOneLineErrorNamingThem) {
    const BadCase cases[] = {
        {{"--fly"}, "'--fly'"},         {{"--frames"}, "--frames"},       {{"--frames", "0"}, "'0'"},
        {{"--frames", "-5"}, "'-5'"},   {{"--frames", "12x"}, "'12x'"},   {{"--seed", "abc"}, "'abc'"},
        {{"--seed", "-1"}, "'-1'"},     {{"--data-dir"}, "--data-dir"},   {{"--data-dir", ""}, "--data-dir"},
        {{"--renderer"}, "--renderer"}, {{"--renderer", "gpu"}, "'gpu'"},
    };
    for (const BadCase& bad : cases) {
        const auto result = ParseLaunchOptions(bad.args);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << bad.args[0];
        const auto& error = std::get<std::string>(result);
        EXPECT_NE(error.find(bad.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

} // namespace
} // namespace tenfold
