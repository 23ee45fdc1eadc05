#pragma once

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenMath.h"

#include <utility>

namespace engine {

// Tweens a value of type T from the value it has when the tween starts (or a From value) to an end value,
// through an access (see TweenAccess.h).
template <class T, class Access> class ValueTween final : public TweenCore {
public:
    ValueTween(TweenManager* manager, Access access, T end, double duration)
        : TweenCore(manager, duration, DEFAULT_TWEEN_EASE), _access(std::move(access)), _end(end) {}

    void MakeFrom() override {
        if (HasStarted() || !IsAlive()) {
            return;
        }
        const T current = _access.Get();
        _start = IsRelative() ? TweenMath<T>::Add(current, _end) : _end;
        _end = current;
        _hasStart = true;
        SetRelative(false);
        _access.Set(_start);
    }

protected:
    void OnCapture() override {
        if (!_hasStart) {
            _start = _access.Get();
        }
        if (IsRelative()) {
            _end = TweenMath<T>::Add(_start, _end);
        }
    }

    void ApplyCurve(int64_t loop, double progress) override {
        (void)loop;
        const float eased = ApplyEase(GetEase(), static_cast<float>(progress));
        _access.Set(TweenMath<T>::Lerp(_start, _end, eased));
    }

    void ReleaseTarget() override { _access = Access{}; }

private:
    Access _access;
    T _start{};
    T _end;
    bool _hasStart = false;
};

} // namespace engine
