/*
 * Pins how values cross between JSON text, the DBValue variant and float. Parsed snippets are
 * compared with the exact alternative expected, reason text included, and the other tests check
 * dumped text and the narrowing of doubles.
 */
#include "game/variables/DBValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace tenfold {
namespace {

TEST(DBValue, FromJsonPicksTheAlternativeByJsonKind) {
    struct Case {
        const char* Json;
        DBValue Expected;
    };
    // Integers are tried on both sides of each limit: 2147483647 stays int32_t, 2147483648 becomes
    // int64_t, and a number above the int64_t maximum becomes DBUnsupported. 1.0 stays a double
    // although it is whole.
    const Case cases[] = {
        {"null", std::monostate{}},
        {"true", true},
        {"-7", int32_t{-7}},
        {"2147483647", int32_t{2147483647}},
        {"-2147483648", int32_t{-2147483647 - 1}},
        {"2147483648", int64_t{2147483648}},
        {"-2147483649", int64_t{-2147483649}},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"18446744073709551615", DBUnsupported{"integer beyond 64-bit signed range"}},
        {"1.0", 1.0},
        {"\"text\"", std::string("text")},
        {"[1]", DBUnsupported{"array"}},
        {"{}", DBUnsupported{"object"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromJson(nlohmann::json::parse(c.Json)), c.Expected) << c.Json;
    }
}

TEST(DBValue, ToJsonWritesFloatsInShortestForm) {
    // Widening 0.1f to double would dump 0.10000000149011612, so the conversion cannot be a plain
    // cast.
    EXPECT_EQ(ToJson(0.1f).dump(), "0.1");
    EXPECT_EQ(ToJson(int64_t{5'000'000'000}).dump(), "5000000000");
    EXPECT_EQ(ToJson(std::monostate{}).dump(), "null");
    EXPECT_EQ(ToJson(DBUnsupported{"array"}).dump(), "null");
    EXPECT_EQ(ToJson(false).dump(), "false");
}

TEST(DBValue, NarrowingBeyondFloatRangeGivesInfinity) {
    EXPECT_EQ(NarrowToFloat(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(NarrowToFloat(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(NarrowToFloat(0.1), 0.1f);
}

} // namespace
} // namespace tenfold
