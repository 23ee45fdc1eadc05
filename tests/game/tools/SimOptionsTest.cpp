// The simulator's command line: every option with its forms and bounds, and the one-line errors.
#include "sim/SimOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace tenfold::sim {
namespace {

using Args = std::vector<std::string>;

// Compares field by field, so a failure names the option that differs. A new option needs its own
// line here, or the table of good cases cannot notice it. The frame rate is compared through
// StepRate(), the rate in effect once impatience is taken into account.
void ExpectSame(const SimOptions& actual, const SimOptions& expected) {
    EXPECT_EQ(actual.StartLevel, expected.StartLevel);
    EXPECT_EQ(actual.Levels, expected.Levels);
    EXPECT_EQ(actual.MaxMoves, expected.MaxMoves);
    EXPECT_EQ(actual.Seed, expected.Seed);
    EXPECT_EQ(actual.Policy, expected.Policy);
    EXPECT_EQ(actual.Revives, expected.Revives);
    EXPECT_EQ(actual.Quiet, expected.Quiet);
    EXPECT_EQ(actual.ShowHelp, expected.ShowHelp);
    EXPECT_EQ(actual.Impatient, expected.Impatient);
    EXPECT_EQ(actual.StepRate(), expected.StepRate());
}

// Expect changes a default SimOptions into the expected result, so a case states only what its
// arguments alter. The fields it leaves alone check that parsing kept their defaults.
struct GoodCase {
    Args Arguments;
    std::function<void(SimOptions&)> Expect;
};

TEST(SimOptionsTest, ReadsEveryOptionInBothFormsOverTheDefaults) {
    // Options appear both as two arguments and as one with an equals sign. The numbers sit on the
    // edges where they can: seed 0 and 2^64 - 1, revives 0 and 1000, frame rate 1.
    const std::vector<GoodCase> cases = {
        {{}, [](SimOptions&) {}},
        {{"--start-level", "3", "--levels", "2"},
         [](SimOptions& o) {
             o.StartLevel = 3;
             o.Levels = 2;
         }},
        {{"--moves=50"}, [](SimOptions& o) { o.MaxMoves = 50; }},
        {{"--seed", "0"}, [](SimOptions& o) { o.Seed = 0; }},
        {{"--seed=18446744073709551615"},
         [](SimOptions& o) { o.Seed = std::numeric_limits<uint64_t>::max(); }},
        {{"--policy", "random"}, [](SimOptions& o) { o.Policy = SimPolicyKind::Random; }},
        {{"--policy=greedy"}, [](SimOptions& o) { o.Policy = SimPolicyKind::Greedy; }},
        {{"--revives", "0"}, [](SimOptions& o) { o.Revives = 0; }},
        {{"--revives", "1000"}, [](SimOptions& o) { o.Revives = 1000; }},
        {{"--start-level", "1000000", "--levels", "10000000"},
         [](SimOptions& o) {
             // Both upper bounds are themselves allowed; 10000001 levels, one more, is refused in
             // the table of bad cases.
             o.StartLevel = 1'000'000;
             o.Levels = 10'000'000;
         }},
        {{"--frame-rate", "60"}, [](SimOptions& o) { o.FrameRate = 60; }},
        {{"--frame-rate=1"}, [](SimOptions& o) { o.FrameRate = 1; }},
        {{"--impatient"}, [](SimOptions& o) { o.Impatient = true; }},
        // An asked rate holds for an impatient player too.
        {{"--impatient", "--frame-rate", "4"},
         [](SimOptions& o) {
             o.Impatient = true;
             // StepRate() has to return 4 here, not the game's rate that --impatient alone would
             // give.
             o.FrameRate = 4;
         }},
        {{"--quiet", "--help"},
         [](SimOptions& o) {
             o.Quiet = true;
             // Asking for help does not discard the other options: quiet is still reported.
             o.ShowHelp = true;
         }},
        {{"-h"}, [](SimOptions& o) { o.ShowHelp = true; }},
        // The last one wins.
        {{"--levels", "2", "--levels=7"}, [](SimOptions& o) { o.Levels = 7; }},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Arguments));
        const SimOptionsResult result = ParseSimOptions(c.Arguments);
        // get_if gives null when the result holds an error text. The std::get in the message below
        // runs only if the assertion fails, so it cannot throw on a good result.
        const auto* options = std::get_if<SimOptions>(&result);
        ASSERT_NE(options, nullptr) << std::get<std::string>(result);
        SimOptions expected;
        c.Expect(expected);
        ExpectSame(*options, expected);
    }
}

