#pragma once

#include <memory>

namespace engine {

// Shared life flag of an object: it outlives the object so that weak references can ask about it.
struct ObjectLife {
    bool alive = true;
};

// Base of everything a WeakRef may point to. The life flag is made by the first reference that asks
// for it: most objects (a block's layers, its stack bubbles) are never referenced weakly.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (_life != nullptr) {
            _life->alive = false;
        }
    }

    bool IsAlive() const { return _life == nullptr || _life->alive; }
    const std::shared_ptr<ObjectLife>& Life() const {
        if (_life == nullptr) {
            _life = std::make_shared<ObjectLife>();
        }
        return _life;
    }

protected:
    void MarkDead() {
        Life();
        _life->alive = false;
    }

private:
    mutable std::shared_ptr<ObjectLife> _life;
};

} // namespace engine
