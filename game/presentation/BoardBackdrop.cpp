/*
 * Builds a tree of rounded rectangles: one root node under the given parent, holding the frame and
 * one rectangle for each cell of the grid. The frame is placed from the arguments, while the cells
 * take their places from GridCoordinates, so the caller has to pass a centre and size that fit the
 * grid. AddRect makes the node and sprite for both.
 */
#include "game/presentation/BoardBackdrop.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/board/GridCoordinates.h"
#include "game/config/Look.h"
#include "game/core/Constants.h"

#include <string>

namespace tenfold {

namespace {

engine::SpriteRenderer& AddRect(engine::Node& parent, const std::string& name, engine::Vec3 position,
                                engine::Vec2 size, float radius, engine::Color tint, int order) {
    engine::Node& node = parent.GetWorld().CreateNode(name, &parent);
    node.LocalPosition = position;
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.Shape = engine::SpriteShape::RoundedRect;
    sprite.Size = size;
    sprite.CornerRadius = radius;
    sprite.Tint = tint;
    sprite.SortingOrder = order;
    return sprite;
}

} // namespace

engine::SpriteRenderer& AddBoardBackdrop(engine::Node& parent, float centreX, float centreY, float width,
                                         float height) {
    engine::Node& root = parent.GetWorld().CreateNode("BoardBackdrop", &parent);
    auto& frame = AddRect(root, "Frame", {centreX, centreY, 0.f}, {width, height}, Look::Board::FRAME_RADIUS,
                          Look::Palette::BOARD_FRAME, Look::Layer::BOARD_FRAME);
    const engine::Vec2 cell{Look::Board::CELL_SIZE, Look::Board::CELL_SIZE};
    for (int row = 0; row < Constants::Rows; ++row) {
        for (int column = 0; column < Constants::Columns; ++column) {
            const engine::Vec3 corner = GridCoordinates::GetGridPosition(row, column);
            // GetGridPosition gives a cell's lower-left corner and the sprite is placed by its
            // centre, hence the half unit: a corner at (2, 3) puts the sprite at (2.5, 3.5).
            AddRect(root, "Cell_" + std::to_string(row) + "_" + std::to_string(column),
                    corner + engine::Vec3(0.5f, 0.5f, 0.f), cell, Look::Board::CELL_RADIUS,
                    Look::Palette::BOARD_CELL, Look::Layer::BOARD_CELLS);
        }
    }
    return frame;
}

} // namespace tenfold
