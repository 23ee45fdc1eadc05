#pragma once

#include "game/variables/DBValue.h"
#include "game/variables/IntRange.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tenfold {

class Database;
class IDBVariable;

// The one gateway between the persisted variables and the device store. It also keeps a registry of
// every persisted variable that touched the store, by key, so a whole set of values can be imported
// in one call. The first variable seen under a key stays registered. The registry and the database in
// use belong to the run's context.
class DBManager {
public:
    using Entries = std::vector<std::pair<std::string, DBValue>>;

    // The database must outlive its use here; null goes back to a private in-memory one.
    static void SetDatabase(Database* database);
    // The database in use; a private in-memory one is made on first use when none was set.
    static Database& GetDatabase();

    // Reads register the variable (when given), then read; missing numbers read as 0, missing text
    // as empty.
    static bool HasKey(IDBVariable* dBVariable, const std::string& key);
    static int32_t GetInt(IDBVariable* dBVariable, const std::string& key);
    static float GetFloat(IDBVariable* dBVariable, const std::string& key);
    static bool GetBool(IDBVariable* dBVariable, const std::string& key);
    static std::string GetString(IDBVariable* dBVariable, const std::string& key);

    // Checked reads for loading a variable: nullopt when nothing is stored under the key, or when the
    // entry is of another kind (logged with the key and what it holds, and kept aside before anything
    // replaces it). An integer outside `range` is clamped and logged with the key and the stored value.
    static std::optional<int32_t> LoadInt(IDBVariable* dBVariable, const std::string& key, IntRange range);
    static std::optional<bool> LoadBool(IDBVariable* dBVariable, const std::string& key);
    static std::optional<float> LoadFloat(IDBVariable* dBVariable, const std::string& key);
    static std::optional<std::string> LoadString(IDBVariable* dBVariable, const std::string& key);

    // Integer and flag writes save the store at once.
    static void SetInt(IDBVariable* dBVariable, const std::string& key, int32_t value);
    static void SetBool(IDBVariable* dBVariable, const std::string& key, bool value);
    // As SetInt, and the save survives a power loss: for the level reached.
    static void SetIntDurably(IDBVariable* dBVariable, const std::string& key, int32_t value);
    // Float and text writes wait for the next save.
    static void SetFloat(IDBVariable* dBVariable, const std::string& key, float value);
    static void SetString(IDBVariable* dBVariable, const std::string& key, const std::string& value);

    static void TrackVariable(IDBVariable* dBVariable, const std::string& key);
    // Drops the variable from the registry if it is registered; called by a persisted variable that
    // is destroyed so the registry never holds a dangling entry.
    static void ForgetVariable(const IDBVariable* dBVariable);

    // Imports in the given order: a registered key updates its variable, any other key is stored by
    // the value's type. An exception ends the import; what was imported before it stays.
    static void LoadJsonData(const Entries& jsonDict);
    // Same for a JSON object, in the object's iteration order.
    static void LoadJsonData(const nlohmann::json& jsonDict);
    static void SaveUnknownVariable(const std::string& key, const DBValue& value);

    // Every registered key with its variable's current value, as compact JSON text.
    static std::string GetJsonData();
};

} // namespace tenfold
