// The whole game started on a data folder whose store is damaged, in trouble or holds bad values, with
// real files: does it start, what is logged, what is kept, and what the player sees (the level in play,
// the tutorial for a new player, the line that says progress is not being saved).
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/RandomService.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/prefs/StoreTroubleSupport.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/app/GameApplication.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/ui/GameHud.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/SaveStatusBanner.h"
#include "support/LevelCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tenfold {
namespace {

using engine::test::FaultyDisk;
using Entries = std::map<std::string, engine::PrefsValue>;

// Differs from 1, the level expected once a store is lost or its level is unusable, and from
// 1000000, the top of the range, so the level in play tells which of them happened.
constexpr int32_t STORED_LEVEL = 7;
// Clears ivalue as well, so the 7 is left only as text and cannot be picked up as an integer.
constexpr const char* LEVEL_AS_TEXT_SQL =
    "UPDATE prefs SET kind = 3, ivalue = NULL, svalue = '7' WHERE key = 'GameLevel'";

// IntroTutorialShown keeps the tutorial away even at level 1, as the LevelAsText case expects. The
// 12 plays are the base for the 14 checked in FreedDiskRecoversWithoutARestart.
Entries ReturningPlayer(int32_t level) {
    return {{"IntroTutorialShown", int32_t{1}}, {"GameLevel", level}, {"LifetimePlays", int32_t{12}}};
}

// Where a case starts from, and what it must leave behind.
struct Folder {
    std::filesystem::path Path;
    std::string Store;
    // Shared with the trouble that DiskOf hands it to, so a test can set or clear the fault while
    // the game runs.
    std::shared_ptr<FaultyDisk> Disk;
    // The store's bytes before the game started.
    std::string Before;
    // Held here because the trouble must outlast Make, through the run and the Kept check. Null
    // for cases that only write a file.
    std::unique_ptr<engine::test::StoreTrouble> Trouble;
};

// One row of FLOW_CASES. Make runs before the game opens, the expectations are checked once the
// level is playable, and Kept runs after the game has closed.
struct FlowCase {
    const char* Name;
    // Fills the folder; false with the reason when the case cannot be made here.
    std::function<bool(Folder&, std::string& why)> Make;
    // The level in play once the game is up; 1 with Tutorial for a new player.
    int32_t Level;
    // Not implied by level 1: a store moved aside gives level 1 with the tutorial, a level stored
    // as text gives level 1 without it.
    bool Tutorial;
    // A line of the log must hold this; empty for a run without warnings or errors.
    const char* Logged;
    // The reason on screen ("Progress is not being saved: <reason> (<file>)"); empty for no line.
    const char* Shown;
    // What must be on disk after the game has closed.
    std::function<void(const Folder&)> Kept;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const FlowCase& c, std::ostream* out) {
    *out << c.Name;
}

// Before is read back from the file after the write, since the checks compare the file's bytes,
// not its entries. The result is true in every case, so a table row can return it as its Make
// result.
bool Healthy(Folder& folder, const Entries& entries) {
    engine::test::WriteStore(folder.Store, entries);
    folder.Before = engine::test::ReadBytes(folder.Store);
    return true;
}

// Takes a factory and not a finished trouble: std::function needs a copyable target, which a
// captured unique_ptr is not, and each run gets its own trouble. The good store is written and its
// bytes noted first, so Before is the state from before the trouble.
std::function<bool(Folder&, std::string&)>
WithTrouble(std::function<std::unique_ptr<engine::test::StoreTrouble>(Folder&)> make) {
    return [make](Folder& folder, std::string& why) {
        Healthy(folder, ReturningPlayer(STORED_LEVEL));
        // Stored before its Make is called, so TearDown also releases a trouble whose Make
        // returned false.
        folder.Trouble = make(folder);
        return folder.Trouble->Make(folder.Path, folder.Store, why);
    };
}

// Writes the bytes straight to the store's path without creating a database first. They are
// captured by value because the returned function outlives this call.
std::function<bool(Folder&, std::string&)> Damaged(std::string bytes) {
    return [bytes](Folder& folder, std::string&) {
        engine::test::WriteBytes(folder.Store, bytes);
        folder.Before = bytes;
        return true;
    };
}

// Changes a good store through SQL. An empty why means success; an error text makes the case skip
// with that reason. The pointer is kept, not the text, so sql must outlive the table, as string
// literals do.
std::function<bool(Folder&, std::string&)> Stored(const char* sql) {
    return [sql](Folder& folder, std::string& why) {
        Healthy(folder, ReturningPlayer(STORED_LEVEL));
        why = engine::test::RunForeignSql(folder.Store, sql);
        // Read again because the SQL has made the bytes noted by Healthy out of date.
        folder.Before = engine::test::ReadBytes(folder.Store);
        return why.empty();
    };
}

// Compares byte for byte, so a rewrite with equal values fails too. EXPECT_TRUE on the comparison
// keeps the binary contents out of the failure message.
void Untouched(const Folder& folder) {
    EXPECT_TRUE(engine::test::ReadBytes(folder.Store) == folder.Before) << "the store file was changed";
}

// The damaged bytes sit next to the fresh store under a `.damaged-` name.
void MovedAside(const Folder& folder) {
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path)) {
        const std::string name = entry.path().filename().string();
        // SQLite's -wal and -shm companions can carry the same prefix but do not hold the store's
        // own bytes, so they are passed over.
        if (name.starts_with("prefs.db.damaged-") && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found = engine::test::ReadBytes(entry.path().string()) == folder.Before;
        }
    }
    EXPECT_TRUE(found) << "no copy of the damaged bytes next to the store";
}

