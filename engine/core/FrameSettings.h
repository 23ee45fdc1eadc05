#pragma once

namespace engine {

// What an application asks of the frame loop that drives its world. The defaults follow the display.
struct FrameSettings {
    // The rate a loop falls back to where it needs one and none was asked for.
    static constexpr int DEFAULT_FRAME_RATE = 60;

    // Frames per second the loop paces itself to; 0 or less: as many as the display (or the machine) gives.
    int TargetFrameRate = 0;
    // Display refreshes per frame; 0: frames are not tied to the display's refresh. A renderer only waits
    // for the next refresh or not at all, so any count above 0 counts as 1; with it the display sets the
    // pace and the target rate only paces frames that draw nothing.
    int VSyncCount = 1;

    bool WantsVSync() const { return VSyncCount > 0; }
    // The time one frame stands for in a loop with a fixed step: the target's, or the default rate's.
    double StepSeconds() const { return 1.0 / (TargetFrameRate > 0 ? TargetFrameRate : DEFAULT_FRAME_RATE); }
};

} // namespace engine
