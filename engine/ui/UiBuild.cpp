#include "engine/ui/UiBuild.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace engine {

Node& AddUiNode(Node& parent, const char* name, Vec3 position) {
    Node& node = parent.GetWorld().CreateNode(name, &parent);
    node.LocalPosition = position;
    return node;
}

Image& AddUiImage(Node& parent, const char* name, Vec3 position, Vec2 size, Color tint) {
    auto& image = AddUiNode(parent, name, position).AddComponent<Image>();
    image.Size = size;
    image.Tint = tint;
    return image;
}

TextRenderer& AddUiText(Node& parent, const char* name, Vec3 position, float size, const std::string& text,
                        Color tint) {
    auto& renderer = AddUiNode(parent, name, position).AddComponent<TextRenderer>();
    renderer.FontSize = size;
    renderer.Text = text;
    renderer.Tint = tint;
    return renderer;
}

} // namespace engine
