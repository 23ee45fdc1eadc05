#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tenfold {

// The mutable state of one run of the game, one per world: what would otherwise live in static data
// members. Its owner (the composition root, the simulator, a test) makes it and it is the current
// context for its lifetime; the game's process-wide entry points (the input handler, the tutorial's
// index, the shared events, the feedback facades) forward to the current one. Each subsystem keeps its
// own state type here, made on first use and destroyed with the context, so this file knows none of them.
class GameContext {
public:
    // Becomes the current context; the one that was current before comes back when this one goes.
    GameContext();
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The current context. With none made (a program that forgot its context) a fallback serves, so the
    // game never dereferences nothing; debug builds stop there instead.
    static GameContext& Current();
    static bool HasCurrent() { return _current != nullptr; }

    // This context's instance of T, value-initialised on first use.
    template <class T> T& Get() {
        const std::size_t id = SlotId<T>();
        if (id >= _slots.size()) {
            _slots.resize(id + 1);
        }
        std::unique_ptr<SlotBase>& slot = _slots[id];
        if (slot == nullptr) {
            slot = std::make_unique<Slot<T>>();
        }
        return static_cast<Slot<T>&>(*slot).Value;
    }

private:
    struct SlotBase {
        virtual ~SlotBase() = default;
    };
    template <class T> struct Slot final : SlotBase { T Value{}; };

    static std::size_t NextSlotId();
    // One id per state type for the whole process: types, not state, so nothing here is per run.
    template <class T> static std::size_t SlotId() {
        static const std::size_t id = NextSlotId();
        return id;
    }

    std::vector<std::unique_ptr<SlotBase>> _slots;
    GameContext* _previous;
    static GameContext* _current;
};

} // namespace tenfold
