/*
 * Moves values between the persisted variables, the preference store and JSON. Keyed reads and
 * writes pass through TrackVariable first, so touching the store is what puts a variable in the
 * registry. An import hands each value to the variable registered under its key, or writes it to
 * the store when there is none; an export walks the registry alone. The registry and the choice of
 * database share one state object fetched from the current GameContext, and ForgetVariable alone
 * checks that a context exists before fetching it.
 */
#include "game/variables/DBManager.h"

#include "engine/core/Log.h"
#include "game/core/GameContext.h"
#include "game/variables/Database.h"
#include "game/variables/IDBVariable.h"

#include <charconv>
#include <exception>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <variant>

namespace tenfold {

namespace {

// Given and the pointers in Variables are borrowed, Own is owned. A registered variable therefore
// has to leave the registry through ForgetVariable before it is destroyed.
struct DBManagerState {
    // The store the composition root set; without one, a private in-memory one made on first use.
    Database* Given = nullptr;
    // Kept once made, even while a given database is in use, so going back to null finds the same
    // in-memory entries again.
    std::unique_ptr<Database> Own;
    std::map<std::string, IDBVariable*> Variables;
};

DBManagerState& GetState() {
    return GameContext::Current().Get<DBManagerState>();
}

void ImportEntry(const std::string& key, const DBValue& value) {
    auto& registry = GetState().Variables;
    const auto it = registry.find(key);
    // A registered variable has the last word on the value. If its Update ignores the kind, as a
    // text variable does with a number, nothing is written here either and the stored entry stays
    // as it was.
    if (it != registry.end()) {
        it->second->Update(value);
        return;
    }
    DBManager::SaveUnknownVariable(key, value);
}

// What a stored entry holds, for the log: "the text 'seven'", "the number 7.5".
std::string DescribeEntry(const engine::PrefsValue& entry) {
    if (const auto* number = std::get_if<int32_t>(&entry)) {
        return "the integer " + std::to_string(*number);
    }
    if (const auto* real = std::get_if<float>(&entry)) {
        char text[32] = {};
        // to_chars adds no terminator, so the returned end pointer sets the length; 32 bytes are
        // enough for the shortest form of any float.
        const auto written = std::to_chars(text, text + sizeof text, *real);
        return "the number " + std::string(text, written.ptr);
    }
    return "the text '" + std::get<std::string>(entry) + "'";
}

// The stored entry under `key` when it is a T; an entry of another kind is logged and kept aside.
template <class T>
std::optional<T> LoadEntry(IDBVariable* dBVariable, const std::string& key, const char* wanted) {
    // Registers even when nothing is stored yet, so that a later import under this key still
    // reaches the variable.
    DBManager::TrackVariable(dBVariable, key);
    Database& database = DBManager::GetDatabase();
    const engine::PrefsValue* entry = database.Find(key);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // The kind has to match exactly: an integer 7 under a key read as a float is not converted but
    // treated as an entry of the wrong kind.
    if (const T* value = std::get_if<T>(entry)) {
        return *value;
    }
    // Built as a separate string so that nothing reads through entry once KeepAside has been
    // called.
    const std::string found = DescribeEntry(*entry);
    engine::Log::Warning(
        "[WARN][DBM] Stored " + key + " holds " + found + ", not " + wanted +
        "; using its default, and the stored entry is kept aside before anything replaces it");
    // The reason reads, for instance, "the text 'seven' where an integer belongs". The result
    // below is the same nullopt as for a missing entry, so callers fall back in one way for both.
    database.KeepAside(key, found + " where " + wanted + " belongs");
    return std::nullopt;
}

void LogImportError(const std::string& message) {
    engine::Log::Error("Error saving data : " + message);
}

} // namespace

// Changes only the pointer. Variables that are already loaded keep their values and are not read
// again, so the database should be set before they load.
void DBManager::SetDatabase(Database* database) {
    GetState().Given = database;
}

Database& DBManager::GetDatabase() {
    DBManagerState& state = GetState();
    if (state.Given != nullptr) {
        return *state.Given;
    }
    if (!state.Own) {
        state.Own = std::make_unique<Database>();
    }
    return *state.Own;
}

// Even this query registers the variable, whether or not the key is found.
bool DBManager::HasKey(IDBVariable* dBVariable, const std::string& key) {
    TrackVariable(dBVariable, key);
    return GetDatabase().HasKey(key);
}

// Unlike LoadInt, this applies no range, and a result of 0 does not tell a stored 0 from a missing
// entry.
int32_t DBManager::GetInt(IDBVariable* dBVariable, const std::string& key) {
    TrackVariable(dBVariable, key);
    return GetDatabase().GetInt(key);
}

float DBManager::GetFloat(IDBVariable* dBVariable, const std::string& key) {
    TrackVariable(dBVariable, key);
    return GetDatabase().GetFloat(key);
}

bool DBManager::GetBool(IDBVariable* dBVariable, const std::string& key) {
    TrackVariable(dBVariable, key);
    return GetDatabase().GetBool(key);
}

std::string DBManager::GetString(IDBVariable* dBVariable, const std::string& key) {
    TrackVariable(dBVariable, key);
    return GetDatabase().GetString(key);
}

// The clamped value is only returned; the store keeps the old one until someone writes. With a
// range of 1..10, a stored 25 is logged as outside 1..10 and comes back as 10, while a missing
// entry stays nullopt and is not pulled into the range.
std::optional<int32_t> DBManager::LoadInt(IDBVariable* dBVariable, const std::string& key, IntRange range) {
    const std::optional<int32_t> stored = LoadEntry<int32_t>(dBVariable, key, "an integer");
    if (!stored || range.Contains(*stored)) {
        return stored;
    }
    const int32_t clamped = range.Clamp(*stored);
    engine::Log::Warning("[WARN][DBM] Stored " + key + " was " + std::to_string(*stored) + ", outside " +
                         range.Describe() + "; using " + std::to_string(clamped));
    return clamped;
}

std::optional<bool> DBManager::LoadBool(IDBVariable* dBVariable, const std::string& key) {
    const std::optional<int32_t> stored = LoadEntry<int32_t>(dBVariable, key, "an integer flag");
    if (!stored) {
        return std::nullopt;
    }
    // Flags are stored as integers, so a stored 2 is of the right kind and reads as false without
    // a warning.
    return *stored == 1;
}

std::optional<float> DBManager::LoadFloat(IDBVariable* dBVariable, const std::string& key) {
    return LoadEntry<float>(dBVariable, key, "a number");
}

std::optional<std::string> DBManager::LoadString(IDBVariable* dBVariable, const std::string& key) {
    return LoadEntry<std::string>(dBVariable, key, "a text");
}

void DBManager::SetInt(IDBVariable* dBVariable, const std::string& key, int32_t value) {
    TrackVariable(dBVariable, key);
    Database& database = GetDatabase();
    database.SetInt(key, value);
    // Saves the whole store, so float and text changes still waiting from earlier calls go out
    // with this one.
    database.Save();
}

void DBManager::SetIntDurably(IDBVariable* dBVariable, const std::string& key, int32_t value) {
    TrackVariable(dBVariable, key);
    Database& database = GetDatabase();
    database.SetInt(key, value);
    database.SaveDurably();
}

void DBManager::SetBool(IDBVariable* dBVariable, const std::string& key, bool value) {
    TrackVariable(dBVariable, key);
    Database& database = GetDatabase();
    database.SetBool(key, value);
    database.Save();
}

void DBManager::SetFloat(IDBVariable* dBVariable, const std::string& key, float value) {
    TrackVariable(dBVariable, key);
    GetDatabase().SetFloat(key, value);
}

void DBManager::SetString(IDBVariable* dBVariable, const std::string& key, const std::string& value) {
    TrackVariable(dBVariable, key);
    GetDatabase().SetString(key, value);
}

void DBManager::TrackVariable(IDBVariable* dBVariable, const std::string& key) {
    // Null means that no variable stands behind the call, as in SaveUnknownVariable. It must not
    // be registered, because ImportEntry and GetJsonData call through the stored pointer without a
    // check.
    if (dBVariable == nullptr) {
        return;
    }
    // try_emplace leaves an existing entry alone. With two variables on one key, the second still
    // reads and writes the store, but imports and exports go through the first.
    GetState().Variables.try_emplace(key, dBVariable);
}

void DBManager::ForgetVariable(const IDBVariable* dBVariable) {
    // A variable that outlives every run has no registry left to be in.
    if (!GameContext::HasCurrent()) {
        return;
    }
    // Matches by address and removes every key the variable is registered under. The pointer is
    // compared but not followed, which matters because the object is already being destroyed.
    // Another variable with the same key takes the free place only when it next touches the store.
    std::erase_if(GetState().Variables,
                  [dBVariable](const auto& entry) { return entry.second == dBVariable; });
}

void DBManager::LoadJsonData(const Entries& jsonDict) {
    // The try encloses the whole loop, not a single step: if the second of three entries throws,
    // the first stays applied and the third is not attempted.
    try {
        for (const auto& [key, value] : jsonDict) {
            ImportEntry(key, value);
        }
    } catch (const std::exception& e) {
        LogImportError(e.what());
    } catch (...) {
        LogImportError("unknown exception");
    }
}

void DBManager::LoadJsonData(const nlohmann::json& jsonDict) {
    // Needed because items() also walks arrays, giving "0", "1" and so on as keys, and those would
    // end up as entries in the store.
    if (!jsonDict.is_object()) {
        LogImportError(std::string("expected a JSON object, got ") + jsonDict.type_name());
        return;
    }
    Entries entries;
    entries.reserve(jsonDict.size());
    for (const auto& [key, value] : jsonDict.items()) {
        entries.emplace_back(key, FromJson(value));
    }
    LoadJsonData(entries);
}

// Writes with a null variable, so the key does not enter the registry and GetJsonData will not
// export it. Integers and flags are saved at once, floats and text wait for the next save.
void DBManager::SaveUnknownVariable(const std::string& key, const DBValue& value) {
    if (const auto* v = std::get_if<int32_t>(&value)) {
        SetInt(nullptr, key, *v);
    } else if (const auto* v64 = std::get_if<int64_t>(&value)) {
        SetInt(nullptr, key, static_cast<int32_t>(*v64));
    } else if (const auto* f = std::get_if<float>(&value)) {
        SetFloat(nullptr, key, *f);
    } else if (const auto* d = std::get_if<double>(&value)) {
        // JSON numbers with a fraction arrive as double and take this branch; one as large as
        // 1e300 is stored as infinity.
        SetFloat(nullptr, key, NarrowToFloat(*d));
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        SetString(nullptr, key, *s);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        // Stored as 1 or 0, the form that GetBool and LoadBool read back.
        SetInt(nullptr, key, *b ? 1 : 0);
    } else {
        // Reached for "no value" and for unsupported kinds. It logs without throwing, so the
        // import goes on with the next entry.
        engine::Log::Error("[ERR][DBM] Error saving data " + key);
    }
}

std::string DBManager::GetJsonData() {
    // Starting from an object makes an empty registry export as {} instead of null. Values come
    // from the variables, not from the store, so changes not yet saved are included.
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, variable] : GetState().Variables) {
        data[key] = ToJson(variable->GetValue());
    }
    return data.dump();
}

} // namespace tenfold
