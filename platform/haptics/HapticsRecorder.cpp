/*
 * Turns the recorded calls into their names, one per call, with order and repeats kept.
 */
#include "platform/haptics/HapticsRecorder.h"

namespace platform {

std::vector<std::string> HapticsRecorder::Names() const {
    std::vector<std::string> names;
    names.reserve(Calls.size());
    for (const HapticCall call : Calls) {
        names.emplace_back(HapticCallName(call));
    }
    return names;
}

} // namespace platform
