/*
 * Turns a level in play into one JSON text and back, and decides whether such a text may be used.
 * ToText puts the game fields in a payload object and wraps it in an envelope with format, version
 * and checksum. FromText goes the other way: envelope first, then checksum, then the fields
 * through a Reader that remembers its first failure. CheckFits then compares the parsed values
 * with the level about to be played, which the text alone cannot tell. Both report a refusal as a
 * phrase that completes a log message.
 */
#include "game/gameplay/resume/LevelRecord.h"

#include "game/board/GridIndexes.h"
#include "game/core/Constants.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/LevelSpawnResponse.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace tenfold {

namespace {

using Json = nlohmann::json;

// Upper bound for fields with no tighter limit of their own.
constexpr int32_t INT_TOP = std::numeric_limits<int32_t>::max();

// FNV-1a over the payload's canonical text: catches a record edited or cut by hand, or a flipped bit.
uint64_t Checksum(const std::string& text) {
    // An empty text returns this starting value unchanged. The multiplication below wraps modulo
    // 2^64, which unsigned arithmetic defines.
    uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : text) {
        // The cast matters where char is signed: byte 0xE9 would otherwise extend to
        // 0xFFFFFFFFFFFFFFE9 and give another checksum than on a platform with unsigned char.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

std::string Hex(uint64_t value) {
    // Sixteen digits and the terminating zero.
    char buffer[17];
    // Zero padding keeps the width fixed, so 255 becomes 00000000000000ff; ParseHex refuses
    // anything shorter.
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// Accepts exactly the form Hex writes, so each value has one spelling: upper case, a 0x prefix or
// a missing digit gives nullopt.
std::optional<uint64_t> ParseHex(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // Must come before std::stoull, which throws on text without digits and on overflow, and skips
    // leading blanks and signs. Sixteen hex digits fit 64 bits at most exactly.
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoull(text, nullptr, 16);
}

// Words keep their order, since Stream puts element i of the array back into word i.
Json StateToJson(const engine::RandomGenerator::State& state) {
    Json words = Json::array();
    for (const uint64_t word : state) {
        words.push_back(Hex(word));
    }
    return words;
}

// Reads the payload field by field; the first field that is missing or of another kind ends it.
class Reader {
public:
    // Keeps a reference, so the JSON object must outlive the reader.
    explicit Reader(const Json& object) : _object(object) {}

    const std::string& Why() const { return _why; }
    // An empty reason means success, so Fail must be given a text that is not empty.
    bool Ok() const { return _why.empty(); }

    // Writes `out` only when the value passes; on a failure it keeps what it held. Both bounds are
    // inclusive.
    void Int(const char* key, int32_t& out, int32_t min, int32_t max) {
        const Json* value = Field(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number_integer()) {
            Fail(std::string(key) + " is not an integer");
            return;
        }
        // Compared at 64 bits before narrowing: 2147483648 is refused here instead of turning into
        // a negative int32_t.
        const int64_t number = value->get<int64_t>();
        if (number < min || number > max) {
            Fail(std::string(key) + " is out of range (" + std::to_string(number) + ")");
            return;
        }
        out = static_cast<int32_t>(number);
    }

    void Flag(const char* key, bool& out) {
        const Json* value = Field(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_boolean()) {
            Fail(std::string(key) + " is not a flag");
            return;
        }
        out = value->get<bool>();
    }

    void Text(const char* key, std::string& out) {
        const Json* value = Field(key);
        if (value != nullptr && !value->is_string()) {
            Fail(std::string(key) + " is not a text");
        } else if (value != nullptr) {
            out = value->get<std::string>();
        }
    }

    void Ints(const char* key, std::vector<int32_t>& out) {
        const Json* value = Field(key);
        if (value == nullptr) {
            return;
        }
        // Only the largest board limits the length here; CheckFits demands the exact cell count
        // later.
        if (!value->is_array() || value->size() > static_cast<size_t>(GridIndexes::MAX_CELLS)) {
            Fail(std::string(key) + " is not a list of cells");
            return;
        }
        out.clear();
        for (const Json& item : *value) {
            // The kind is tested first because get throws on an item that is not a number. A
            // failure midway leaves `out` partly filled, which is why FromText drops the whole
            // record.
            if (!item.is_number_integer() || item.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                item.get<int64_t>() > INT_TOP) {
                Fail(std::string(key) + " holds a value that is not a 32-bit integer");
                return;
            }
            out.push_back(static_cast<int32_t>(item.get<int64_t>()));
        }
    }

    void Stream(const char* key, engine::RandomGenerator::State& out) {
        const Json* value = Field(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_array() || value->size() != out.size()) {
            Fail(std::string(key) + " is not a stream state");
            return;
        }
        for (size_t i = 0; i < out.size(); ++i) {
            const std::optional<uint64_t> word = ParseHex((*value)[i]);
            if (!word) {
                Fail(std::string(key) + " is not a stream state");
                return;
            }
            out[i] = *word;
        }
        // Single words may be zero; only a state with all of them zero is refused, so the test
        // waits until the array is complete.
        if (out == engine::RandomGenerator::State{}) {
            Fail(std::string(key) + " is the all-zero state");
        }
    }

    // The gate for the typed readers: after a failure it returns null and they do nothing, so
    // FromText can call them in a row and test once at the end. The pointer leads into the payload
    // and lives as long as it does.
    const Json* Field(const char* key) {
        if (!Ok()) {
            return nullptr;
        }
        const auto it = _object.find(key);
        if (it == _object.end()) {
            Fail(std::string(key) + " is missing");
            return nullptr;
        }
        return &*it;
    }

private:
    void Fail(std::string why) {
        if (_why.empty()) {
            _why = std::move(why);
        }
    }

    const Json& _object;
    std::string _why;
};

} // namespace

// The text must be the compact dump with its keys in sorted order; one extra blank gives another
// checksum.
std::string LevelRecord::ChecksumOf(const std::string& payloadText) {
    return Hex(Checksum(payloadText));
}

std::string LevelRecord::ToText() const {
    // FromText repeats these keys. A key changed on one side only makes each new record fail as
    // missing, so a field is added in both places.
    Json payload;
    payload["game"] = GameVersion;
    payload["level"] = Level;
    payload["tutorialStep"] = TutorialStep;
    payload["moves"] = Moves;
    payload["rows"] = Rows;
    payload["columns"] = Columns;
    payload["cells"] = Cells;
    payload["stacks"] = Stacks;
    payload["score"] = Score;
    payload["currentNumber"] = CurrentNumber;
    payload["targetNumber"] = TargetNumber;
    payload["milestoneStartNumber"] = MilestoneStartNumber;
    payload["revivesRemaining"] = RevivesRemaining;
    payload["linesCleared"] = CurrentLinesCleared;
    payload["newHighScore"] = HasSetNewHighScore;
    payload["revivePieces"] = GiveRevivePieces;
    payload["milestonePending"] = MilestonePending;
    payload["graceMoves"] = GraceMoves;
    payload["propellers"] = BoosterCounts.Propeller;
    payload["hammers"] = BoosterCounts.Hammer;
    payload["swaps"] = BoosterCounts.Swap;
    payload["spawningStream"] = StateToJson(SpawningStream);
    payload["stacksStream"] = StateToJson(StacksStream);

    Json record;
    record["format"] = FORMAT_NAME;
    record["version"] = FORMAT_VERSION;
    // Taken before the payload is moved away below. Json keeps object keys sorted, so the order of
    // the assignments above does not matter and FromText gets the same bytes when it dumps the
    // parsed payload.
    record["checksum"] = Hex(Checksum(payload.dump()));
    record["level"] = std::move(payload);
    return record.dump();
}

std::optional<LevelRecord> LevelRecord::FromText(const std::string& text, std::string& why) {
    // The last argument turns exceptions off: broken text comes back as a discarded value.
    const Json record = Json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        why = "it is not a JSON object";
        return std::nullopt;
    }
    const auto format = record.find("format");
    const auto version = record.find("version");
    // Tested before the payload is touched, as another version may lay it out differently. A
    // version stored as the text "1" differs from the number 1 and is refused too.
    if (format == record.end() || *format != FORMAT_NAME || version == record.end() ||
        *version != FORMAT_VERSION) {
        why = "it is not a level record of format " + std::to_string(FORMAT_VERSION);
        return std::nullopt;
    }
    const auto payload = record.find("level");
    const auto checksum = record.find("checksum");
    // A malformed checksum parses to nullopt, which equals no number, so one comparison covers
    // both cases. The sum is over the payload dumped again, not over the raw text, so blanks added
    // between fields do no harm.
    if (payload == record.end() || !payload->is_object() || checksum == record.end() ||
        ParseHex(*checksum) != Checksum(payload->dump())) {
        why = "its checksum does not match";
        return std::nullopt;
    }
    // Fields are filled one at a time, but the record leaves this method only if all of them were
    // read.
    LevelRecord out;
    Reader reader(*payload);
    reader.Text("game", out.GameVersion);
    reader.Int("level", out.Level, 1, INT_TOP);
    reader.Int("tutorialStep", out.TutorialStep, 0, 2);
    reader.Int("moves", out.Moves, 0, INT_TOP);
    reader.Int("rows", out.Rows, 1, INT_TOP);
    reader.Int("columns", out.Columns, 1, INT_TOP);
    reader.Ints("cells", out.Cells);
    reader.Ints("stacks", out.Stacks);
    reader.Int("score", out.Score, 0, INT_TOP);
    reader.Int("currentNumber", out.CurrentNumber, 0, INT_TOP);
    reader.Int("targetNumber", out.TargetNumber, 0, INT_TOP);
    reader.Int("milestoneStartNumber", out.MilestoneStartNumber, 0, INT_TOP);
    reader.Int("revivesRemaining", out.RevivesRemaining, 0, GameStateInfo::REVIVES_ALLOWED_MAX);
    reader.Int("linesCleared", out.CurrentLinesCleared, 0, INT_TOP);
    reader.Flag("newHighScore", out.HasSetNewHighScore);
    reader.Flag("revivePieces", out.GiveRevivePieces);
    reader.Flag("milestonePending", out.MilestonePending);
    reader.Int("graceMoves", out.GraceMoves, 0, MAX_GRACE_MOVES);
    // No ceiling for boosters here: the limit belongs to LevelResume and reaches CheckFits as
    // maxBoosters.
    reader.Int("propellers", out.BoosterCounts.Propeller, 0, INT_TOP);
    reader.Int("hammers", out.BoosterCounts.Hammer, 0, INT_TOP);
    reader.Int("swaps", out.BoosterCounts.Swap, 0, INT_TOP);
    reader.Stream("spawningStream", out.SpawningStream);
    reader.Stream("stacksStream", out.StacksStream);
    if (!reader.Ok()) {
        why = reader.Why();
        return std::nullopt;
    }
    return out;
}

// The order counts: the board's size and both list lengths are settled before the loop indexes
// them.
std::string LevelRecord::CheckFits(const LevelSpawnResponse& level, const std::string& gameVersion,
                                   int32_t rows, int32_t columns, int32_t maxBoosters) const {
    if (GameVersion != gameVersion) {
        return "it was written by version " + GameVersion + ", this is " + gameVersion;
    }
    if (Level != level.LevelSpawnRequest.LevelNumber) {
        return "it is of level " + std::to_string(Level) + ", the level to play is " +
               std::to_string(level.LevelSpawnRequest.LevelNumber);
    }
    if (Rows != rows || Columns != columns) {
        return "its board is " + std::to_string(Rows) + "x" + std::to_string(Columns) + ", not " +
               std::to_string(rows) + "x" + std::to_string(columns);
    }
    // Widened before multiplying, so the product is not computed in 32 bits.
    const size_t cellCount = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    if (Cells.size() != cellCount || Stacks.size() != cellCount) {
        return "its board does not hold " + std::to_string(cellCount) + " cells";
    }
    // If MinIndex were 2 and SpawnVariation 4, the milestone track would have to start at 7, and
    // the highest number checked next could run from 6 to one below the target.
    if (TargetNumber != level.TargetNumber ||
        MilestoneStartNumber != level.MinIndex + Constants::SpawnVariation + 1) {
        return "its target or milestone track is not this level's";
    }
    if (CurrentNumber < level.MinIndex + Constants::SpawnVariation || CurrentNumber >= TargetNumber) {
        return "its highest number (" + std::to_string(CurrentNumber) + ") is outside the level";
    }
    const bool tutorial = TutorialStep != 0;
    for (size_t i = 0; i < cellCount; ++i) {
        const int32_t cell = Cells[i];
        const int32_t stack = Stacks[i];
        const bool empty = cell == EMPTY_CELL;
        // Outside the tutorial a number below the level's band never spawns, and one that reaches the
        // target wins the level, which is never saved.
        const bool inBand = tutorial ? cell >= 0 && cell < Constants::MaxNumber
                                     : cell >= level.MinIndex && cell + 1 < TargetNumber;
        // With MinIndex 3 and target 12, cells 3 to 10 pass outside the tutorial; 11 fails because
        // 11 + 1 reaches the target. An empty cell passes on either kind of board.
        const bool known = empty || inBand || (tutorial && cell == HIDDEN_CELL);
        if (!known) {
            return "cell " + std::to_string(i) + " holds " + std::to_string(cell) +
                   ", outside the level's band";
        }
        // An empty cell must have stack 0 and a block 1 to MAX_STACK, so a block with 0 and an
        // empty cell with 1 are both refused.
        if (empty ? stack != 0 : stack < 1 || stack > MAX_STACK) {
            return "cell " + std::to_string(i) + " has a stack of " + std::to_string(stack);
        }
    }
    // Only the ceiling is tested; FromText has already refused negative counts.
    if (BoosterCounts.Propeller > maxBoosters || BoosterCounts.Hammer > maxBoosters ||
        BoosterCounts.Swap > maxBoosters) {
        return "a booster count is above " + std::to_string(maxBoosters);
    }
    return {};
}

} // namespace tenfold
