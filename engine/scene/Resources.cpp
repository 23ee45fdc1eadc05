/*
 * Keeps object templates in one shared map by name and builds nodes from them.
 */
#include "engine/scene/Resources.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

std::map<std::string, ObjectTemplate>& Resources::Registry() {
    // Made on the first call, so registering during static initialization works too.
    static std::map<std::string, ObjectTemplate> registry;
    return registry;
}

void Resources::Register(ObjectTemplate objectTemplate) {
    // The name is copied out before the template is moved. Registering the same name again
    // replaces the earlier template.
    std::string name = objectTemplate.Name;
    Registry().insert_or_assign(std::move(name), std::move(objectTemplate));
}

const ObjectTemplate* Resources::Load(const std::string& name) {
    const auto it = Registry().find(name);
    // The pointer stays valid as other templates are added, but not after Clear.
    return it == Registry().end() ? nullptr : &it->second;
}

void Resources::Clear() {
    Registry().clear();
}

Node& Instantiate(const ObjectTemplate& objectTemplate, Node& parent) {
    Node& node = parent.GetWorld().CreateNode(objectTemplate.Name, &parent);
    if (objectTemplate.Build) {
        // The node already hangs under its parent here, so components added by the builder can be
        // enabled at once.
        objectTemplate.Build(node);
    }
    return node;
}

} // namespace engine
