#pragma once

#include "engine/tween/TweenCore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A time line of member tweens and callbacks, itself a tween. Members are placed before it starts and
// are driven by it (their own pause and time settings no longer apply; endless loops count as one).
// Going forward it shows members in the order they were added, going back (a yoyo loop, a restart) in
// reverse order, so that members on the same target leave it as the time line says. A member starts
// (reads its starting values) when the time line first reaches it, and its OnComplete runs each time the
// time line carries it to its end going forward. Callbacks run once per loop when the time line reaches
// their time, in either direction; one on a yoyo turning point runs once for both loops.
class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(TweenManager* manager);

    void Append(const std::shared_ptr<TweenCore>& tween);
    // At the start time of the item added last.
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(double at, Callback callback);

    size_t KillMembersOf(const Node& node, bool complete) override;

protected:
    void ApplyCurve(int64_t loop, double progress) override;
    void OnDeath() override;
    void OnAbandon() override;
    void ReleaseTarget() override;

private:
    static constexpr std::size_t INITIAL_ITEMS = 4;
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;
        Callback callback;
        double lastPosition = 0.0;
        bool touched = false;
        bool atEnd = false;
        bool fired = false;
    };

    bool CanChange(const char* what) const;
    bool CanAdopt(const std::shared_ptr<TweenCore>& tween) const;
    void Place(double start, const std::shared_ptr<TweenCore>& tween);
    void PlaceCallback(double start, Callback callback);
    void MoveTo(double time, bool silent);
    void Drive(Item& item, double time, bool forward, bool silent);

    std::vector<Item> _items;
    double _end = 0.0;
    double _lastStart = 0.0;
    double _time = 0.0;
    int64_t _lastLoop = -1;
};

} // namespace engine
