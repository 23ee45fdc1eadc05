#pragma once

namespace tenfold {

// The version the loading screen shows, from the build.
const char* GameVersion();

} // namespace tenfold
