/*
 * Checks the saved state of a running level in two stages. Reading the text first rejects damage:
 * broken JSON, another format, a wrong checksum, or fields of the wrong type or range. A record
 * that reads well is then compared with the level about to start, its board size, the build
 * version and the booster cap. Both stages start from one valid record, change a single aspect of
 * it and look for a fragment of the reason given, so a rejection for some other cause fails the
 * test.
 */
#include "game/gameplay/resume/LevelRecord.h"

#include "game/gameplay/LevelSpawnResponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace tenfold {
namespace {

constexpr const char* VERSION = "1.2.3";
constexpr int32_t ROWS = 4;
constexpr int32_t COLUMNS = 5;
constexpr int32_t MAX_BOOSTERS = 999;

// Level 2: numbers from index 2, target rank 10, highest rank 5 at the start, milestones from 6.
LevelSpawnResponse LevelTwo() {
    // The level's values come from the production response and are not copied here, so a change to
    // level 2's numbers can make the valid record stop fitting.
    LevelSpawnRequest request;
    request.LevelNumber = 2;
    return LevelSpawnResponse::FromRequest(request);
}

LevelRecord ValidRecord() {
    LevelRecord record;
    record.GameVersion = VERSION;
    record.Level = 2;
    record.Moves = 12;
    record.Rows = ROWS;
    record.Columns = COLUMNS;
    for (int32_t i = 0; i < ROWS * COLUMNS; ++i) {
        // Cycles through the numbers 2 to 8, all of them allowed on this level, and through stacks
        // of 1 to 3. Cell 4, for example, gets number 6 and stack 2.
        record.Cells.push_back(2 + i % 7);
        record.Stacks.push_back(1 + i % 3);
    }
    // Cell 19 is the last of the 20 and the board's one gap. Its stack has to be 0 as well, since
    // an empty cell with a stack is refused.
    record.Cells[19] = LevelRecord::EMPTY_CELL;
    record.Stacks[19] = 0;
    record.Score = 340;
    // Must stay between the level's starting rank of 5 and the target of 10, which itself is
    // excluded: 4 and 10 are both refused below.
    record.CurrentNumber = 8;
    record.TargetNumber = 10;
    record.MilestoneStartNumber = 6;
    record.RevivesRemaining = 999;
    record.CurrentLinesCleared = 34;
    record.HasSetNewHighScore = true;
    record.GiveRevivePieces = true;
    record.GraceMoves = 3;
    record.BoosterCounts = {2, 0, 7};
    // Words with the top bit set check that all 64 bits survive the text. A signed integer or a
    // double on the way would lose or change them.
    record.SpawningStream = {1, 0xFFFFFFFFFFFFFFFFULL, 3, 4};
    record.StacksStream = {5, 6, 7, 0x8000000000000000ULL};
    return record;
}

TEST(LevelRecordTest, ATextReadsBackAsTheSameRecordAndFitsItsLevel) {
    const LevelRecord record = ValidRecord();
    std::string why;
    // The text is read into a second record and compared as a whole, so a field lost in writing or
    // reading shows up as a difference if equality covers it.
    const std::optional<LevelRecord> read = LevelRecord::FromText(record.ToText(), why);
    ASSERT_TRUE(read.has_value()) << why;
    EXPECT_EQ(*read, record);
    EXPECT_EQ(read->CheckFits(LevelTwo(), VERSION, ROWS, COLUMNS, MAX_BOOSTERS), "");
}

// A text changed on the way: by hand, by a cut, or by another build. Payload edits are re-sealed with a
// valid checksum, so the checks behind the checksum are what stops them.
struct TextCase {
    // Becomes the end of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* Name;
    std::function<std::string(const std::string& text)> Damage;
    // A fragment of the expected message, not the whole text. It also pins which check answers
    // when a damage could trip several.
    const char* Reason;
};

// Found by GoogleTest through the parameter's type; without it a failure would print the struct's
// raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.Name;
}

// Returns a damage function that owns its copy of the edit, so it can be kept in the parameter
// list and run later.
std::function<std::string(const std::string&)> Resealed(std::function<void(nlohmann::json&)> edit) {
    return [edit](const std::string& text) {
        nlohmann::json record = nlohmann::json::parse(text);
        edit(record["level"]);
        // The checksum covers the compact dump of the "level" object alone. It has to be taken
        // after the edit, or each of these cases would stop at the checksum and never reach its
        // own check.
        record["checksum"] = LevelRecord::ChecksumOf(record["level"].dump());
        return record.dump();
    };
}

class LevelRecordTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LevelRecordTextTest, IsRejectedWithItsReason) {
    const std::string text = GetParam().Damage(ValidRecord().ToText());
    std::string why;
    EXPECT_FALSE(LevelRecord::FromText(text, why).has_value());
    EXPECT_NE(why.find(GetParam().Reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, LevelRecordTextTest,
    ::testing::Values(
        TextCase{"Empty", [](const std::string&) { return std::string(); }, "not a JSON object"},
        TextCase{"CutInHalf",
                 [](const std::string& original) { return original.substr(0, original.size() / 2); },
                 "not a JSON object"},
        TextCase{"AList", [](const std::string&) { return std::string("[1,2]"); }, "not a JSON object"},
        TextCase{"OtherFormatVersion",
                 [](const std::string& original) {
                     nlohmann::json record = nlohmann::json::parse(original);
                     // Lies outside the "level" object, so the checksum still matches and the
                     // format check has to refuse the text.
                     record["version"] = LevelRecord::FORMAT_VERSION + 1;
                     return record.dump();
                 },
                 "format"},
        TextCase{"ScoreEditedByHand",
                 [](const std::string& original) {
                     std::string edited = original;
                     // Works on the raw text, so it needs the score of 340 from the valid record
                     // and a dump without spaces. The search string is 11 characters long; if it
                     // were absent, replace would throw and the test would fail.
                     edited.replace(edited.find("\"score\":340"), 11, "\"score\":999");
                     return edited;
                 },
                 "checksum"},
        TextCase{"ChecksumRemoved",
                 [](const std::string& original) {
                     nlohmann::json record = nlohmann::json::parse(original);
                     record.erase("checksum");
                     return record.dump();
                 },
                 "checksum"},
        TextCase{"FieldMissing", Resealed([](nlohmann::json& p) { p.erase("graceMoves"); }),
                 "graceMoves is missing"},
        TextCase{"ScoreAsText", Resealed([](nlohmann::json& p) { p["score"] = "340"; }),
                 "score is not an integer"},
        TextCase{"NegativeScore", Resealed([](nlohmann::json& p) { p["score"] = -1; }),
                 "score is out of range"},
        TextCase{"ScoreBeyond32Bits", Resealed([](nlohmann::json& p) { p["score"] = 1LL << 40; }),
                 "score is out of range"},
        TextCase{"CellsNotAList", Resealed([](nlohmann::json& p) { p["cells"] = 3; }), "cells is not a list"},
        TextCase{"CellAFloat", Resealed([](nlohmann::json& p) { p["cells"][0] = 2.5; }), "cells holds"},
        TextCase{"TutorialStepThree", Resealed([](nlohmann::json& p) { p["tutorialStep"] = 3; }),
                 "tutorialStep is out of range"},
        TextCase{"StreamAllZero", Resealed([](nlohmann::json& p) {
                     p["spawningStream"] = {"0000000000000000", "0000000000000000", "0000000000000000",
                                            "0000000000000000"};
                 }),
                 "all-zero"},
        TextCase{"StreamNotHex",
                 Resealed([](nlohmann::json& p) { p["stacksStream"][2] = "zz00000000000000"; }),
                 "stacksStream is not a stream state"}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.Name); });

// A well-formed record that does not belong to the level about to start.
struct FitCase {
    const char* Name;
    // Changes one aspect of a record that otherwise fits, so the reason can come from that change
    // alone.
    std::function<void(LevelRecord&)> Change;
    const char* Reason;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.Name;
}

class LevelRecordFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LevelRecordFitTest, IsRefusedWithItsReason) {
    LevelRecord record = ValidRecord();
    GetParam().Change(record);
    // An empty string means the record fits; anything else is the reason for refusing it.
    const std::string why = record.CheckFits(LevelTwo(), VERSION, ROWS, COLUMNS, MAX_BOOSTERS);
    EXPECT_NE(why, "");
    EXPECT_NE(why.find(GetParam().Reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Misfits, LevelRecordFitTest,
    ::testing::Values(
        FitCase{"AnotherBuild", [](LevelRecord& r) { r.GameVersion = "1.2.2"; }, "version 1.2.2"},
        FitCase{"AnotherLevel", [](LevelRecord& r) { r.Level = 3; }, "level 3"},
        FitCase{"AnotherBoardSize",
                [](LevelRecord& r) {
                    // Both lists grow to 5 * 5 = 25 entries to agree with the new row count, which
                    // leaves the board size as the mismatch and not the list length.
                    r.Rows = 5;
                    r.Cells.resize(25, 2);
                    r.Stacks.resize(25, 1);
                },
                "5x5"},
        FitCase{"CellsShort",
                [](LevelRecord& r) {
                    // Both lists lose an entry, so they still match each other at 19 and it is the
                    // 20 cells of a 4x5 board they fall short of.
                    r.Cells.pop_back();
                    r.Stacks.pop_back();
                },
                "20 cells"},
        FitCase{"NumberBelowTheBand", [](LevelRecord& r) { r.Cells[4] = 1; }, "cell 4 holds 1"},
        FitCase{"NumberThatWinsTheLevel", [](LevelRecord& r) { r.Cells[4] = 9; }, "cell 4 holds 9"},
        FitCase{"HiddenBlockOutsideTheTutorial",
                [](LevelRecord& r) { r.Cells[0] = LevelRecord::HIDDEN_CELL; }, "cell 0 holds -2"},
        FitCase{"BlockWithoutStack", [](LevelRecord& r) { r.Stacks[3] = 0; }, "cell 3 has a stack of 0"},
        FitCase{"TowerOfStacks", [](LevelRecord& r) { r.Stacks[3] = LevelRecord::MAX_STACK + 1; }, "cell 3"},
        FitCase{"EmptyCellWithStack", [](LevelRecord& r) { r.Stacks[19] = 1; }, "cell 19 has a stack of 1"},
        FitCase{"HighestNumberAtTheTarget", [](LevelRecord& r) { r.CurrentNumber = 10; }, "highest number"},
        FitCase{"HighestNumberBelowTheStart", [](LevelRecord& r) { r.CurrentNumber = 4; }, "highest number"},
        FitCase{"AnotherTarget", [](LevelRecord& r) { r.TargetNumber = 14; }, "target"},
        FitCase{"BoostersAboveTheCap", [](LevelRecord& r) { r.BoosterCounts.Hammer = 1000; }, "above 999"}),
    [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.Name); });

} // namespace
} // namespace tenfold
