/*
 * Returns TENFOLD_VERSION, which the build must define as a string.
 */
#include "game/core/Version.h"

namespace tenfold {

const char* GameVersion() {
    return TENFOLD_VERSION;
}

} // namespace tenfold
