#pragma once

// The ways a healthy store gets into trouble without being damaged, made with real files in a test's
// folder, for the store's own tests and for the flows that start the whole game on such a folder.
//
// Tests run as root in CI, where chmod stops no write. There a read-only folder or file is made read-only
// for real by handing the folder to an unprivileged user and taking that user's identity for the case
// (seteuid); the rest needs no privileges: a directory in the way of the write-ahead log, an exclusive
// lock held by a second connection, and a disk that fills up or fails, injected as an SQLite file system
// wrapped around the real one.

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::test {

// The file system SQLite uses by default, wrapped so that a test can make the disk full or failing.
// Installed as the default while alive; every connection opened meanwhile must be closed before it goes.
class FaultyDisk {
public:
    enum class Fault { None, Full, Failing };

    FaultyDisk() : _base(sqlite3_vfs_find(nullptr)) {
        _vfs = *_base;
        _vfs.zName = "tenfold-faulty-disk";
        _vfs.pAppData = this;
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _base->szOsFile;
        _vfs.xOpen = &Open;
        _vfs.xGetLastError = &GetLastError;
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_base, 1);
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void Set(Fault fault) { _fault = fault; }

private:
    // The wrapper's file: our header, then the real file's own bytes.
    struct alignas(8) File {
        sqlite3_file Base;
        FaultyDisk* Owner;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file).Real(); }
    static const sqlite3_io_methods& RealMethods(sqlite3_file* file) { return *Real(file)->pMethods; }

    // What the disk does to a write now: SQLITE_OK, or the error it fails with (errno kept for the caller).
    int Refuse(int fullCode, int failingCode) {
        switch (_fault) {
        case Fault::Full:
            _errno = ENOSPC;
            return fullCode;
        case Fault::Failing:
            _errno = EIO;
            return failingCode;
        case Fault::None:
            break;
        }
        return SQLITE_OK;
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultyDisk*>(vfs->pAppData);
        File& wrapper = Of(file);
        wrapper.Owner = self;
        wrapper.Base.pMethods = nullptr;
        const int code = self->_base->xOpen(self->_base, name, wrapper.Real(), flags, outFlags);
        if (code == SQLITE_OK && wrapper.Real()->pMethods != nullptr) {
            self->_methods = *wrapper.Real()->pMethods;
            self->_methods.xClose = &Close;
            self->_methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return RealMethods(f).xRead(Real(f), data, amount, offset);
            };
            self->_methods.xWrite = &Write;
            self->_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return RealMethods(f).xTruncate(Real(f), size);
            };
            self->_methods.xSync = &Sync;
            self->_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return RealMethods(f).xFileSize(Real(f), size);
            };
            self->_methods.xLock = [](sqlite3_file* f, int lock) {
                return RealMethods(f).xLock(Real(f), lock);
            };
            self->_methods.xUnlock = [](sqlite3_file* f, int lock) {
                return RealMethods(f).xUnlock(Real(f), lock);
            };
            self->_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return RealMethods(f).xCheckReservedLock(Real(f), out);
            };
            self->_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return RealMethods(f).xFileControl(Real(f), op, arg);
            };
            self->_methods.xSectorSize = [](sqlite3_file* f) { return RealMethods(f).xSectorSize(Real(f)); };
            self->_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return RealMethods(f).xDeviceCharacteristics(Real(f));
            };
            self->_methods.xShmMap = &ShmMap;
            self->_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int lockFlags) {
                return RealMethods(f).xShmLock(Real(f), offset, n, lockFlags);
            };
            self->_methods.xShmBarrier = [](sqlite3_file* f) { RealMethods(f).xShmBarrier(Real(f)); };
            self->_methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return RealMethods(f).xShmUnmap(Real(f), deleteFlag);
            };
            self->_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return RealMethods(f).xFetch(Real(f), offset, amount, out);
            };
            self->_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* data) {
                return RealMethods(f).xUnfetch(Real(f), offset, data);
            };
            wrapper.Base.pMethods = &self->_methods;
        }
        return code;
    }
    static int Close(sqlite3_file* file) {
        const int code = RealMethods(file).xClose(Real(file));
        Of(file).Base.pMethods = nullptr;
        return code;
    }
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        const int refused = Of(file).Owner->Refuse(SQLITE_FULL, SQLITE_IOERR_WRITE);
        return refused != SQLITE_OK ? refused : RealMethods(file).xWrite(Real(file), data, amount, offset);
    }
    static int Sync(sqlite3_file* file, int flags) {
        const int refused = Of(file).Owner->Refuse(SQLITE_OK, SQLITE_IOERR_FSYNC);
        return refused != SQLITE_OK ? refused : RealMethods(file).xSync(Real(file), flags);
    }
    // A shared-memory file that has to grow, as the real disk refuses it when full.
    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
        const int refused =
            extend != 0 ? Of(file).Owner->Refuse(SQLITE_IOERR_SHMSIZE, SQLITE_IOERR_SHMMAP) : SQLITE_OK;
        return refused != SQLITE_OK ? refused
                                    : RealMethods(file).xShmMap(Real(file), region, size, extend, out);
    }
    static int GetLastError(sqlite3_vfs* vfs, int size, char* text) {
        auto* self = static_cast<FaultyDisk*>(vfs->pAppData);
        if (self->_fault != Fault::None) {
            return self->_errno;
        }
        return self->_base->xGetLastError != nullptr ? self->_base->xGetLastError(self->_base, size, text)
                                                     : 0;
    }

    sqlite3_vfs* _base;
    sqlite3_vfs _vfs{};
    sqlite3_io_methods _methods{};
    Fault _fault = Fault::None;
    int _errno = 0;
};

