// The level in play survives the program: closed mid-level, killed while it saves, or started on a
// damaged record. The whole game runs on a headless world and, where the test says so, on a real store
// file, opened, closed and opened again as a player would.
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/RandomService.h"
#include "engine/core/WeakRef.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/app/GameApplication.h"
#include "game/board/Block.h"
#include "game/board/GridSystem.h"
#include "game/core/Constants.h"
#include "game/core/GameContext.h"
#include "game/core/Version.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/GraceMoves.h"
#include "game/gameplay/LevelSpawnResponse.h"
#include "game/gameplay/resume/LevelRecord.h"
#include "game/gameplay/resume/LevelResume.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/ui/GameHud.h"
#include "game/ui/GameHudScore.h"
#include "game/variables/Database.h"
#include "game/variables/Int.h"
#include "support/LevelCard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tenfold {
namespace {

using BoardTable = std::vector<std::vector<int>>;

// The same level number goes into the stored "GameLevel", the writer's records and the spawn
// request, so a record made by the child process fits the level the game opens. The expected log
// texts spell out level 2 themselves.
constexpr int32_t LEVEL = 2;
constexpr int32_t PLAYS = 4;
// Level 2 (numbers from index 2, target rank 10): the three 2s at the bottom merge without an upgrade,
// and the cells they leave are refilled.
const BoardTable BOARD = {
    {3, 4, 5, 6, 7},
    {4, 5, 6, 7, 3},
    {5, 6, 7, 3, 4},
    {2, 2, 2, 4, 5},
};
// Units per cell, laid out like BOARD with the top line first. The chain's three cells hold 1 + 1
// + 1 = 3 units, which is not enough for an upgrade.
const BoardTable STACKS = {
    {1, 2, 1, 1, 3},
    {1, 1, 4, 1, 1},
    {2, 1, 1, 1, 1},
    {1, 1, 1, 2, 1},
};
// Row 0 is the last line of the tables. The drag ends on {0, 2}, so the merged block stays there,
// at row-major index 2.
const std::vector<GridIndex> CHAIN = {{0, 0}, {0, 1}, {0, 2}};

// What the player would see of a level: each cell's number and stack units, row-major (-1/0 where empty).
struct BoardView {
    // Cells run from row 0 upwards, the order LevelRecord uses for its cells and stacks, so a view
    // can be built straight from a record and compared.
    std::vector<int> Numbers;
    std::vector<int> Stacks;
    bool operator==(const BoardView&) const = default;
};

// Each part of the program sits behind its own pointer, so one test can end a run and start
// another in the same process. A test fills the store, calls Open, plays, then calls Close. The
// store outlives Close, and a second Open continues on what was kept unless ForgetStore came
// between.
class ResumeFlowTest : public ::testing::Test {
protected:
    void TearDown() override {
        Close();
        // The tutorial index and the resources are static and belong to no run, so they would leak
        // into the next test if left as they are.
        GameplayTutorial::SetIndex(0);
        engine::Resources::Clear();
    }

    // The flag for the shown intro keeps the game out of the tutorial; the tutorial test leaves
    // this call out for that reason. The three booster counts differ, so restoring one in place of
    // another would show.
    void ReturningPlayer(int32_t level, int32_t plays) {
        Store().SetInt("IntroTutorialShown", 1);
        Store().SetInt("GameLevel", level);
        Store().SetInt("LifetimePlays", plays);
        Store().SetInt("PropellerCount", 3);
        Store().SetInt("HammerCount", 2);
        Store().SetInt("SwapCount", 5);
    }

    engine::Prefs& Store() {
        // Made on first use, so a test that never names a file still has one store that lasts over
        // several runs.
        if (!_prefs) {
            _prefs = std::make_unique<engine::Prefs>();
        }
        return *_prefs;
    }
    // The new store is opened before the assignment destroys the old one. To open the same file
    // again, call ForgetStore first, or both are open at once for a moment.
    void UseStoreFile(const std::string& path) {
        _prefs = std::make_unique<engine::Prefs>(std::make_unique<engine::SqlitePrefsStore>(path));
    }
    // The application is built on a reference to this object, so Close has to come first.
    void ForgetStore() { _prefs.reset(); }

