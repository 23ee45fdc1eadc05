/*
 * Provides a fake board, a fake game loop and a log capture, so that tests can drive
 * BlocksInputHandler and compare what it did. The fake blocks write the calls they record into one
 * shared journal, and the fake loop keeps the chains handed to it. The fixture connects these to
 * the static handler in SetUp. Tests then touch cells through Drag, Onto and Release, and read the
 * results from the chain, the journal, the merges and the trail line.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/board/GridCoordinates.h"
#include "game/board/ITouchable.h"
#include "game/gameplay/input/BlockInputHandlerState.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/gameplay/input/IInputGameLoop.h"
#include "game/gameplay/input/TouchTrailLine.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tenfold::inputtest {

// What happened, in order.
using Journal = std::vector<std::string>;

// A block as input sees it: a cell, a number, a stack count; every call on it goes into the journal as
// "<name>.<call>".
class FakeTouchable : public ITouchable {
public:
    // Row comes before column in the name: row 1, column 2 is "r1c2". The journal is not owned and
    // has to outlive the block.
    FakeTouchable(Journal* journal, GridIndex cell, int number)
        : Name("r" + std::to_string(cell.Row) + "c" + std::to_string(cell.Column)), Cell(cell),
          Number(number), _journal(journal) {}

    std::string Name;
    GridIndex Cell;
    int Number;
    // Not part of ITouchable; the stack counter set by the fixture reads it through a cast.
    int Stacks = 1;

    // The number is what the interface shows as the colour index, so equal numbers look like the
    // same colour.
    int GetBlockColorIndex() const override { return Number; }
    void Highlight() override { Note("Highlight"); }
    void UnHighlight() override { Note("UnHighlight"); }
    void Select() override { Note("Select"); }
    void DeSelect() override { Note("DeSelect"); }
    engine::Vec3 GetPosition() const override { return GridCoordinates::GetGridPosition(Cell); }
    GridIndex GetGridIndex() const override { return Cell; }
    // A fake has no Block behind it, so callers get null.
    Block* GetBlock() override { return nullptr; }

private:
    void Note(const char* call) { _journal->push_back(Name + "." + call); }

    Journal* _journal;
};

// Numbers of a board as drawn: the first line is the top row, the last line is row 0.
using BoardTable = std::vector<std::vector<int>>;

class FakeBoard {
public:
    FakeBoard(Journal* journal, const BoardTable& table) {
        const int rows = static_cast<int>(table.size());
        for (int line = 0; line < rows; ++line) {
            const int row = rows - 1 - line;
            const auto& numbers = table[static_cast<size_t>(line)];
            for (int col = 0; col < static_cast<int>(numbers.size()); ++col) {
                // Held by pointer so that a block keeps its address while the vector grows; chains
                // store raw pointers to these blocks.
                _blocks.push_back(std::make_unique<FakeTouchable>(journal, GridIndex{row, col},
                                                                  numbers[static_cast<size_t>(col)]));
            }
        }
    }

    // Throws for a cell the board lacks, so a mistyped cell in a test stops it instead of giving a
    // null block.
    FakeTouchable& At(int row, int col) const {
        for (const auto& block : _blocks) {
            if (block->Cell == GridIndex{row, col}) {
                return *block;
            }
        }
        throw std::out_of_range("no fake block at " + std::to_string(row) + "," + std::to_string(col));
    }
    const std::vector<std::unique_ptr<FakeTouchable>>& Blocks() const { return _blocks; }

private:
    std::vector<std::unique_ptr<FakeTouchable>> _blocks;
};

class FakeGameLoop : public IInputGameLoop {
public:
    bool Allow = true;
    // When set, MergeBlocks throws this text.
    std::string FailWith;
    std::vector<std::vector<ITouchable*>> Merges;

    bool AllowInput() const override { return Allow; }
    void MergeBlocks(std::vector<ITouchable*> blocksToDestroy) override {
        // Checked before recording, so a failed hand-over leaves nothing in Merges.
        if (!FailWith.empty()) {
            throw std::runtime_error(FailWith);
        }
        Merges.push_back(std::move(blocksToDestroy));
    }
};

// Collects warning and error lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, which is why copying is deleted. Other levels
        // than warning and error are dropped while it is in place.
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) {
                Warnings.emplace_back(line);
            }
            if (level == engine::LogLevel::Error) {
                Errors.emplace_back(line);
            }
        });
    }
    // Puts the earlier sink back before the lists it writes to are destroyed.
    ~LogCapture() { engine::Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Warnings;
    std::vector<std::string> Errors;

private:
    engine::Log::Sink _previous;
};

// The cast is unchecked, so the list may hold FakeTouchable blocks only.
inline std::vector<std::string> NamesOf(const std::vector<ITouchable*>& blocks) {
    std::vector<std::string> names;
    for (ITouchable* block : blocks) {
        names.push_back(static_cast<FakeTouchable*>(block)->Name);
    }
    return names;
}

// row 3 (top) to row 0: a group of 0s in the lower left, a lone 0 at r0c3, other numbers around.
inline const BoardTable DEFAULT_BOARD = {
    {2, 2, 2, 2, 2},
    {1, 1, 3, 1, 1},
    {0, 0, 0, 1, 1},
    {0, 0, 1, 0, 0},
};

// The handler over a fake board and loop, with the trail template registered and bound to a world.
class InputFixture : public ::testing::Test {
protected:
    static constexpr int COUNT_TO_MERGE = 3;

    void SetUp() override {
        // Both components sit on one node, which lets TrailLine() go from the trail to its line
        // renderer.
        engine::Resources::Register({TouchTrailLine::TEMPLATE_NAME, [](engine::Node& node) {
                                         node.AddComponent<engine::LineRenderer>();
                                         node.AddComponent<TouchTrailLine>();
                                     }});
        TouchTrailLine::Bind(&_world);
        // Casting to a reference throws for a block of another type instead of counting it
        // wrongly.
        BlocksInputHandler::SetStackCounter(
            [](ITouchable& block) { return dynamic_cast<FakeTouchable&>(block).Stacks; });
        // Starts with diagonals off; tests that need them call Initialize again.
        BlocksInputHandler::Initialize(COUNT_TO_MERGE, false, &_loop);
    }
    void TearDown() override {
        // The resources and the tutorial index live outside the fixture, so they are reset here to
        // keep them from reaching the next test.
        engine::Resources::Clear();
        GameplayTutorial::SetIndex(0);
    }

    FakeTouchable& At(int row, int col) const { return _board.At(row, col); }
    // A new touch on the first cell, dragged through the others.
    void Drag(const std::vector<GridIndex>& path) {
        // Without a started touch the normal state ignores SelectBlock. The touch stays open
        // afterwards, so a test can go on with Onto or end it with Release.
        BlocksInputHandler::StartedTouch();
        for (const GridIndex cell : path) {
            BlocksInputHandler::SelectBlock(&At(cell.Row, cell.Column));
        }
    }
    void Onto(int row, int col) { BlocksInputHandler::SelectBlock(&At(row, col)); }
    void Release() { BlocksInputHandler::EndedTouch(); }

    // The reference belongs to the current state: copy the list before a release empties it or a
    // state change replaces its owner. There must be a current state.
    const std::vector<ITouchable*>& Chain() const {
        return BlocksInputHandler::CurrentState()->SelectedBlocks();
    }
    std::vector<std::string> ChainNames() const { return NamesOf(Chain()); }
    // Empties the journal as it returns it, so the next call shows only what happened in between.
    Journal Take() { return std::exchange(_journal, {}); }

    // Null until the trail was first made.
    engine::LineRenderer* TrailLine() {
        auto* trail = _world.Root().GetComponentInChildren<TouchTrailLine>();
        return trail == nullptr ? nullptr : trail->GetNode().GetComponent<engine::LineRenderer>();
    }

    // Declared before the board, whose blocks keep its address. Members are destroyed in reverse
    // order, so the journal also outlives them.
    Journal _journal;
    FakeBoard _board{&_journal, DEFAULT_BOARD};
    FakeGameLoop _loop;
    engine::World _world;
};

} // namespace tenfold::inputtest