// Makes permission bits count for the rest of the scope. Not root: nothing to do. Root: the folder (and
// everything in it) is handed to the unprivileged user "nobody", whose identity file access then uses
// (seteuid), so chmod stops writes again; root comes back when the scope ends.
class UnprivilegedScope {
public:
    static constexpr uid_t NOBODY = 65534;

    explicit UnprivilegedScope(const std::filesystem::path& folder) {
        if (geteuid() != 0) {
            _ready = true;
            return;
        }
        std::error_code ec;
        // The test's own temporary folder is private to root; nobody must be able to reach into it.
        for (std::filesystem::path up = folder.parent_path(); !up.empty() && up != up.root_path();
             up = up.parent_path()) {
            if (up == std::filesystem::temp_directory_path()) {
                break;
            }
            chmod(up.c_str(), 0755);
        }
        bool owned = lchown(folder.c_str(), NOBODY, NOBODY) == 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
            owned = owned && lchown(entry.path().c_str(), NOBODY, NOBODY) == 0;
        }
        _ready = owned && seteuid(NOBODY) == 0;
        _switched = _ready;
    }
    ~UnprivilegedScope() {
        if (_switched) {
            (void)!seteuid(0);
        }
    }
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

    // False when root could not give up its privileges here; the case cannot be made then.
    bool Ready() const { return _ready; }

private:
    bool _ready = false;
    bool _switched = false;
};

// A healthy store file holding `entries`, closed cleanly (its log checkpointed and gone).
inline void WriteStore(const std::string& path, const std::map<std::string, PrefsValue>& entries) {
    Prefs prefs(std::make_unique<SqlitePrefsStore>(path));
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            prefs.SetInt(key, *number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            prefs.SetFloat(key, *real);
        } else {
            prefs.SetString(key, std::get<std::string>(value));
        }
    }
    prefs.Save();
}

// Runs SQL on a store file as another program would, and says what failed.
inline std::string RunForeignSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    } else {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            error = message != nullptr ? message : "failed";
        }
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return error;
}

// The first column of every row `sql` gives, one row a line, as another program reads the file.
inline std::string QueryText(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* row = nullptr;
    std::string text;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &row, nullptr) == SQLITE_OK) {
        while (sqlite3_step(row) == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(row, 0);
            text += (text.empty() ? "" : "\n") +
                    std::string(value != nullptr ? reinterpret_cast<const char*>(value) : "");
        }
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
    return text;
}