    void Open() {
        // Every run starts from the same seed, so two fresh starts of a level deal the same board.
        // The damaged-record test relies on this when it compares a fresh board with one from an
        // earlier run.
        _random.Reseed(7);
        _context = std::make_unique<GameContext>();
        _world = std::make_unique<engine::World>();
        _runner = std::make_unique<engine::HeadlessRunner>(*_world);
        _app = std::make_unique<GameApplication>(*_world, Store(), _random);
    }
    // As the program ends: application, world, the final save, the run's context.
    void Close() {
        _app.reset();
        _runner.reset();
        _world.reset();
        // There is no store here when a test ended with ForgetStore and TearDown closes again.
        if (_prefs) {
            _prefs->Save();
        }
        _context.reset();
    }

    GameApplication& App() { return *_app; }
    // Looked up on every call because a restart or a tutorial step replaces the loop. It is
    // dereferenced unchecked, so use it only once RunUntilPlayable has succeeded.
    GameLoop& Loop() { return *_app->Game().CurrentGameLoop(); }
    // This is the live state of the game in play, not the saved LevelRecord.
    GameStateInfo& Record() { return _app->Assets().GameStateInfo; }
    Block* At(GridIndex cell) { return _app->Assets().Grid.GetBlockAtIndex(cell.Row, cell.Column); }

    std::string StateName() {
        const AppState* state = _app->Machine().CurrentState;
        return state != nullptr ? state->Name : "";
    }
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds) {
        return _runner->RunUntil(predicate, limitSeconds);
    }
    // The level card is dealt with only if the loop opened in time, because && stops at the first
    // failure. The limit covers the first wait alone.
    bool RunUntilPlayable(double limitSeconds = 15.0) {
        return RunUntil(
                   [this] {
                       const GameLoop* loop = _app->Game().CurrentGameLoop();
                       return StateName() == "GameState" && loop != nullptr && loop->IsStarted() &&
                              loop->AllowInput();
                   },
                   limitSeconds) &&
               harness::ContinuePastLevelCard(*_world, *_runner);
    }
    // Open input is not enough: it comes back while an upgraded block is still animating, and the
    // level is saved only once the loop is settled.
    bool RunUntilSettled() {
        return RunUntil([this] { return Loop().IsSettled() && Loop().AllowInput(); }, 5.0);
    }

    BoardView Board() {
        BoardView view;
        for (int row = 0; row < Constants::Rows; ++row) {
            for (int col = 0; col < Constants::Columns; ++col) {
                const Block* block = At({row, col});
                view.Numbers.push_back(block != nullptr ? block->ColorIndex() : -1);
                view.Stacks.push_back(block != nullptr ? block->StackCount() : 0);
            }
        }
        return view;
    }

    // Changes the blocks in place without telling the loop. A test that needs this board in the
    // saved record calls Loop().MoveEnded() afterwards.
    void SetBoard(const BoardTable& numbers, const BoardTable& stacks) {
        const int rows = static_cast<int>(numbers.size());
        for (int line = 0; line < rows; ++line) {
            const int row = rows - 1 - line;
            for (int col = 0; col < static_cast<int>(numbers[static_cast<size_t>(line)].size()); ++col) {
                Block* block = At({row, col});
                // A failed ASSERT returns from this helper only. The calling test carries on,
                // though it is already marked as failed.
                ASSERT_NE(block, nullptr);
                const int value = numbers[static_cast<size_t>(line)][static_cast<size_t>(col)];
                block->ClearStack();
                block->SetGridPosition({row, col}, value);
                block->SetColor(_app->Assets().BlockColorConfig.GetStyleForIndex(value));
                // The table gives the total and the block itself counts as one unit, so an entry
                // of 4 adds 3.
                block->AddToStack(stacks[static_cast<size_t>(line)][static_cast<size_t>(col)] - 1);
                block->ResetScale();
            }
        }
    }

