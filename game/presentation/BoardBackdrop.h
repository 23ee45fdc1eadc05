#pragma once

namespace engine {
class Node;
class SpriteRenderer;
} // namespace engine

namespace tenfold {

// The board's flat frame and its empty cells, drawn under every block in the blocks' parent space.
// `centre` and `size` are the frame's, in board units. Returns the frame.
engine::SpriteRenderer& AddBoardBackdrop(engine::Node& parent, float centreX, float centreY, float width,
                                         float height);

} // namespace tenfold
