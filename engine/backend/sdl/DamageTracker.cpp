#include "engine/backend/sdl/DamageTracker.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

// More boxes than this are merged into the pair that grows least; past this share of the area, all of it.
constexpr size_t MAX_BOXES = 8;
constexpr int64_t REPAINT_ALL_PERCENT = 60;
// Two boxes are one when their union is no larger than this share (percent) of their areas' sum.
constexpr int64_t MERGE_PERCENT = 130;
// Past this many boxes they are taken as one (merging pairs would cost more than it saves).
constexpr size_t MANY_BOXES = 48;
// In the index of the last frame: a key drawn more than once.
constexpr uint32_t REPEATED = UINT32_MAX;

} // namespace

DamageTracker::Box DamageTracker::Box::Intersection(const Box& other) const {
    return {std::max(X0, other.X0), std::max(Y0, other.Y0), std::min(X1, other.X1), std::min(Y1, other.Y1)};
}

DamageTracker::Box DamageTracker::Box::Union(const Box& other) const {
    if (IsEmpty()) {
        return other;
    }
    if (other.IsEmpty()) {
        return *this;
    }
    return {std::min(X0, other.X0), std::min(Y0, other.Y0), std::max(X1, other.X1), std::max(Y1, other.Y1)};
}

const DamageTracker::Box* DamageTracker::KnownBox(uint64_t key) const {
    const auto found = _lastIndex.find(key);
    return found != _lastIndex.end() && found->second != REPEATED ? &_last[found->second].Bounds : nullptr;
}

void DamageTracker::Add(uint64_t key, const Box& box) {
    _next.push_back({key, box});
}

const std::vector<DamageTracker::Box>& DamageTracker::Finish(const Box& area, bool repaintAll) {
    _boxes.clear();
    if (!repaintAll) {
        // Matched in order: a command still there, at or after the place of the last one matched, is
        // unchanged; one that moved before it in the order may now cover or be covered differently.
        // Commands drawn more than once (in either frame) are repainted: which copy went is not known.
        _seen.clear();
        for (const Entry& entry : _next) {
            ++_seen[entry.Key];
        }
        int64_t lastMatched = -1;
        for (const Entry& entry : _next) {
            const auto found = _lastIndex.find(entry.Key);
            if (found == _lastIndex.end() || found->second == REPEATED || _seen[entry.Key] > 1 ||
                static_cast<int64_t>(found->second) < lastMatched) {
                _boxes.push_back(entry.Bounds);
                continue;
            }
            lastMatched = found->second;
        }
        for (const Entry& entry : _last) {
            const auto found = _seen.find(entry.Key);
            if (found == _seen.end() || found->second > 1 || _lastIndex[entry.Key] == REPEATED) {
                _boxes.push_back(entry.Bounds);
            }
        }
        for (Box& box : _boxes) {
            box = box.Intersection(area);
        }
        std::erase_if(_boxes, [](const Box& box) { return box.IsEmpty(); });
        Merge();
        int64_t changed = 0;
        for (const Box& box : _boxes) {
            changed += box.Area();
        }
        repaintAll = changed * 100 > area.Area() * REPAINT_ALL_PERCENT;
    }
    if (repaintAll) {
        _boxes.assign(1, area);
    }
    std::swap(_last, _next);
    _next.clear();
    _lastIndex.clear();
    for (size_t i = 0; i < _last.size(); ++i) {
        const auto [at, added] = _lastIndex.emplace(_last[i].Key, static_cast<uint32_t>(i));
        if (!added) {
            at->second = REPEATED;
        }
    }
    return _boxes;
}

void DamageTracker::Merge() {
    if (_boxes.size() > MANY_BOXES) {
        Box all;
        for (const Box& box : _boxes) {
            all = all.Union(box);
        }
        _boxes.assign(1, all);
        return;
    }
    bool merged = true;
    while (merged && _boxes.size() > 1) {
        merged = false;
        size_t bestA = 0;
        size_t bestB = 0;
        int64_t bestGrowth = INT64_MAX;
        for (size_t a = 0; a < _boxes.size(); ++a) {
            for (size_t b = a + 1; b < _boxes.size(); ++b) {
                const int64_t together = _boxes[a].Union(_boxes[b]).Area();
                const int64_t apart = _boxes[a].Area() + _boxes[b].Area();
                const bool overlap = _boxes[a].Meets(_boxes[b]);
                if (overlap || together * 100 <= apart * MERGE_PERCENT) {
                    _boxes[a] = _boxes[a].Union(_boxes[b]);
                    _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                    break;
                }
                if (together - apart < bestGrowth) {
                    bestGrowth = together - apart;
                    bestA = a;
                    bestB = b;
                }
            }
            if (merged) {
                break;
            }
        }
        if (!merged && _boxes.size() > MAX_BOXES) {
            _boxes[bestA] = _boxes[bestA].Union(_boxes[bestB]);
            _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
            merged = true;
        }
    }
}

} // namespace engine