    // Steps one frame per event, so that the press, each move and the release reach the game in
    // separate frames.
    void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
        _world->QueuePointer({phase, at});
        _runner->Step();
    }
    engine::Vec2 PointOf(GridIndex cell) {
        const engine::Vec3 face = At(cell)->GetNode().WorldPosition() + engine::Vec3{0.5f, 0.5f, 0.f};
        return _world->GetCamera().WorldToCanvas(face);
    }
    // Needs at least one cell. CHAIN gives four frames: a press on the first cell, two moves, and
    // a release on the last cell again.
    void Drag(const std::vector<GridIndex>& cells) {
        Pointer(engine::PointerPhase::Down, PointOf(cells.front()));
        for (size_t i = 1; i < cells.size(); ++i) {
            Pointer(engine::PointerPhase::Move, PointOf(cells[i]));
        }
        Pointer(engine::PointerPhase::Up, PointOf(cells.back()));
    }

    // One chain played on the known board, to its settled end.
    void PlayOneMove() {
        SetBoard(BOARD, STACKS);
        Drag(CHAIN);
        // The move count is awaited first because the loop may still look settled just after the
        // release, and the second wait would then pass before the move had begun. It expects a
        // level with no moves played.
        ASSERT_TRUE(RunUntil([this] { return Loop().MovesPlayed() == 1; }, 2.0));
        ASSERT_TRUE(RunUntilSettled());
    }

    std::unique_ptr<engine::Prefs> _prefs;
    engine::RandomService _random{7};
    std::unique_ptr<GameContext> _context;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::HeadlessRunner> _runner;
    std::unique_ptr<GameApplication> _app;
};

// The log lines that carry a tag, while alive; the previous sink comes back afterwards.
class TaggedLines {
public:
    explicit TaggedLines(std::string tag) : _tag(std::move(tag)) {
        // While this sink is set, lines are collected here and not passed on to the previous one.
        _previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
            if (line.find(_tag) != std::string_view::npos) {
                _lines.emplace_back(line);
            }
        });
    }
    ~TaggedLines() { engine::Log::SetSink(std::move(_previous)); }
    // The sink holds the address of this object, and the destructor puts the previous sink back,
    // so a copy would restore it a second time.
    TaggedLines(const TaggedLines&) = delete;
    TaggedLines& operator=(const TaggedLines&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    std::string _tag;
    engine::Log::Sink _previous;
    std::vector<std::string> _lines;
};

// --- closed mid-level ------------------------------------------------------------------------------------

TEST_F(ResumeFlowTest, ClosedMidLevelTheNextStartContinuesTheSameBoardScoreGraceMovesAndBoosters) {
    engine::test::TempDir dir;
    UseStoreFile(dir.File("prefs.db"));
    ReturningPlayer(LEVEL, PLAYS);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    PlayOneMove();
    GraceMoves::Set(3);
    // A booster used after the last settled board is given back with that board.
    Loop().MoveEnded();
    const BoardView board = Board();
    const int32_t score = Record().Score;
    const int32_t current = Record().CurrentNumber;
    EXPECT_EQ(score, 30);
    App().Assets().Resume.PropellerCount->SetValue(0);
    Close();
    ForgetStore();

    // Created after the first run has closed, so only lines of the second start are counted.
    const TaggedLines log("[Resume]");
    UseStoreFile(dir.File("prefs.db"));
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_TRUE(Loop().WasResumed());
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(Record().Score, score);
    // The HUD took the fresh record's 0 when it was made; it shows the restored score, not 0.
    const GameHud* hud = App().Game().CurrentGameHud();
    ASSERT_NE(hud, nullptr);
    const auto* shown = hud->GetNode().GetComponentInChildren<GameHudScore>();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->ScoreText, nullptr);
    EXPECT_EQ(shown->ScoreText->Text, "30");
    EXPECT_EQ(Record().CurrentNumber, current);
    EXPECT_EQ(GraceMoves::Count(), 3);
    // Still 1, although MoveEnded was also called by hand: that call saves the level but does not
    // count as a move.
    EXPECT_EQ(Loop().MovesPlayed(), 1);
    // The 3 comes from the stored player. The 0 set after the last settled board must not survive.
    EXPECT_EQ(App().Assets().Resume.PropellerCount->Value, 3);
    EXPECT_EQ(App().Assets().Resume.HammerCount->Value, 2);
    EXPECT_EQ(App().Assets().Resume.SwapCount->Value, 5);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[INFO][Resume] Resumed level 2 at move 1 (score 30)"});
}

