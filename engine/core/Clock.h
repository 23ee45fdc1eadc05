#pragma once

#include <cstdint>

namespace engine {

// The frame clock. Every routine and tween reads it; it is advanced once at the start of a frame and never
// reads the wall clock itself.
class Clock {
public:
    void Advance(double dt) {
        ++_frameCount;
        _unscaledDeltaTime = dt;
        _deltaTime = dt * static_cast<double>(_timeScale);
        _time += _deltaTime;
        _unscaledTime += dt;
    }

    int64_t FrameCount() const { return _frameCount; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    double DeltaTime() const { return _deltaTime; }
    double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.f ? 0.f : scale; }

private:
    int64_t _frameCount = 0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    float _timeScale = 1.f;
};

} // namespace engine
