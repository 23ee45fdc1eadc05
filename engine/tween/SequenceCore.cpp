/*
 * Keeps a list of tweens and callbacks with start times and plays it as one tween. The building
 * calls check the change, place an item and stretch the duration; after that ApplyCurve turns
 * progress into a time and MoveTo drives each item to it. _end is where the next Append goes and
 * _lastStart where the next Join goes. Each item remembers what it last did, so repeated or
 * backward moves do not repeat its effects. Ending the sequence is passed on to its members.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

SequenceCore::SequenceCore(TweenManager* manager) : TweenCore(manager, 0.0, Ease::Linear) {
    // Most sequences hold a few steps; growing from one by one moved every step's callback each time.
    _items.reserve(INITIAL_ITEMS);
}

// An owning sequence read this one's length when it was added, so a later change here would not
// reach the owner's time line.
bool SequenceCore::CanChange(const char* what) const {
    if (!IsAlive() || HasRun() || Owner() != nullptr) {
        Log::Error(std::string("Sequence.") + what +
                   ": a sequence can only change before it runs and before it joins another one; ignored");
        return false;
    }
    return true;
}

bool SequenceCore::CanAdopt(const std::shared_ptr<TweenCore>& tween) const {
    if (!tween) {
        Log::Error("Sequence: cannot add an empty tween handle; ignored");
        return false;
    }
    if (!tween->IsAlive() || tween->HasRun()) {
        Log::Error("Sequence: a tween can join a sequence only before it has run; ignored");
        return false;
    }
    if (tween->Owner() != nullptr) {
        Log::Error("Sequence: the tween is in a sequence already; ignored");
        return false;
    }
    // Walks from this sequence up through its owners. Adopting one of them, or itself, would make
    // driving recurse without end.
    for (const TweenCore* up = this; up != nullptr; up = up->Owner()) {
        if (up == tween.get()) {
            Log::Error("Sequence: a sequence cannot contain itself; ignored");
            return false;
        }
    }
    return true;
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (CanChange("Append") && CanAdopt(tween)) {
        Place(_end, tween);
    }
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (CanChange("Join") && CanAdopt(tween)) {
        Place(_lastStart, tween);
    }
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange("Insert") || !CanAdopt(tween)) {
        return;
    }
    // A negative time is reported but the tween is still added, at 0, whereas AppendInterval drops
    // a negative interval altogether.
    if (at < 0.0) {
        Log::Error("Sequence.Insert: negative time " + std::to_string(at) + " placed at 0");
    }
    Place(std::max(at, 0.0), tween);
}

void SequenceCore::AppendInterval(double seconds) {
    if (!CanChange("AppendInterval")) {
        return;
    }
    if (seconds < 0.0) {
        Log::Error("Sequence.AppendInterval: negative interval " + std::to_string(seconds) + "; ignored");
        return;
    }
    // The interval counts as the last item: after a 0.3 s tween and a 0.1 s interval, Join starts
    // at 0.3 and Append at 0.4.
    _lastStart = _end;
    _end += seconds;
    SetDuration(_end);
}

void SequenceCore::AppendCallback(Callback callback) {
    if (CanChange("AppendCallback")) {
        PlaceCallback(_end, std::move(callback));
    }
}

void SequenceCore::InsertCallback(double at, Callback callback) {
    if (!CanChange("InsertCallback")) {
        return;
    }
    if (at < 0.0) {
        Log::Error("Sequence.InsertCallback: negative time " + std::to_string(at) + " placed at 0");
    }
    PlaceCallback(std::max(at, 0.0), std::move(callback));
}

void SequenceCore::Place(double start, const std::shared_ptr<TweenCore>& tween) {
    tween->SetOwner(*this);
    Item item;
    item.start = start;
    item.tween = tween;
    _items.push_back(std::move(item));
    _lastStart = start;
    // Only an item reaching past the end lengthens the time line. With _end at 1.0, a 0.5 s tween
    // inserted at 0.2 leaves it at 1.0, yet a following Join starts at 0.2.
    _end = std::max(_end, start + tween->FullLength());
    SetDuration(_end);
}

void SequenceCore::PlaceCallback(double start, Callback callback) {
    if (!callback) {
        Log::Error("Sequence: cannot add an empty callback; ignored");
        return;
    }
    Item item;
    item.start = start;
    item.callback = std::move(callback);
    _items.push_back(std::move(item));
    _lastStart = start;
    // A callback takes no time itself, but one placed at 2.0 on a 1.0 s line extends it to 2.0,
    // and the next Append starts there.
    _end = std::max(_end, start);
    SetDuration(_end);
}

void SequenceCore::ApplyCurve(int64_t loop, double progress) {
    const double length = Duration();
    // Clamped because eases such as OutBack go past 1, and the time line has nothing beyond its
    // ends.
    const double target = std::clamp(
        static_cast<double>(ApplyEase(GetEase(), static_cast<float>(progress))) * length, 0.0, length);
    if (_lastLoop >= 0 && loop != _lastLoop) {
        // Finish the loop being left, then go (silently) to where the new one begins.
        const bool leavingBackward = IsYoyo() && _lastLoop % 2 == 1;
        MoveTo(leavingBackward ? 0.0 : length, false);
        // Finishing the old loop can run callbacks that kill this sequence; its items must not be
        // driven after that.
        if (!IsAlive()) {
            return;
        }
        const bool enteringBackward = IsYoyo() && loop % 2 == 1;
        const double edge = enteringBackward ? length : 0.0;
        // A yoyo turn is already at the right edge. A plain restart is at length and must go back
        // to 0, which returns members to their start without running callbacks.
        if (edge != _time) {
            MoveTo(edge, true);
        }
        for (Item& item : _items) {
            // At a yoyo turn a callback on the turning point belongs to both loops: it runs once.
            const bool onTurn = IsYoyo() && std::abs(item.start - edge) <= TIME_EPSILON;
            item.fired = item.fired && onTurn;
        }
    }
    _lastLoop = loop;
    MoveTo(target, false);
}

void SequenceCore::MoveTo(double time, bool silent) {
    // Standing still counts as forward, so a callback at time 0 can run on a first move to 0.
    const bool forward = time >= _time;
    _time = time;
    // Index loops: callbacks cannot add items (the sequence has run), but they may kill it.
    const size_t count = _items.size();
    // Items go in the order they were added, and in reverse when moving backward, so members
    // sharing a target are undone in the opposite order.
    for (size_t k = 0; k < count && IsAlive(); ++k) {
        Drive(_items[forward ? k : count - 1 - k], time, forward, silent);
    }
}

void SequenceCore::Drive(Item& item, double time, bool forward, bool silent) {
    if (item.callback) {
        const bool reached = forward ? time + TIME_EPSILON >= item.start : time <= item.start + TIME_EPSILON;
        if (silent || item.fired || !reached) {
            return;
        }
        // Marked before the call, so it already counts as run if the callback leads back here.
        item.fired = true;
        item.callback();
        return;
    }
    TweenCore& member = *item.tween;
    if (!member.IsAlive()) {
        return; // killed on its own
    }
    if (member.LinkLost()) {
        member.Finish(false); // its object is gone: never touch it again
        return;
    }
    const double length = member.FullLength();
    double position = time - item.start;
    // Rendering a member early would start it before its turn. Once touched, it is still driven
    // when time goes back before its start, and the clamp below then holds it at position 0.
    if (!item.touched && position < -TIME_EPSILON) {
        return; // not reached yet
    }
    position = std::clamp(position, 0.0, length);
    // A finished member stays clamped at its length and is left alone, so it does not overwrite a
    // later member that moves the same target.
    if (item.touched && position == item.lastPosition) {
        return;
    }
    item.touched = true;
    item.lastPosition = position;
    // For a member at 0.5 with length 0.3, time 0.9 gives position 0.4, clamped to 0.3: it lands
    // on its end even if the frame jumped over it whole.
    const bool atEnd = position + TIME_EPSILON >= length;
    member.Render(position, atEnd);
    // Completion is handled only when the end is reached or left. Moving back clears it, so a
    // later forward pass can report it again.
    if (atEnd == item.atEnd) {
        return;
    }
    item.atEnd = atEnd;
    member.SetMemberComplete(atEnd);
    if (atEnd && forward && !silent) {
        member.FireMemberComplete();
    }
}

// Members end without completing. Callback items hold no tween and are skipped.
void SequenceCore::OnDeath() {
    for (const Item& item : _items) {
        if (item.tween) {
            item.tween->Finish(false);
        }
    }
}

void SequenceCore::OnAbandon() {
    for (const Item& item : _items) {
        if (item.tween) {
            item.tween->Abandon();
        }
    }
}

// Dropping the items lets go of the shared members and of whatever the callbacks captured.
void SequenceCore::ReleaseTarget() {
    _items.clear();
}

// Kills the members linked to the node and searches the others for nested ones. A linked member
// counts as one, and its own members are not counted.
size_t SequenceCore::KillMembersOf(const Node& node, bool complete) {
    size_t killed = 0;
    const size_t count = _items.size();
    // Killing with completion may run code that empties the list, so the size is checked again on
    // each step.
    for (size_t k = 0; k < count && k < _items.size(); ++k) {
        // A copy of the pointer keeps the member alive through Kill even if its item is removed
        // meanwhile.
        const std::shared_ptr<TweenCore> member = _items[k].tween;
        if (!member || !member->IsAlive()) {
            continue;
        }
        if (member->IsLinkedTo(node)) {
            member->Kill(complete);
            ++killed;
            continue;
        }
        killed += member->KillMembersOf(node, complete);
    }
    return killed;
}

} // namespace engine
