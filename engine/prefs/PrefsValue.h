#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One stored entry: the three kinds the store knows.
using PrefsValue = std::variant<int32_t, float, std::string>;

} // namespace engine
