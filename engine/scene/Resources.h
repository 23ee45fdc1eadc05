#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class Node;

// An object template: instantiating it makes a node with the template's name under a parent and lets the
// builder add its components and children.
struct ObjectTemplate {
    std::string Name;
    std::function<void(Node&)> Build;
};

// Templates registered by name at start-up by the composition root, loaded by name by the game.
class Resources {
public:
    static void Register(ObjectTemplate objectTemplate);
    // Null when no template has that name.
    static const ObjectTemplate* Load(const std::string& name);
    static void Clear();

private:
    static std::map<std::string, ObjectTemplate>& Registry();
};

Node& Instantiate(const ObjectTemplate& objectTemplate, Node& parent);

} // namespace engine
