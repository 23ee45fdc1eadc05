/*
 * Samples CPU clocks around frames and boils the samples down to medians, 99th percentiles and
 * maxima. BeginFrame takes the start readings and EndFrame closes the main-thread sample and adds
 * up the counts, so the two go in pairs and on one thread, as the thread clock belongs to whoever
 * reads it. Summarise leaves the samples as they are, so it can be asked at any point between
 * frames, and Report formats its result.
 */
#include "engine/backend/sdl/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// CPU time, not wall time: a thread that sleeps or waits does not advance its own clock.
double CpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The value below which the share of the sorted values lies (nearest rank).
double Quantile(std::vector<float> values, double share) {
    // Takes the vector by value because sorting would otherwise disturb the recorded order. With 4
    // values a share of 0.5 gives rank 2, the third smallest; a share of 1.0 gives rank 4, one
    // past the end, which the min brings back to 3.
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(share * static_cast<double>(values.size()));
    return values[std::min(rank, values.size() - 1)];
}

} // namespace

void FrameStats::BeginFrame() {
    _mainStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    // The process's share runs from one frame's start to the next: other threads (a GL driver's) may work
    // on while the main thread waits.
    const double process = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    // The first frame has no earlier start to measure from, so N frames leave N - 1 process
    // samples, and a run of one frame reports 0 for the process.
    if (_started) {
        _processMs.push_back(static_cast<float>(process - _processStart));
    }
    _processStart = process;
    _started = true;
}

void FrameStats::EndFrame(bool drew, int64_t draws, int64_t uploadsSoFar) {
    _mainMs.push_back(static_cast<float>(CpuMs(CLOCK_THREAD_CPUTIME_ID) - _mainStart));
    if (drew) {
        ++_drawn;
        _draws += draws;
    }
    // Uploads arrive as a running total, and -1 means no frame has ended yet. Totals of 40, 40 and
    // 43 over three frames give (43 - 40) / 2 = 1.5 uploads per frame.
    if (_firstUploads < 0) {
        _firstUploads = uploadsSoFar;
    }
    _lastUploads = uploadsSoFar;
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary summary;
    summary.Frames = static_cast<int64_t>(_mainMs.size());
    summary.Drawn = _drawn;
    summary.MainMedianMs = Quantile(_mainMs, 0.5);
    summary.MainP99Ms = Quantile(_mainMs, 0.99);
    summary.MainMaxMs = Quantile(_mainMs, 1.0);
    summary.ProcessMedianMs = Quantile(_processMs, 0.5);
    summary.ProcessP99Ms = Quantile(_processMs, 0.99);
    summary.ProcessMaxMs = Quantile(_processMs, 1.0);
    summary.DrawsPerDrawnFrame = _drawn > 0 ? static_cast<double>(_draws) / static_cast<double>(_drawn) : 0.0;
    // The first frame's uploads (fonts, shapes, every text of the first screen) are the start-up's.
    summary.UploadsPerFrame = summary.Frames > 1 ? static_cast<double>(_lastUploads - _firstUploads) /
                                                       static_cast<double>(summary.Frames - 1)
                                                 : 0.0;
    return summary;
}

std::string FrameStats::Report() const {
    const Summary s = Summarise();
    char text[512];
    std::snprintf(text, sizeof text,
                  "frames %lld (drawn %lld)\n"
                  "frame CPU, main thread: median %.3f ms, p99 %.3f ms, max %.3f ms\n"
                  "frame CPU, process:     median %.3f ms, p99 %.3f ms, max %.3f ms\n"
                  "draws per drawn frame %.1f, texture uploads per frame %.3f\n",
                  static_cast<long long>(s.Frames), static_cast<long long>(s.Drawn), s.MainMedianMs,
                  s.MainP99Ms, s.MainMaxMs, s.ProcessMedianMs, s.ProcessP99Ms, s.ProcessMaxMs,
                  s.DrawsPerDrawnFrame, s.UploadsPerFrame);
    return text;
}

} // namespace engine
