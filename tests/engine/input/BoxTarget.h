/*
 * Provides a box-shaped pointer target that records the calls it receives, so tests can compare
 * who was told what and in which order. The hit tests decide whether it is picked, and the pointer
 * callbacks write to a journal shared by several targets.
 */
#pragma once

#include "engine/core/CoreTestSupport.h"
#include "engine/input/PointerTarget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine::inputtest {

using coretest::Journal;

// A pointer target covering an axis-aligned box of the canvas; writes "<name>.down/enter/up" into a journal.
class BoxTarget : public PointerTarget {
public:
    BoxTarget(Journal* journal, std::string name, Vec2 min, Vec2 max, int64_t order)
        : _journal(journal), _name(std::move(name)), _min(min), _max(max), _order(order) {}

    std::function<void(BoxTarget&)> OnDownHook;
    // How far inside the box a pressed pointer must move to enter it.
    float EnterInset = 0.f;

    // All four edges count as inside.
    bool HitTest(const Camera& camera, Vec2 p) const override {
        (void)camera;
        return p.x >= _min.x && p.x <= _max.x && p.y >= _min.y && p.y <= _max.y;
    }
    bool HitTestWhilePressed(const Camera& camera, Vec2 p) const override {
        (void)camera;
        // A box from 50 to 150 with an inset of 20 takes 70 to 130.
        return p.x >= _min.x + EnterInset && p.x <= _max.x - EnterInset && p.y >= _min.y + EnterInset &&
               p.y <= _max.y - EnterInset;
    }
    int64_t PickOrder() const override { return _order; }
    void SetPickOrder(int64_t order) { _order = order; }

    void OnPointerDown(Vec2) override {
        Note("down");
        // The hook may have this target destroyed, so the note comes first and no member is used
        // afterwards.
        if (OnDownHook) {
            OnDownHook(*this);
        }
    }
    void OnPointerEnter(Vec2) override { Note("enter"); }
    void OnPointerUp(Vec2) override { Note("up"); }

private:
    void Note(const char* what) { _journal->push_back(_name + "." + what); }

    // Not owned; it must outlive the target.
    Journal* _journal;
    std::string _name;
    Vec2 _min;
    Vec2 _max;
    int64_t _order;
};

} // namespace engine::inputtest
