#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

namespace tenfold {

// Stands for an imported value of a kind the store cannot hold (a JSON array or object); Kind names
// it for the error log.
struct DBUnsupported {
    std::string Kind;
    bool operator==(const DBUnsupported&) const = default;
};

// A value of any type moving between the persisted variables and an import or export.
// std::monostate is "no value".
using DBValue =
    std::variant<std::monostate, int32_t, int64_t, float, double, std::string, bool, DBUnsupported>;

// null -> none; integers that fit 32 bits -> int32, other integers -> int64; floating -> double;
// text -> string; flag -> bool; anything else (and unsigned integers beyond int64) -> unsupported.
DBValue FromJson(const nlohmann::json& json);

// none and unsupported -> null. A float is written with its shortest decimal form, so 0.1f exports
// as 0.1 rather than 0.10000000149011612.
nlohmann::json ToJson(const DBValue& value);

// Nearest float; a double beyond the float range becomes an infinity of its sign instead of being
// undefined.
float NarrowToFloat(double value);

} // namespace tenfold