// A second connection that holds the file locked for as long as it lives, as another program might.
class ForeignLock {
public:
    static constexpr const char* HOLD_SQL = "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;";

    // `sql` takes the lock; by default an exclusive transaction that writes nothing.
    explicit ForeignLock(const std::string& path, const char* sql = HOLD_SQL) {
        if (sqlite3_open(path.c_str(), &_db) == SQLITE_OK) {
            _held = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        }
    }
    ~ForeignLock() { Release(); }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

    bool Held() const { return _held; }
    void Release() {
        if (_db != nullptr) {
            sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(_db);
            _db = nullptr;
        }
        _held = false;
    }

private:
    sqlite3* _db = nullptr;
    bool _held = false;
};

// One way of trouble: put in place on a folder holding a healthy store, and lifted again.
class StoreTrouble {
public:
    virtual ~StoreTrouble() = default;
    // False, with the reason in `why`, when this trouble cannot be made on this machine.
    virtual bool Make(const std::filesystem::path& folder, const std::string& store, std::string& why) = 0;
    virtual void Lift() = 0;
};

// A directory where SQLite wants to create the write-ahead log: every writable open fails to open it.
class LogPathTaken final : public StoreTrouble {
public:
    bool Make(const std::filesystem::path&, const std::string& store, std::string& why) override {
        _log = store + "-wal";
        std::error_code ec;
        std::filesystem::create_directory(_log, ec);
        why = ec.message();
        return !ec;
    }
    void Lift() override {
        std::error_code ec;
        std::filesystem::remove(_log, ec);
    }

private:
    std::string _log;
};

class LockedByAnotherProgram final : public StoreTrouble {
public:
    bool Make(const std::filesystem::path&, const std::string& store, std::string& why) override {
        _lock = std::make_unique<ForeignLock>(store);
        why = "the second connection could not lock the file";
        return _lock->Held();
    }
    void Lift() override { _lock.reset(); }

private:
    std::unique_ptr<ForeignLock> _lock;
};

// Another program in the middle of a write transaction: readers go on, writers wait.
class WriterHoldsOn final : public StoreTrouble {
public:
    bool Make(const std::filesystem::path&, const std::string& store, std::string& why) override {
        _lock = std::make_unique<ForeignLock>(store, "BEGIN IMMEDIATE;");
        why = "the second connection could not start its write";
        return _lock->Held();
    }
    void Lift() override { _lock.reset(); }

private:
    std::unique_ptr<ForeignLock> _lock;
};

// chmod on the folder (or the file) as an unprivileged user.
class ReadOnlyPath final : public StoreTrouble {
public:
    explicit ReadOnlyPath(bool wholeFolder) : _wholeFolder(wholeFolder) {}
    bool Make(const std::filesystem::path& folder, const std::string& store, std::string& why) override {
        _identity = std::make_unique<UnprivilegedScope>(folder);
        if (!_identity->Ready()) {
            why = "running as root and cannot take an unprivileged identity (seteuid)";
            return false;
        }
        _target = _wholeFolder ? folder.string() : store;
        chmod(_target.c_str(), _wholeFolder ? 0555 : 0444);
        return true;
    }
    void Lift() override { chmod(_target.c_str(), _wholeFolder ? 0755 : 0644); }

private:
    bool _wholeFolder;
    std::unique_ptr<UnprivilegedScope> _identity;
    std::string _target;
};

// The injected disk; `fromStart` false lets the store open first, so only its saves meet the fault.
class FaultyDiskTrouble final : public StoreTrouble {
public:
    FaultyDiskTrouble(std::shared_ptr<FaultyDisk> disk, FaultyDisk::Fault fault)
        : _disk(disk), _fault(fault) {}
    bool Make(const std::filesystem::path&, const std::string&, std::string&) override {
        _disk->Set(_fault);
        return true;
    }
    void Lift() override { _disk->Set(FaultyDisk::Fault::None); }

private:
    std::shared_ptr<FaultyDisk> _disk;
    FaultyDisk::Fault _fault;
};

} // namespace engine::test
