// Where the text fonts come from when the usual files are not there.
#include "engine/backend/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

const std::string REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string MISSING = "/nonexistent/NoSuch.ttf";

struct LocateCase {
    const char* Name;
    FontFiles Preferred;
    // What the stand-in for fontconfig answers to every pattern.
    std::string Matched;
    bool Found;
    FontFiles Expected;
};

void PrintTo(const LocateCase& c, std::ostream* out) {
    *out << c.Name;
}

class LocateFontsTest : public ::testing::TestWithParam<LocateCase> {};

TEST_P(LocateFontsTest, TakesThePreferredFilesThenFontconfigsAndNamesWhatItTried) {
    const LocateCase& c = GetParam();
    std::vector<std::string> asked;
    const FontMatcher match = [&](const std::string& pattern) {
        asked.push_back(pattern);
        return c.Matched;
    };
    std::string looked;
    const auto found = LocateFonts(c.Preferred, &looked, match);
    ASSERT_EQ(found.has_value(), c.Found) << looked;
    if (found) {
        EXPECT_EQ(found->Regular, c.Expected.Regular);
        EXPECT_EQ(found->Bold, c.Expected.Bold);
        return;
    }
    // The one line the player gets must say what was looked for.
    EXPECT_NE(looked.find(c.Preferred.Regular), std::string::npos) << looked;
    EXPECT_NE(looked.find("DejaVu Sans"), std::string::npos) << looked;
    EXPECT_NE(looked.find("sans-serif"), std::string::npos) << looked;
    EXPECT_NE(looked.find("Comfortaa"), std::string::npos) << looked;
    EXPECT_EQ(asked.size(), 5u);
}

TEST(LocateFonts, WithoutTheRoundedFaceTheBoldFallsBackOnDejaVuSansBold) {
    // fontconfig knows no Comfortaa here: it names nothing for it, and DejaVu for the rest.
    const FontMatcher match = [](const std::string& pattern) {
        return pattern.starts_with("Comfortaa")            ? std::string()
               : pattern.find("Bold") != std::string::npos ? BOLD
                                                           : REGULAR;
    };
    std::string looked;
    const auto found = LocateFonts({REGULAR, MISSING}, &looked, match);
    ASSERT_TRUE(found.has_value()) << looked;
    EXPECT_EQ(found->Regular, REGULAR);
    EXPECT_EQ(found->Bold, BOLD);
    EXPECT_NE(looked.find("Comfortaa:style=Bold"), std::string::npos) << looked;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocateFontsTest,
    ::testing::Values(
        LocateCase{"PreferredFilesOpen", {REGULAR, BOLD}, "", true, {REGULAR, BOLD}},
        LocateCase{"MissingFilesFoundByFontconfig", {MISSING, MISSING}, REGULAR, true, {REGULAR, REGULAR}},
        LocateCase{"AMissingBoldTakesTheRegular", {REGULAR, MISSING}, "", true, {REGULAR, REGULAR}},
        // A path that exists but is no font is not a font.
        LocateCase{"NotAFontIsNotTaken", {MISSING, MISSING}, "/etc/hostname", false, {}},
        LocateCase{"NothingAnywhere", {MISSING, MISSING}, "", false, {}}),
    [](const ::testing::TestParamInfo<LocateCase>& param) { return std::string(param.param.Name); });

TEST(FontconfigMatch, RefusesPatternsThatCouldChangeTheCommand) {
    EXPECT_EQ(FontconfigMatch("x'; touch /tmp/tenfold-font-test; '"), "");
    EXPECT_EQ(FontconfigMatch(""), "");
}

} // namespace
} // namespace engine
