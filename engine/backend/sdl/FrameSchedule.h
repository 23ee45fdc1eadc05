#pragma once

namespace engine {

// When a paced loop's next frame is due and how long to sleep until then. Times are seconds on one clock.
struct FrameSchedule {
    double WaitSeconds = 0.0;
    // What to pass as the next call's `due`.
    double NextDue = 0.0;

    // The frame due at `due` has run and the clock reads `now`. Frames are due one period apart from the
    // previous due time rather than from when they ran, so sleeps that end early or late do not drift the
    // rate. A loop a whole period or more behind (a stall, an idle sleep) starts over from now, so the frames
    // it missed never run in a burst. A target of 0 or less does not pace.
    static FrameSchedule Next(double due, double now, int targetFrameRate);
};

} // namespace engine
