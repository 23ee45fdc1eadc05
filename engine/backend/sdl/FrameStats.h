#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// CPU time per frame of the loop: the main thread's while it works on the frame, and the whole process's
// from one frame's start to the next (every thread: a GL driver's rasteriser threads count), with the draws
// and texture uploads each frame made; a summary for --stats.
class FrameStats {
public:
    struct Summary {
        int64_t Frames = 0;
        int64_t Drawn = 0;
        double MainMedianMs = 0.0;
        double MainP99Ms = 0.0;
        double MainMaxMs = 0.0;
        double ProcessMedianMs = 0.0;
        double ProcessP99Ms = 0.0;
        double ProcessMaxMs = 0.0;
        double DrawsPerDrawnFrame = 0.0;
        double UploadsPerFrame = 0.0;
    };

    void BeginFrame();
    void EndFrame(bool drew, int64_t draws, int64_t uploadsSoFar);
    Summary Summarise() const;
    // Several lines, for standard error.
    std::string Report() const;

private:
    std::vector<float> _mainMs;
    std::vector<float> _processMs;
    double _mainStart = 0.0;
    double _processStart = 0.0;
    bool _started = false;
    int64_t _drawn = 0;
    int64_t _draws = 0;
    int64_t _firstUploads = -1;
    int64_t _lastUploads = 0;
};

} // namespace engine