TEST(SimOptionsTest, DefaultsAreFiveLevelsFromTheFirstGreedily) {
    // std::get throws if parsing gave an error, which fails the test. The numbers are written out
    // because the table above starts from SimOptions itself and would follow a changed default
    // without failing.
    const SimOptions options = std::get<SimOptions>(ParseSimOptions({}));
    EXPECT_EQ(options.StartLevel, 1);
    EXPECT_EQ(options.Levels, 5);
    EXPECT_EQ(options.MaxMoves, 500);
    EXPECT_EQ(options.Policy, SimPolicyKind::Greedy);
    EXPECT_EQ(options.Revives, 3);
    EXPECT_FALSE(options.Quiet);
}

TEST(SimOptionsTest, StepsCoarselyForAPatientPlayerAndAtTheGamePaceForAnImpatientOne) {
    const SimOptions patient = std::get<SimOptions>(ParseSimOptions({}));
    EXPECT_EQ(patient.StepRate(), SimOptions::DEFAULT_FRAME_RATE);
    const SimOptions impatient = std::get<SimOptions>(ParseSimOptions({"--impatient"}));
    EXPECT_EQ(impatient.StepRate(), SimOptions::GAME_FRAME_RATE);
    // The rate comes before --impatient here and after it in the table above, so the asked rate
    // must win in either order.
    const SimOptions asked = std::get<SimOptions>(ParseSimOptions({"--frame-rate", "30", "--impatient"}));
    EXPECT_EQ(asked.StepRate(), 30);
}

// Names is a piece of text the error must contain. Some cases give the whole wording with its
// range, others only the part that quotes the bad value.
struct BadCase {
    Args Arguments;
    const char* Names;
};

TEST(SimOptionsTest, RejectsBadArgumentsWithOneLineNamingThem) {
    // Numbers are tried just past their bounds, such as 241 for a top of 240, and 2^64 for the
    // seed. 99999999999 does not fit in 32 bits and must not wrap into range. Trailing letters and
    // a leading space are refused, not skipped. "--levels" without a value and "--levels=" with an
    // empty one give different errors.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"levels"}, "unknown option 'levels'"},
        {{"--quiet=yes"}, "unknown option '--quiet=yes'"},
        {{"--levels"}, "--levels needs a value"},
        {{"--levels", "0"}, "--levels needs a whole number from 1 to 10000000, got '0'"},
        {{"--levels", "10000001"}, "got '10000001'"},
        {{"--frame-rate", "0"}, "--frame-rate needs a whole number from 1 to 240, got '0'"},
        {{"--frame-rate", "241"}, "got '241'"},
        {{"--levels="}, "got ''"},
        {{"--moves", "12x"}, "--moves needs a whole number from 1 to 1000000, got '12x'"},
        {{"--moves", "99999999999"}, "got '99999999999'"},
        {{"--start-level", "-1"}, "--start-level needs a whole number from 1 to 1000000, got '-1'"},
        {{"--revives", "1001"}, "--revives needs a whole number from 0 to 1000, got '1001'"},
        {{"--revives", " 2"}, "got ' 2'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--seed", "18446744073709551616"}, "got '18446744073709551616'"},
        {{"--policy", "smart"}, "--policy needs greedy or random, got 'smart'"},
        {{"--policy", "Greedy"}, "got 'Greedy'"},
        // A good option before does not hide a bad one after.
        {{"--levels", "3", "--moves", "0"}, "--moves"},
        // A missing value does not swallow the next option silently.
        {{"--levels", "--quiet"}, "got '--quiet'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Arguments));
        const SimOptionsResult result = ParseSimOptions(c.Arguments);
        const auto* error = std::get_if<std::string>(&result);
        // Stops the test if the arguments were accepted, since the checks below read through the
        // pointer.
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->find(c.Names), std::string::npos) << *error;
        // rfind from position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(error->rfind("tenfold-sim: ", 0), 0u) << *error;
        // Not even a closing line break is allowed; the text is a bare line.
        EXPECT_EQ(error->find('\n'), std::string::npos) << *error;
    }
}

TEST(SimOptionsTest, UsageNamesEveryOption) {
    const std::string usage = SimUsage();
    // The search is for plain text, so it proves that an option is mentioned and nothing about its
    // description. An option added to the parser has to be added to this list by hand. --check is
    // looked for here although neither table above has a case for it.
    for (const char* option : {"--start-level", "--levels", "--moves", "--seed", "--policy", "--revives",
                               "--frame-rate", "--check", "--impatient", "--quiet", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace tenfold::sim
