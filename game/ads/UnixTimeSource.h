#pragma once

#include <cstdint>
#include <functional>

namespace tenfold {

// Where the ad timers read "now": Unix time in whole seconds. Tests put a clock of their own in.
using UnixTimeSource = std::function<int64_t()>;

// The device's calendar clock.
int64_t SystemUnixSeconds();

} // namespace tenfold