// Queries the file directly, past the game's own reading, so a clamped value in memory cannot hide
// a changed one on disk.
void StillStored(const Folder& folder, const char* sql, const char* expected) {
    EXPECT_EQ(engine::test::QueryText(folder.Store, sql), expected);
}

std::shared_ptr<FaultyDisk> DiskOf(Folder& folder) {
    return folder.Disk;
}

// Three kinds of case. Bytes that are no database are moved aside and the player starts as new.
// Trouble around a good file still gives level 7, with the reason on screen and the file
// unchanged. Bad values inside a good store are replaced for play and logged, with no line on
// screen and the stored value kept.
const FlowCase FLOW_CASES[] = {
    {"HealthyStore", [](Folder& f, std::string&) { return Healthy(f, ReturningPlayer(STORED_LEVEL)); },
     STORED_LEVEL, false, "", "",
     [](const Folder& f) { StillStored(f, "SELECT ivalue FROM prefs WHERE key = 'GameLevel'", "7"); }},
    {"NotADatabase", Damaged("GameLevel=7\n"), 1, true, "moved aside to", "", MovedAside},
    {"RandomBytes", Damaged(std::string(8192, '\x5a')), 1, true, "moved aside to", "", MovedAside},
    {"DirectoryInPlaceOfLog",
     WithTrouble([](Folder&) { return std::make_unique<engine::test::LogPathTaken>(); }), STORED_LEVEL, false,
     "the file is kept as it is", "the save file cannot be opened", Untouched},
    {"LockedByAnotherProgram",
     WithTrouble([](Folder&) { return std::make_unique<engine::test::LockedByAnotherProgram>(); }),
     STORED_LEVEL, false, "another program is using it", "another program is using it", Untouched},
    {"ReadOnlyFolder",
     WithTrouble([](Folder&) { return std::make_unique<engine::test::ReadOnlyPath>(true); }), STORED_LEVEL,
     false, "the data folder is read-only", "the data folder is read-only", Untouched},
    {"ReadOnlyFile", WithTrouble([](Folder&) { return std::make_unique<engine::test::ReadOnlyPath>(false); }),
     STORED_LEVEL, false, "the save file may not be written", "the save file may not be written", Untouched},
    {"FullDisk", WithTrouble([](Folder& f) {
         // Uses the folder's own disk object, so the fault is set on the one the fixture created.
         return std::make_unique<engine::test::FaultyDiskTrouble>(DiskOf(f), FaultyDisk::Fault::Full);
     }),
     STORED_LEVEL, false, "errno 28", "the disk is full", Untouched},
    {"LevelAtIntMax", Stored("UPDATE prefs SET ivalue = 2147483647 WHERE key = 'GameLevel'"), 1'000'000,
     false, "Stored GameLevel was 2147483647, outside 1..1000000; using 1000000", "",
     [](const Folder& f) {
         StillStored(f, "SELECT ivalue FROM prefs WHERE key = 'GameLevel'", "2147483647");
     }},
    {"LevelAsText", Stored(LEVEL_AS_TEXT_SQL), 1, false,
     "Stored GameLevel holds the text '7', not an integer", "",
     [](const Folder& f) { StillStored(f, "SELECT svalue FROM prefs WHERE key = 'GameLevel'", "7"); }},
    {"LevelBeyond32Bits", Stored("UPDATE prefs SET ivalue = 1099511627776 WHERE key = 'GameLevel'"),
     1'000'000, false, "'GameLevel' in ", "",
     [](const Folder& f) {
         // 1099511627776 is 2 to the power 40, whose low 32 bits are all zero. Cutting it to 32
         // bits would give 0, so level 1000000 shows it was limited from above.
         StillStored(f, "SELECT ivalue FROM prefs WHERE key = 'GameLevel'", "1099511627776");
     }},
};

