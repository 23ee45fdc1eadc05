#include "engine/ui/UiBuild.h"

#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

namespace {

// Text keeps this far from the canvas's sides.
constexpr float SCREEN_MARGIN = 40.f;
// And this share of an image's height from its left and right edges (a capsule's round ends), at most
// this share of its width.
constexpr float IMAGE_MARGIN = 0.2f;
constexpr float MAX_IMAGE_MARGIN = 0.1f;

// The image a text added to `parent` is written on: the nearest node up the tree that is an image or has
// one at its own origin (a card's panel, a button's face), up to the canvas.
const Image* Surface(const Node& parent) {
    for (const Node* at = &parent; at != nullptr; at = at->Parent()) {
        if (const Image* own = at->GetComponent<Image>()) {
            return own;
        }
        for (size_t i = 0; i < at->ChildCount(); ++i) {
            const Node& child = at->Child(i);
            const Image* image = child.GetComponent<Image>();
            if (image != nullptr && child.LocalPosition.x == 0.f && child.LocalPosition.y == 0.f) {
                return image;
            }
        }
        if (at->GetComponent<Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

} // namespace

Vec2 DefaultTextBox(const Node& parent) {
    if (const Image* image = Surface(parent)) {
        const float margin = std::min(image->Size.y * IMAGE_MARGIN, image->Size.x * MAX_IMAGE_MARGIN);
        return {std::max(image->Size.x - 2.f * margin, 0.f), image->Size.y};
    }
    return {Camera::CANVAS_WIDTH - 2.f * SCREEN_MARGIN, 0.f};
}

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
    renderer.FitBox = DefaultTextBox(parent);
    renderer.Fit = TextFitMode::Shrink;
    renderer.MinFontSize = size * TextFit::MIN_SHRINK;
    return renderer;
}

} // namespace engine
