#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace engine {

class Image;
class Node;
class TextRenderer;

// Small builders for drawn UI made in code (templates, cards): a child node at a position in its parent's
// space, with an image or a text on it. A text always gets a box it shrinks into (TextFitMode::Shrink, down
// to TextFit::MIN_SHRINK of its size): the image it is written on (the nearest one up the tree that is an
// image or has one at its origin), less a margin, else the canvas's width less a margin. Callers that know
// better set FitBox, Fit and MinFontSize after.
Node& AddUiNode(Node& parent, const char* name, Vec3 position = {});
Image& AddUiImage(Node& parent, const char* name, Vec3 position, Vec2 size, Color tint);
TextRenderer& AddUiText(Node& parent, const char* name, Vec3 position, float size,
                        const std::string& text = {}, Color tint = Color::White());
// The box a text on this node gets by default (see above).
Vec2 DefaultTextBox(const Node& parent);

} // namespace engine
