#pragma once

#include <memory>

namespace engine {

// Shared life flag of an object: it outlives the object so that weak references can ask about it.
struct ObjectLife {
    bool alive = true;
};

// Base of everything a WeakRef may point to.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life->alive = false; }

    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

protected:
    void MarkDead() { _life->alive = false; }

private:
    std::shared_ptr<ObjectLife> _life = std::make_shared<ObjectLife>();
};

} // namespace engine