// Serves TEST_P and TEST_F alike. GetParam may be called only in the TEST_P, as the others have no
// parameter set.
class StoreTroubleFlowTest : public ::testing::TestWithParam<FlowCase> {
protected:
    void SetUp() override {
        _folder.Path = _dir.Path() / "data";
        std::filesystem::create_directories(_folder.Path);
        _folder.Store = (_folder.Path / "prefs.db").string();
        _folder.Disk = std::make_shared<FaultyDisk>();
        // Set before Open, so warnings from opening the store are caught. Info lines are dropped,
        // which lets an empty _logged mean a run without trouble. The sink captures this and must
        // be replaced before the fixture goes.
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) {
                _logged.emplace_back(line);
            }
        });
    }
    // Runs after a skip or a failed ASSERT as well. The game closes while the sink still listens,
    // then the state shared between tests is reset. The trouble is lifted last, so the closing
    // save still meets it.
    void TearDown() override {
        Close();
        engine::Log::SetSink(std::move(_previous));
        GameplayTutorial::SetIndex(0);
        engine::Resources::Clear();
        _folder.Trouble.reset();
    }

    void Open() {
        _prefs = std::make_unique<engine::Prefs>(std::make_unique<engine::SqlitePrefsStore>(_folder.Store));
        _context = std::make_unique<GameContext>();
        _world = std::make_unique<engine::World>();
        _runner = std::make_unique<engine::HeadlessRunner>(*_world);
        _app = std::make_unique<GameApplication>(*_world, *_prefs, _random);
    }
    // Takes things down in the order their users allow: the application before the world and prefs
    // it refers to, the context last. The save comes after the application is gone and before the
    // store closes. Prefs may be null, since TearDown calls this again after a test's own Close,
    // or after a skip.
    void Close() {
        _app.reset();
        _runner.reset();
        _world.reset();
        if (_prefs) {
            _prefs->Save();
        }
        _prefs.reset();
        _context.reset();
    }

    bool RunUntilPlayable() {
        return _runner->RunUntil(
                   [this] {
                       // Fetched anew at each check, because there is no loop until the game has
                       // made one.
                       const GameLoop* loop = _app->Game().CurrentGameLoop();
                       return loop != nullptr && loop->IsStarted() && loop->AllowInput();
                   },
                   15.0) &&
               harness::ContinuePastLevelCard(*_world, *_runner);
    }
    std::string ShownLine() const {
        const SaveStatusBanner* banner = _world->Root().GetComponentInChildren<SaveStatusBanner>();
        // A missing banner gives its own text, so it cannot pass for a banner with nothing to say.
        return banner != nullptr ? banner->ShownLine() : "(no banner)";
    }
    // Looks for a part of a line. An empty text would match any line, so the caller handles empty
    // expectations apart.
    bool Logged(const std::string& text) const {
        return std::any_of(_logged.begin(), _logged.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // Declared first and so destroyed last, after everything that may hold files in the folder.
    engine::test::TempDir _dir;
    Folder _folder;
    std::vector<std::string> _logged;
    // A fixed seed keeps the runs repeatable.
    engine::RandomService _random{7};
    std::unique_ptr<engine::Prefs> _prefs;
    std::unique_ptr<GameContext> _context;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::HeadlessRunner> _runner;
    std::unique_ptr<GameApplication> _app;

private:
    engine::Log::Sink _previous;
};

TEST_P(StoreTroubleFlowTest, GameStartsKeepsWhatWasStoredAndSaysWhatIsWrong) {
    const FlowCase& c = GetParam();
    std::string why;
    if (!c.Make(_folder, why)) {
        GTEST_SKIP() << why;
    }
    Open();
    ASSERT_TRUE(RunUntilPlayable()) << "the game did not start";
    EXPECT_EQ(_app->Game().CurrentGameLoop()->LevelResponse().LevelSpawnRequest.LevelNumber, c.Level);
    EXPECT_EQ(GameplayTutorial::IsActive(), c.Tutorial);
    if (*c.Logged == '\0') {
        // The message is evaluated only when the check fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(_logged.empty()) << _logged.front();
    } else {
        EXPECT_TRUE(Logged(c.Logged)) << "nothing logged with: " << c.Logged;
    }
    // Built with the banner's own LineFor, so this checks the reason and file; the exact wording
    // is spelled out in FreedDiskRecoversWithoutARestart.
    const std::string expectedLine =
        *c.Shown == '\0' ? "" : SaveStatusBanner::LineFor(c.Shown, _folder.Store);
    EXPECT_EQ(ShownLine(), expectedLine);
    // Kept must see the file as the exit save leaves it, so the game closes first.
    Close();
    c.Kept(_folder);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTroubleFlowTest, ::testing::ValuesIn(FLOW_CASES),
                         [](const ::testing::TestParamInfo<FlowCase>& param) { return param.param.Name; });

// A full disk while playing: the line comes with the first save that fails and goes with the first
// one that gets through once space is freed, without a restart; the exit save then holds everything.
TEST_F(StoreTroubleFlowTest, FreedDiskRecoversWithoutARestart) {
    Healthy(_folder, ReturningPlayer(STORED_LEVEL));
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(ShownLine(), "");

    _folder.Disk->Set(FaultyDisk::Fault::Full);
    _app->Assets().LifetimePlays.ApplyChange(1);
    _runner->Step();
    EXPECT_EQ(ShownLine(), "Progress is not being saved: the disk is full (…/data/prefs.db)");

    _folder.Disk->Set(FaultyDisk::Fault::None);
    // Changes another value than the failed save did. The plays count is not touched again, yet it
    // must still reach the disk.
    _app->Assets().LifetimePiecePlaced.ApplyChange(1);
    _runner->Step();
    EXPECT_EQ(ShownLine(), "");
    Close();
    // 12 stored, 1 added above while the disk was full, and 1 that the game counts itself make 14.
    EXPECT_EQ(engine::test::QueryText(_folder.Store, "SELECT ivalue FROM prefs WHERE key = 'LifetimePlays'"),
              "14");
}

// The first win replaces a level stored as text; the text is kept in the side table first.
TEST_F(StoreTroubleFlowTest, WrongKindLevelIsKeptAsideWhenAWinReplacesIt) {
    std::string why;
    ASSERT_TRUE(Stored(LEVEL_AS_TEXT_SQL)(_folder, why)) << why;
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    // The text level counts as 1 in play, so a win gives 2 and not 8.
    _app->Assets().GameLevel.ApplyChange(1);
    Close();
    EXPECT_EQ(engine::test::QueryText(_folder.Store, "SELECT ivalue FROM prefs WHERE key = 'GameLevel'"),
              "2");
    EXPECT_EQ(engine::test::QueryText(_folder.Store, "SELECT key || ' ' || svalue FROM prefs_rejected"),
              "GameLevel 7");
}

// A stored booster count far beyond its badge comes in at the cap, and a reward stops there too.
TEST_F(StoreTroubleFlowTest, BoosterBadgeShowsTheCappedCount) {
    Entries entries = ReturningPlayer(STORED_LEVEL);
    // The largest int32, so it fits the type and is stopped by the 0..999 range alone.
    entries["PropellerCount"] = int32_t{2147483647};
    Healthy(_folder, entries);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    GameHud* hud = _app->Game().CurrentGameHud();
    ASSERT_NE(hud, nullptr);
    // Found by type, so the order of the buttons does not matter.
    const auto propeller =
        std::find_if(hud->ButtonsList.begin(), hud->ButtonsList.end(),
                     [](PowerUpButton* b) { return b->GetPowerUpType() == PowerUpType::Propeller; });
    ASSERT_NE(propeller, hud->ButtonsList.end());
    (*propeller)->UpdateUI();
    EXPECT_EQ((*propeller)->NotificationText->Text, "999");
    EXPECT_TRUE(Logged("Stored PropellerCount was 2147483647, outside 0..999; using 999"));
}

} // namespace
} // namespace tenfold
