#pragma once

#include "engine/scene/Resources.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace tenfold {

// An effect's object template, loaded by name the first time it is needed and kept until the effects
// context is bound again (another world, another run's templates). A missing template is logged once per
// binding.
class CachedTemplate {
public:
    explicit CachedTemplate(std::string name) : _name(std::move(name)) {}

    // The template, or null when none is registered under the name.
    const engine::ObjectTemplate* Get();
    // A new instance of the template under `parent`, or null (no template).
    engine::Node* Instantiate(engine::Node& parent);
    const std::string& Name() const { return _name; }

private:
    std::string _name;
    std::optional<engine::ObjectTemplate> _template;
    uint64_t _binding = 0;
    bool _reportedMissing = false;
};

} // namespace tenfold
