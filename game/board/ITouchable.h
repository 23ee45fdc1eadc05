#pragma once

#include "engine/core/Vector.h"
#include "game/board/GridCoordinates.h"

namespace tenfold {

class Block;

// The face of a block that input, boosters and the tutorial handle.
class ITouchable {
public:
    virtual ~ITouchable() = default;
    virtual int GetBlockColorIndex() const = 0;
    virtual void Highlight() = 0;
    virtual void UnHighlight() = 0;
    virtual void Select() = 0;
    virtual void DeSelect() = 0;
    // Local position on the board.
    virtual engine::Vec3 GetPosition() const = 0;
    virtual GridIndex GetGridIndex() const = 0;
    virtual Block* GetBlock() = 0;
    // False while the block belongs to a routine that must finish first (an upgrade).
    virtual bool IsSelectable() const { return true; }
};

} // namespace tenfold
