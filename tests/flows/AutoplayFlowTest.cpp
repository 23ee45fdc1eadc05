// The unattended player drives the whole game through the pointer: the tutorial, then real levels. With one
// run seed the same play gives the same boards and the same stored values.
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomService.h"
#include "engine/prefs/IPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/ads/InterstitialAd.h"
#include "game/ads/InterstitialSystem.h"
#include "game/app/Autoplay.h"
#include "game/app/GameApplication.h"
#include "game/board/Block.h"
#include "game/board/GridCoordinates.h"
#include "game/board/GridSystem.h"
#include "game/core/Constants.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tenfold {
namespace {

using StoredValues = std::map<std::string, engine::PrefsValue>;

// A store that keeps what was saved in a map the test owns.
class MapStore : public engine::IPrefsStore {
public:
    explicit MapStore(StoredValues& entries) : _entries(entries) {}
    StoredValues LoadAll() override { return _entries; }
    bool Commit(const Changes& changes, bool clearFirst) override {
        if (clearFirst) {
            _entries.clear();
        }
        for (const auto& [key, value] : changes) {
            if (value) {
                _entries[key] = *value;
            } else {
                _entries.erase(key);
            }
        }
        return true;
    }

private:
    StoredValues& _entries;
};

// One cell of a settled board: the block's number index and stack, or no block (-1, 0).
struct Cell {
    int Number = -1;
    int Stack = 0;
    bool operator==(const Cell&) const = default;
};
using Board = std::vector<Cell>;

void PrintTo(const Cell& cell, std::ostream* out) {
    *out << cell.Number << "x" << cell.Stack;
}

std::string Describe(const Board& board) {
    std::ostringstream text;
    for (size_t i = 0; i < board.size(); ++i) {
        text << (i % static_cast<size_t>(Constants::Columns) == 0 ? "\n  " : " ") << board[i].Number << "x"
             << board[i].Stack;
    }
    return text.str();
}

// Takes the board each time a move of the current level has ended and every block stands in its cell. The
// level's set-up counts as a move, so each level's first board is taken too.
class SettledBoards {
public:
    void Observe(engine::World& world) {
        GameLoop* loop = world.Root().GetComponentInChildren<GameLoop>();
        if (loop != _loop) {
            _loop = loop;
            _moving = false;
            _pending = false;
        }
        if (loop == nullptr || loop->Grid == nullptr) {
            return;
        }
        if (loop->IsMoveInProgress()) {
            _moving = true;
            return;
        }
        _pending = _pending || std::exchange(_moving, false);
        if (_pending && AtRest(*loop->Grid)) {
            Boards.push_back(Read(*loop->Grid));
            _pending = false;
        }
    }

    std::vector<Board> Boards;

private:
    static bool AtRest(const GridSystem& grid) {
        for (int32_t row = 0; row < Constants::Rows; ++row) {
            for (int32_t col = 0; col < Constants::Columns; ++col) {
                const Block* block = grid.GetBlockAtIndex(row, col);
                if (block == nullptr || !block->GetNode().ActiveInHierarchy()) {
                    continue;
                }
                const engine::Vec3 offset =
                    block->GetNode().LocalPosition - GridCoordinates::GetGridPosition(row, col);
                if (block->ColorIndex() < 0 || std::fabs(offset.x) > 1e-4f || std::fabs(offset.y) > 1e-4f) {
                    return false;
                }
            }
        }
        return true;
    }

    static Board Read(const GridSystem& grid) {
        Board board;
        for (int32_t row = 0; row < Constants::Rows; ++row) {
            for (int32_t col = 0; col < Constants::Columns; ++col) {
                const Block* block = grid.GetBlockAtIndex(row, col);
                board.push_back(block != nullptr ? Cell{block->ColorIndex(), block->StackCount()} : Cell{});
            }
        }
        return board;
    }

