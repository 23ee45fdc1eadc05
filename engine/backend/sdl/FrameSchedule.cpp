/*
 * Moves a frame deadline on by one period: at 50 fps, due 1.00 and now 1.005 give a 0.015 s wait
 * until 1.02.
 */
#include "engine/backend/sdl/FrameSchedule.h"

namespace engine {

FrameSchedule FrameSchedule::Next(double due, double now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        return {0.0, now};
    }
    const double period = 1.0 / targetFrameRate;
    const double next = due + period;
    if (now >= next + period) {
        return {0.0, now};
    }
    // Less than one period late: no wait, but the deadline stays on its grid, so the next wait is
    // shorter.
    if (now >= next) {
        return {0.0, next};
    }
    return {next - now, next};
}

} // namespace engine
