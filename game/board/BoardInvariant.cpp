#include "game/board/BoardInvariant.h"

#include "engine/scene/Node.h"
#include "game/board/Block.h"
#include "game/board/GridSystem.h"
#include "game/core/Constants.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace tenfold {

namespace {

std::string CellName(GridIndex cell) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "(" + std::to_string(...) when optimising.
    std::string name(1, '(');
    name += std::to_string(cell.Row);
    name += ',';
    name += std::to_string(cell.Column);
    name += ')';
    return name;
}

bool IsDying(const Block& block) {
    return block.IsBeingDestroyed() || block.GetNode().IsBeingDestroyed();
}

// Hidden cells (the tutorial's) hold an inactive block; every shown block must be in a cell.
bool IsShown(const Block& block) {
    return !IsDying(block) && block.GetNode().ActiveInHierarchy();
}

// Every block in the subtree, in the order GetComponentsInChildren would give them. A block is a pointer
// target: asking each component for that first spares a cast on each of a block's many parts, which made
// this check cost more than the move it follows.
void CollectBlocks(const engine::Node& node, std::vector<Block*>& blocks) {
    for (const auto& component : node.Components()) {
        if (component->AsPointerTarget() == nullptr) {
            continue;
        }
        if (auto* block = dynamic_cast<Block*>(component.get())) {
            blocks.push_back(block);
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        CollectBlocks(node.Child(i), blocks);
    }
}

// The blocks the scene really has under the board's parent: a pointer in a cell that is not among them
// is a block that no longer exists.
std::vector<Block*> SceneBlocks(const GridSystem& grid) {
    std::vector<Block*> blocks;
    if (grid.BlocksParent != nullptr) {
        CollectBlocks(*grid.BlocksParent, blocks);
    }
    return blocks;
}

} // namespace

std::string BoardInvariant::Check(const GridSystem& grid) {
    if (!grid.IsInitialised()) {
        return {};
    }
    const std::vector<Block*> scene = SceneBlocks(grid);
    std::unordered_map<const Block*, GridIndex> seen;
    for (int32_t row = 0; row < Constants::Rows; ++row) {
        for (int32_t col = 0; col < Constants::Columns; ++col) {
            const GridIndex cell{row, col};
            const Block* block = grid.GetBlockAtIndex(row, col);
            if (block == nullptr) {
                continue;
            }
            if (std::find(scene.begin(), scene.end(), block) == scene.end()) {
                return "cell " + CellName(cell) + " holds a block that no longer exists";
            }
            if (IsDying(*block)) {
                return "cell " + CellName(cell) + " holds " + block->GetNode().Name +
                       ", which is being destroyed";
            }
            if (block->GetGridIndex() != cell) {
                return "cell " + CellName(cell) + " holds " + block->GetNode().Name + ", whose own cell is " +
                       CellName(block->GetGridIndex());
            }
            if (const auto [it, added] = seen.emplace(block, cell); !added) {
                return block->GetNode().Name + " sits in cells " + CellName(it->second) + " and " +
                       CellName(cell);
            }
            if (block->StackCount() < 1) {
                return "cell " + CellName(cell) + " has a stack of " + std::to_string(block->StackCount());
            }
        }
    }
    for (const Block* block : scene) {
        if (IsShown(*block) && seen.find(block) == seen.end()) {
            return block->GetNode().Name + " is on the board but in no cell (it believes it is in " +
                   CellName(block->GetGridIndex()) + ")";
        }
    }
    return {};
}

} // namespace tenfold