TEST_F(ResumeFlowTest, NothingIsSavedWhileAMoveResolvesOrItsUpgradeAnimates) {
    ReturningPlayer(LEVEL, PLAYS);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    // Stacks of a whole upgrade: input opens again while the surviving block still animates its upgrade.
    BoardTable upgrade = STACKS;
    // The last line is row 0, so the chain now holds 4 + 4 + 2 = 10 units and its 2s become a 3.
    upgrade[3] = {4, 4, 2, 2, 1};
    SetBoard(BOARD, upgrade);
    const std::string before = Store().GetString(LevelResume::KEY);
    Drag(CHAIN);
    int unsettledFrames = 0;
    bool openWhileAnimating = false;
    // The frame limit keeps a loop that never settles from hanging the test. The store is compared
    // before each step, so the frame in which the level settles, and may save, is not held against
    // it.
    while (!Loop().IsSettled() && unsettledFrames < 600) {
        EXPECT_EQ(Store().GetString(LevelResume::KEY), before) << "saved mid-move, frame " << unsettledFrames;
        openWhileAnimating = openWhileAnimating || Loop().AllowInput();
        ++unsettledFrames;
        _runner->Step();
    }
    // Without at least one unsettled frame the comparisons in the loop would have proved nothing.
    EXPECT_GT(unsettledFrames, 0);
    EXPECT_TRUE(openWhileAnimating);
    std::string why;
    const std::optional<LevelRecord> saved = LevelRecord::FromText(Store().GetString(LevelResume::KEY), why);
    ASSERT_TRUE(saved.has_value()) << why;
    EXPECT_EQ(saved->Moves, 1);
    EXPECT_EQ(saved->Cells[2], 3) << "the upgraded block is saved with its new number";
}

TEST_F(ResumeFlowTest, TheResumedLevelRefillsAsTheUninterruptedOneWould) {
    // The same move played on, once straight through and once across a restart: the same refill.
    ReturningPlayer(LEVEL, PLAYS);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    PlayOneMove();
    SetBoard(BOARD, STACKS);
    Loop().MoveEnded();
    Drag(CHAIN);
    ASSERT_TRUE(RunUntil([this] { return Loop().MovesPlayed() == 2; }, 2.0));
    ASSERT_TRUE(RunUntilSettled());
    const BoardView straight = Board();
    Close();

    // Drops the first run's record, so the second pass starts from a fresh level like the first.
    ForgetStore();
    ReturningPlayer(LEVEL, PLAYS);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    PlayOneMove();
    SetBoard(BOARD, STACKS);
    Loop().MoveEnded();
    Close();
    // The same store is used again, so the record is found. Open has reseeded the random service
    // to its start, so the refill can match the straight run only if the position of the random
    // streams comes back with the record.
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_TRUE(Loop().WasResumed());
    Drag(CHAIN);
    ASSERT_TRUE(RunUntil([this] { return Loop().MovesPlayed() == 2; }, 2.0));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Board(), straight);
}

// --- the main menu, a restart and the outcomes -----------------------------------------------------------

TEST_F(ResumeFlowTest, PlayFromTheMainMenuContinuesTheLevelAndRetryStartsItFresh) {
    ReturningPlayer(LEVEL, PLAYS);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    const BoardView fresh = Board();
    PlayOneMove();
    const BoardView played = Board();
    // If both boards were equal, the check after the resume could not tell a continued level from
    // a fresh one.
    ASSERT_NE(played, fresh);

    App().Game().Abandon();
    ASSERT_TRUE(RunUntil([this] { return StateName() == "MainMenuState"; }, 5.0));
    EXPECT_TRUE(App().Assets().Resume.HasRecord());
    App().MainMenu().Play();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_TRUE(Loop().WasResumed());
    EXPECT_EQ(Board(), played);
    EXPECT_EQ(Record().Score, 30);

    // The old loop outlives the call to Restart. Without waiting for it to go, RunUntilPlayable
    // could be satisfied by the loop that is on its way out.
    const engine::WeakRef<GameLoop> resumed(&Loop());
    App().Game().Restart();
    EXPECT_FALSE(App().Assets().Resume.HasRecord());
    ASSERT_TRUE(RunUntil([&resumed] { return resumed.Get() == nullptr; }, 5.0));
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_FALSE(Loop().WasResumed());
    EXPECT_EQ(Record().Score, 0);
    EXPECT_EQ(Loop().MovesPlayed(), 0);
}