    GameLoop* _loop = nullptr;
    bool _moving = false;
    bool _pending = false;
};

struct Play {
    std::vector<Board> Boards;
    StoredValues Stored;
};

// Three game minutes: the tutorial and real levels with refills, random stacks, the level-complete shuffle,
// effects and demo ads.
constexpr int PLAY_FRAMES = 3 * 60 * 60;
// A seed whose autoplay runs through several levels in that time (109 settled boards at the time of
// writing), and the settled boards a play must take at the least for the comparison to mean something.
constexpr uint64_t LONG_PLAY_SEED = 7;
constexpr size_t MOVES_AT_LEAST = 10;
// The ads pace themselves by the calendar clock; a fixed one keeps their pacing out of the comparison.
constexpr int64_t FIXED_UNIX_SECONDS = 1'700'000'000;
// Values of the calendar clock, which no seed decides.
const char* const WALL_CLOCK_KEYS[] = {"LastAdShowTime", "LeaderboardTimeString"};

Play PlayAutoplay(uint64_t seed, int frames = PLAY_FRAMES) {
    Play play;
    StoredValues stored;
    engine::RandomService random(seed);
    engine::Prefs prefs(std::make_unique<MapStore>(stored));
    engine::World world;
    {
        GameApplication game(world, prefs, random);
        const UnixTimeSource fixedClock = [] { return FIXED_UNIX_SECONDS; };
        game.Rewarded().UnixNow = fixedClock;
        game.Interstitials().InterstitialAd->UnixNow = fixedClock;
        world.CreateNode("Autoplay").AddComponent<Autoplay>();
        engine::HeadlessRunner runner(world);
        SettledBoards boards;
        for (int frame = 0; frame < frames; ++frame) {
            runner.Step();
            boards.Observe(world);
        }
        play.Boards = std::move(boards.Boards);
        game.Shutdown();
    }
    prefs.Save();
    GameplayTutorial::SetIndex(0);
    for (const char* key : WALL_CLOCK_KEYS) {
        stored.erase(key);
    }
    play.Stored = std::move(stored);
    return play;
}

int StoredInt(const Play& play, const std::string& key) {
    const auto found = play.Stored.find(key);
    return found != play.Stored.end() && std::holds_alternative<int32_t>(found->second)
               ? std::get<int32_t>(found->second)
               : 0;
}

TEST(AutoplayFlow, FinishesTheTutorialAndPlaysOnThroughTheScreens) {
    // Two game minutes: boot, both tutorial steps, and at least one real level played to an end.
    const Play play = PlayAutoplay(2, 120 * 60);
    EXPECT_EQ(StoredInt(play, "IntroTutorialShown"), 1);
    EXPECT_GT(StoredInt(play, "LifetimeLinesCleared"), 30) << "chains were drawn on real boards";
    EXPECT_GE(StoredInt(play, "LifetimePlays"), 3) << "the tutorial's two steps and a real level";
}

TEST(AutoplayFlow, OneSeedReplaysTheSameBoardsAndStoredValues) {
    const Play first = PlayAutoplay(LONG_PLAY_SEED);
    const Play second = PlayAutoplay(LONG_PLAY_SEED);

    ASSERT_GE(StoredInt(first, "LifetimePlays"), 3) << "the tutorial and real levels";
    ASSERT_GT(first.Boards.size(), MOVES_AT_LEAST);
    for (size_t move = 0; move < std::min(first.Boards.size(), second.Boards.size()); ++move) {
        ASSERT_EQ(first.Boards[move], second.Boards[move])
            << "settled board " << move << ":" << Describe(first.Boards[move]) << "\nand"
            << Describe(second.Boards[move]);
    }
    EXPECT_EQ(first.Boards.size(), second.Boards.size());
    EXPECT_EQ(first.Stored, second.Stored);
}

TEST(AutoplayFlow, AnotherSeedPlaysOtherBoards) {
    const Play first = PlayAutoplay(LONG_PLAY_SEED);
    const Play second = PlayAutoplay(LONG_PLAY_SEED + 1);

    ASSERT_GT(first.Boards.size(), MOVES_AT_LEAST);
    ASSERT_GT(second.Boards.size(), MOVES_AT_LEAST);
    EXPECT_NE(first.Boards, second.Boards);
}

} // namespace
} // namespace tenfold
