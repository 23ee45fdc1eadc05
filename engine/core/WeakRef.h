#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace engine {

// A reference to an object that may be destroyed while it is held; ask IsAlive() (or use Get(), which is
// null once the object is gone) before touching it.
template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : _object(object), _life(object ? object->Life() : nullptr) {}
    WeakRef(T& object) : WeakRef(&object) {}

    bool IsAlive() const { return _life && _life->alive; }
    T* Get() const { return IsAlive() ? _object : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return IsAlive(); }
    bool operator==(const WeakRef& other) const { return _object == other._object; }
    bool Is(const T* object) const { return _object == object; }
    void Reset() {
        _object = nullptr;
        _life.reset();
    }

private:
    T* _object = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

} // namespace engine