TEST_F(ResumeFlowTest, ALossForgetsTheLevel) {
    ReturningPlayer(LEVEL, PLAYS);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    PlayOneMove();
    ASSERT_TRUE(App().Assets().Resume.HasRecord());
    // No revive on a score below its threshold: the level is lost at once.
    App().Game().Fail();
    // No frame runs between Fail and these checks, so the record has to be gone by the time the
    // call returns.
    EXPECT_FALSE(App().Assets().Resume.HasRecord());
    EXPECT_EQ(Store().GetString(LevelResume::KEY), "");
}

TEST_F(ResumeFlowTest, ClosedInTheTutorialsSecondStepTheNextStartContinuesThatStep) {
    engine::test::TempDir dir;
    UseStoreFile(dir.File("prefs.db"));
    // The player is not set up as a returning one, so the game opens in the tutorial's first step.
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_EQ(GameplayTutorial::Index(), GameplayTutorial::STEP_ONE);
    // Step one done, as its merge ends it: the game state sets step two up.
    const engine::WeakRef<GameLoop> stepOne(&Loop());
    GameplayTutorial::Merged();
    App().Game().TutorialStep();
    ASSERT_TRUE(RunUntil([&stepOne] { return stepOne.Get() == nullptr; }, 5.0));
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_EQ(GameplayTutorial::Index(), GameplayTutorial::STEP_TWO);
    Close();
    ForgetStore();

    const TaggedLines log("[Resume]");
    UseStoreFile(dir.File("prefs.db"));
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(GameplayTutorial::Index(), GameplayTutorial::STEP_TWO);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"[INFO][Resume] Resumed the tutorial at step 2 (level 1, move 0)"});
}

// --- a damaged record -----------------------------------------------------------------------------------

struct DamageCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* Name;
    std::function<std::string(const std::string& record)> Damage;
    // A piece of text the warning must contain, which shows that the record was refused for the
    // intended cause.
    const char* Reason;
};

// GoogleTest finds this by its name and prints the case by its label instead of as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.Name;
}

// Edits the level part and then computes the checksum anew, so the damage gets past the checksum
// and has to be caught by the check for that field. The edit is captured by value because the
// returned function outlives this call.
std::function<std::string(const std::string&)> Resealed(std::function<void(nlohmann::json&)> edit) {
    return [edit](const std::string& original) {
        nlohmann::json record = nlohmann::json::parse(original);
        edit(record["level"]);
        record["checksum"] = LevelRecord::ChecksumOf(record["level"].dump());
        return record.dump();
    };
}

class DamagedRecordFlowTest : public ResumeFlowTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedRecordFlowTest, StartsTheLevelFreshAndSaysSoInOneLine) {
    // The board a level starts with when nothing was saved, and a record of a move played on it.
    ReturningPlayer(LEVEL, PLAYS);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    const BoardView fresh = Board();
    PlayOneMove();
    const std::string record = Store().GetString(LevelResume::KEY);
    ASSERT_FALSE(record.empty());
    Close();

