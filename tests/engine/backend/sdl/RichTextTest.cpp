/*
 * Checks how ParseRichText cuts tagged text into lines of spans, each with its own size and
 * weight. Describe flattens a parsed line into a short string, so the cases can list plain strings
 * as the expected result.
 */
#include "engine/backend/sdl/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A line written as "text@size" spans joined by '|', bold spans marked with '*'.
std::string Describe(const TextLine& line) {
    std::string out;
    for (const TextSpan& span : line.Spans) {
        if (!out.empty()) {
            out += "|";
        }
        out += (span.Bold ? "*" : "") + span.Text + "@" + std::to_string(static_cast<int>(span.Size));
    }
    return out;
}

TEST(RichTextTest, SizeAndBoldTagsSplitTheTextIntoSpans) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Sizes nest: after b at 50, the close brings c back to 30, and a close with nothing open is
    // dropped. A percentage is taken of the size, so 150% of 10 gives 15. An open size carries on
    // over a line break.
    const Case cases[] = {
        {"12", {"12@10"}},
        {"x<size=30>big</size>y", {"x@10|big@30|y@10"}},
        {"<size=30>a<size=50>b</size>c</size>d", {"a@30|b@50|c@30|d@10"}},
        {"<size=150%>half again", {"half again@15"}},
        {"</size>too many closes</size>", {"too many closes@10"}},
        {"a<b>b</b>c", {"a@10|*b@10|c@10"}},
        {"two\nlines", {"two@10", "lines@10"}},
        {"<size=20>kept\nacross", {"kept@20", "across@20"}},
        // Tags that do not parse stay as text.
        {"<size=abc>x", {"<size=abc>x@10"}},
        {"<size=-5>x", {"<size=-5>x@10"}},
        {"<color=red>x", {"<color=red>x@10"}},
        {"1 < 2 > 0", {"1 < 2 > 0@10"}},
        {"open <size=20", {"open <size=20@10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<TextLine> lines = ParseRichText(c.text, 10.f, false);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(Describe(lines[i]), c.lines[i]);
        }
    }
}

TEST(RichTextTest, AnEmptyLineKeepsTheSizeInForce) {
    // The middle line has no span to take a size from, so the line itself must carry it: 40 from
    // the tag still open, not the base 10.
    const std::vector<TextLine> lines = ParseRichText("<size=40>a\n\nb", 10.f, true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].Spans.empty());
    EXPECT_FLOAT_EQ(lines[1].Size, 40.f);
    EXPECT_TRUE(lines[2].Spans[0].Bold); // the base weight
}

} // namespace
} // namespace engine
