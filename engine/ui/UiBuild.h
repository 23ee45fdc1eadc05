#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace engine {

class Image;
class Node;
class TextRenderer;

// Small builders for drawn UI made in code (templates, cards): a child node at a position in its parent's
// space, with an image or a text on it.
Node& AddUiNode(Node& parent, const char* name, Vec3 position = {});
Image& AddUiImage(Node& parent, const char* name, Vec3 position, Vec2 size, Color tint);
TextRenderer& AddUiText(Node& parent, const char* name, Vec3 position, float size,
                        const std::string& text = {}, Color tint = Color::White());

} // namespace engine