    ForgetStore();
    ReturningPlayer(LEVEL, PLAYS);
    // The store is new and holds the player's values plus the damaged text, nothing else from the
    // first run.
    Store().SetString(LevelResume::KEY, GetParam().Damage(record));
    const TaggedLines log("[Resume]");
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_FALSE(Loop().WasResumed());
    EXPECT_EQ(Board(), fresh);
    EXPECT_EQ(Record().Score, 0);
    const std::vector<std::string>& lines = log.Lines();
    // Exactly one line: the refusal is reported once, and no line about a resume follows it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[WARN][Resume] The saved level under \"LevelInProgress\" is not used"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(GetParam().Reason), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("level 2 starts fresh"), std::string::npos) << lines[0];
    // The fresh level is what is kept from now on.
    std::string why;
    const std::optional<LevelRecord> kept = LevelRecord::FromText(Store().GetString(LevelResume::KEY), why);
    ASSERT_TRUE(kept.has_value()) << why;
    EXPECT_EQ(kept->Moves, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordFlowTest,
    ::testing::Values(
        DamageCase{"CutShort", [](const std::string& r) { return r.substr(0, r.size() - 9); },
                   "not a JSON object"},
        DamageCase{"BitFlipped",
                   [](const std::string& r) {
                       std::string damaged = r;
                       // The key with its quotes and colon is 8 characters long, so this
                       // overwrites the 3 of 30 and makes it 90. The text is still valid JSON,
                       // which leaves the checksum to notice.
                       damaged[damaged.find("\"score\":30") + 8] = '9';
                       return damaged;
                   },
                   "checksum"},
        DamageCase{"OtherBuild", Resealed([](nlohmann::json& p) { p["game"] = "0.0.1"; }), "version 0.0.1"},
        DamageCase{"OtherLevel", Resealed([](nlohmann::json& p) { p["level"] = 5; }), "of level 5"},
        DamageCase{"SmallerBoard", Resealed([](nlohmann::json& p) {
                       p["rows"] = 3;
                       p["cells"].erase(p["cells"].begin());
                   }),
                   "3x5"},
        DamageCase{"NumberOutsideTheBand", Resealed([](nlohmann::json& p) { p["cells"][7] = 60; }),
                   "cell 7 holds 60"},
        DamageCase{"BoosterCountNegative", Resealed([](nlohmann::json& p) { p["hammers"] = -4; }),
                   "hammers is out of range"}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.Name); });

// --- killed while saving --------------------------------------------------------------------------------

constexpr int KILL_ROUNDS = 5;
constexpr int MAX_ACKS_PER_ROUND = 40;
// This limit and the next end a writer whose parent is gone. In a normal round the kill comes
// first; a writer that ran into a limit would exit by itself and fail the test.
constexpr int WRITER_SAVE_LIMIT = 100000;
constexpr auto WRITER_TIME_LIMIT = std::chrono::seconds(30);

// Save n of the writer: every part of the record follows from n, so a record made of two saves shows.
LevelRecord RecordNumber(int32_t n, const LevelSpawnResponse& level) {
    LevelRecord record;
    record.GameVersion = GameVersion();
    record.Level = LEVEL;
    record.Moves = n;
    record.Rows = Constants::Rows;
    record.Columns = Constants::Columns;
    for (int32_t c = 0; c < Constants::Rows * Constants::Columns; ++c) {
        // Runs of three equal numbers: the board always holds a merge.
        record.Cells.push_back(level.MinIndex + (n + c / 3) % 7);
        // Units stay between 1 and 4. For n = 4 and c = 5 this is 1 + 17 % 4 = 2, and the number
        // in that cell is MinIndex + (4 + 1) % 7, five above the lowest.
        record.Stacks.push_back(1 + (3 * n + c) % 4);
    }
    record.Score = 10 * n;
    record.CurrentNumber = level.MinIndex + Constants::SpawnVariation;
    record.TargetNumber = level.TargetNumber;
    record.MilestoneStartNumber = record.CurrentNumber + 1;
    record.RevivesRemaining = GameStateInfo::REVIVES_ALLOWED_MAX;
    record.GraceMoves = n % 5;
    record.BoosterCounts = {n % 10, n % 7, n % 3};
    record.SpawningStream = {static_cast<uint64_t>(n) + 1, 2, 3, 4};
    record.StacksStream = {5, static_cast<uint64_t>(n) + 6, 7, 8};
    return record;
}

LevelSpawnResponse LevelTwo() {
    LevelSpawnRequest request;
    request.LevelNumber = LEVEL;
    return LevelSpawnResponse::FromRequest(request);
}

