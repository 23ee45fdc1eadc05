/*
 * Converts between JSON and the variant the variables exchange, and narrows doubles for float
 * storage. FromJson picks the smallest integer type that fits, so the same JSON type can give
 * different alternatives. The way back loses one distinction: "no value" and unsupported values
 * both become null.
 */
#include "game/variables/DBValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace tenfold {

namespace {

// 2147483647 still gives an int32, 2147483648 gives an int64.
DBValue FromJsonInteger(int64_t value) {
    const bool fits32 =
        value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
    if (fits32) {
        return static_cast<int32_t>(value);
    }
    return value;
}

DBValue FromJsonUnsigned(uint64_t value) {
    // Tested before the cast, since 9223372036854775808 would turn negative as an int64.
    if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return DBUnsupported{"integer beyond 64-bit signed range"};
    }
    return FromJsonInteger(static_cast<int64_t>(value));
}

// Shortest text that reads back as the same float, then read as a double.
double FloatAsShortestDouble(float value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Begins as the plain widened value so there is an answer if to_chars fails; from_chars also
    // leaves it unchanged when it cannot read the text.
    double result = static_cast<double>(value);
    if (written.ec != std::errc{}) {
        return result;
    }
    std::from_chars(buffer, written.ptr, result);
    return result;
}

} // namespace

DBValue FromJson(const nlohmann::json& json) {
    switch (json.type()) {
    case nlohmann::json::value_t::null:
        return std::monostate{};
    case nlohmann::json::value_t::boolean:
        return json.get<bool>();
    case nlohmann::json::value_t::number_integer:
        return FromJsonInteger(json.get<int64_t>());
    // The parser gives non-negative integers this type, so an ordinary 5 comes this way and still
    // ends as an int32.
    case nlohmann::json::value_t::number_unsigned:
        return FromJsonUnsigned(json.get<uint64_t>());
    case nlohmann::json::value_t::number_float:
        return json.get<double>();
    case nlohmann::json::value_t::string:
        return json.get<std::string>();
    default:
        return DBUnsupported{json.type_name()};
    }
}

nlohmann::json ToJson(const DBValue& value) {
    struct Visitor {
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(int32_t v) const { return v; }
        nlohmann::json operator()(int64_t v) const { return v; }
        nlohmann::json operator()(float v) const { return FloatAsShortestDouble(v); }
        nlohmann::json operator()(double v) const { return v; }
        nlohmann::json operator()(const std::string& v) const { return v; }
        nlohmann::json operator()(bool v) const { return v; }
        nlohmann::json operator()(const DBUnsupported&) const { return nullptr; }
    };
    return std::visit(Visitor{}, value);
}

float NarrowToFloat(double value) {
    constexpr double LARGEST = std::numeric_limits<float>::max();
    // Catches only finite values out of range, so 1e39 becomes infinity and -1e39 negative
    // infinity. NaN and infinities skip this and keep their meaning through the cast.
    if (std::isfinite(value) && std::abs(value) > LARGEST) {
        constexpr float INF = std::numeric_limits<float>::infinity();
        return value > 0 ? INF : -INF;
    }
    return static_cast<float>(value);
}

} // namespace tenfold
