#pragma once

#include <string>

namespace engine {

// One program per data folder: an advisory lock (flock) on a lock file inside the folder, held while this
// object lives. The system releases it when the process ends, however it ends, so a crash never leaves
// the folder locked. Locks belong to an open file, so a second FolderLock on the same folder is refused
// even inside the same process.
class FolderLock {
public:
    static constexpr const char* LOCK_FILE_NAME = "tenfold.lock";

    enum class Status {
        Held,
        // Another holder has it: another copy of the game runs on this folder.
        HeldElsewhere,
        // No lock file could be opened (a read-only folder, say); nothing was locked.
        Unavailable,
    };

    // Tries once, without waiting.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Status GetStatus() const { return _status; }
    bool IsHeld() const { return _status == Status::Held; }
    const std::string& LockFile() const { return _lockFile; }
    // Why the lock is not held; for HeldElsewhere it names the holder's process when the file says it.
    const std::string& Problem() const { return _problem; }

private:
    void WriteOwner() const;
    std::string ReadOwner() const;

    std::string _lockFile;
    int _fd = -1;
    Status _status = Status::Unavailable;
    std::string _problem;
};

} // namespace engine