// The child: saves record after record through the game's own path (the booster counts change in the
// same transaction) and reports each finished save on `ackFd` until it is killed.
[[noreturn]] void RunWriter(const std::string& path, int ackFd) {
    // Opened after the fork, because an SQLite connection must not be carried from a parent into
    // its child.
    engine::Prefs prefs(std::make_unique<engine::SqlitePrefsStore>(path));
    Database database(&prefs);
    LevelResume resume(&database);
    Int propellers("PropellerCount");
    Int hammers("HammerCount");
    Int swaps("SwapCount");
    const LevelSpawnResponse level = LevelTwo();
    std::string why;
    const std::optional<LevelRecord> last = LevelRecord::FromText(prefs.GetString(LevelResume::KEY), why);
    // Counts on from the stored record, so numbers keep rising over the rounds; the first writer
    // finds none and begins with save 1.
    int32_t n = last ? last->Moves : 0;
    const auto deadline = std::chrono::steady_clock::now() + WRITER_TIME_LIMIT;
    for (int i = 0; i < WRITER_SAVE_LIMIT && std::chrono::steady_clock::now() < deadline; ++i) {
        const LevelRecord record = RecordNumber(++n, level);
        prefs.SetInt("PropellerCount", record.BoosterCounts.Propeller);
        if (!resume.Save(record)) {
            // _exit skips the exit handlers and static destructors that the child copied from the
            // test process.
            _exit(2);
        }
        // Sent only after Save has returned, so every number the parent reads stands for a
        // finished save.
        if (write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            _exit(3);
        }
    }
    _exit(0);
}

// A read may deliver fewer bytes than asked, so it repeats until the number is whole. It returns
// false at the end of the pipe or on an error, and the value may then be partly overwritten and
// must not be used.
bool ReadAck(int fd, int32_t& value) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        const ssize_t count = read(fd, bytes + got, sizeof value - got);
        if (count <= 0) {
            return false;
        }
        got += static_cast<size_t>(count);
    }
    return true;
}

TEST_F(ResumeFlowTest, KilledWhileSavingTheNextStartHasTheOldOrTheNewBoardNeverAMix) {
    engine::test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        // Confined to this block so that the file is closed again before the first fork.
        engine::Prefs prefs(std::make_unique<engine::SqlitePrefsStore>(path));
        prefs.SetInt("IntroTutorialShown", 1);
        prefs.SetInt("GameLevel", LEVEL);
        ASSERT_TRUE(prefs.Save());
    }
    const LevelSpawnResponse level = LevelTwo();
    std::mt19937 random(20261225);
    int32_t lastAck = 0;
    for (int round = 0; round < KILL_ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path, fds[1]);
        }
        // While the parent held a write end too, reading would never reach the end of the pipe
        // after the child's death.
        close(fds[1]);
        // Between 1 and 40 saves. The seed is fixed, so the counts repeat, but the point within a
        // save at which the kill strikes does not.
        const int wanted = 1 + static_cast<int>(random() % MAX_ACKS_PER_ROUND);
        int32_t value = 0;
        int acks = 0;
        while (acks < wanted && ReadAck(fds[0], value)) {
            lastAck = value;
            ++acks;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child may have finished more saves before the kill arrived. If 5 were wanted and 8
        // were reported, 6 to 8 are read here; otherwise the upper bound below would be too low.
        while (ReadAck(fds[0], value)) {
            lastAck = value;
        }
        close(fds[0]);
        // Also catches a writer that stopped by itself, for instance with code 2 after a failed
        // save.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const engine::Prefs prefs(std::make_unique<engine::SqlitePrefsStore>(path));
        std::string why;
        const std::optional<LevelRecord> stored =
            LevelRecord::FromText(prefs.GetString(LevelResume::KEY), why);
        ASSERT_TRUE(stored.has_value()) << why;
        EXPECT_EQ(stored->CheckFits(level, GameVersion(), Constants::Rows, Constants::Columns, 999), "");
        // The save in flight may or may not have landed; whichever is there is whole.
        EXPECT_GE(stored->Moves, lastAck);
        // One more than reported is possible when the kill falls between the finished save and its
        // report.
        EXPECT_LE(stored->Moves, lastAck + 1);
        EXPECT_EQ(*stored, RecordNumber(stored->Moves, level));
        EXPECT_EQ(prefs.GetInt("PropellerCount"), stored->BoosterCounts.Propeller);
        // The next writer counts on from the stored number, which may be one past the last report.
        // After the last round this value tells which record the game must continue.
        lastAck = stored->Moves;
    }

    // The game then continues exactly the board that was kept.
    UseStoreFile(path);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_TRUE(Loop().WasResumed());
    const LevelRecord kept = RecordNumber(lastAck, level);
    EXPECT_EQ(Board(), (BoardView{kept.Cells, kept.Stacks}));
    EXPECT_EQ(Record().Score, kept.Score);
    EXPECT_EQ(Loop().MovesPlayed(), lastAck);
}

} // namespace
} // namespace tenfold
