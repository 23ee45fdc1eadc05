/*
 * Shared helpers for board tests: one turns a board written in screen order into GridIndexes, the
 * other describes a block without art that tests can instantiate. The template's Build runs for
 * each new node, adds the sprite layers and the stack bubble as children, and then wires them into
 * the Block component.
 */
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/BlockStackItem.h"
#include "game/board/GridIndexes.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tenfold {
// Forward declarations are enough, since this header only passes pointers to these types along.
class GridSystem;
class MergeAnimationConfig;
} // namespace tenfold

namespace tenfold::gridtest {

// A board written as it looks on screen: the top row first, row 0 (the bottom) last.
inline GridIndexes Board(std::initializer_list<std::initializer_list<int32_t>> topRowFirst) {
    std::vector<std::vector<int32_t>> rows;
    for (const auto& row : topRowFirst) {
        rows.emplace_back(row);
    }
    // GridIndexes counts rows from the bottom, so the last row written becomes row 0.
    std::reverse(rows.begin(), rows.end());
    return GridIndexes::From(rows);
}

// A plain block: the Block component with its sprite layers and an inactive stack bubble template,
// without art.
inline engine::ObjectTemplate MakeTestBlockTemplate(const MergeAnimationConfig* config, GridSystem* grid) {
    engine::ObjectTemplate blockTemplate;
    blockTemplate.Name = "Block";
    // The two pointers are captured by value and copied into each block, so config and grid have
    // to outlive the template and the blocks made from it.
    blockTemplate.Build = [config, grid](engine::Node& node) {
        engine::World& world = node.GetWorld();
        // Captures by reference, which works because it is called only while Build runs.
        const auto layer = [&world, &node](const char* name) {
            return &world.CreateNode(name, &node).AddComponent<engine::SpriteRenderer>();
        };
        engine::SpriteRenderer* depth = layer("Depth");
        engine::SpriteRenderer* main = layer("Main");
        engine::SpriteRenderer* shadow = layer("Shadow");
        engine::SpriteRenderer* glow = layer("Glow");
        engine::SpriteRenderer* glowBg = layer("GlowBg");
        engine::SpriteRenderer* ghost = layer("Ghost");
        engine::SpriteRenderer* highlight = layer("Highlight");

        engine::Node& stack = world.CreateNode("Stack", &node);
        engine::Node& bubbleNode = world.CreateNode("StackItem", &stack);
        auto& bubbleSprite = bubbleNode.AddComponent<engine::SpriteRenderer>();
        auto& bubble = bubbleNode.AddComponent<BlockStackItem>();
        bubble.SpriteRenderer = &bubbleSprite;
        bubble.Config = config;
        // The bubble is only a pattern for others, so it stays inactive.
        bubbleNode.SetActive(false);

        auto& block = node.AddComponent<Block>();
        block.DepthRenderer = depth;
        block.MainRenderer = main;
        block.ShadowRenderer = shadow;
        block.GlowRenderer = glow;
        block.GlowBgRenderer = glowBg;
        block.GhostRenderer = ghost;
        block.HighlightRenderer = highlight;
        block.StackItem = &bubble;
        block.Config = config;
        block.Grid = grid;
        // Comes last, when every renderer, the bubble, the config and the grid are assigned.
        block.InitialiseLayers();
    };
    return blockTemplate;
}

} // namespace tenfold::gridtest
