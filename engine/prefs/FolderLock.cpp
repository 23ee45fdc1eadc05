#include "engine/prefs/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr size_t OWNER_TEXT_LIMIT = 32;

int OpenLockFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EROFS)) {
        return fd;
    }
    // A read-only folder that already holds the lock file can still be locked: flock needs no write.
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace

FolderLock::FolderLock(const std::string& folder)
    : _lockFile((std::filesystem::path{folder} / LOCK_FILE_NAME).string()) {
    _fd = OpenLockFile(_lockFile);
    if (_fd < 0) {
        _problem = "cannot open " + _lockFile + ": " + std::strerror(errno);
        return;
    }
    if (flock(_fd, LOCK_EX | LOCK_NB) == 0) {
        _status = Status::Held;
        WriteOwner();
        return;
    }
    const int error = errno;
    if (error == EWOULDBLOCK) {
        _status = Status::HeldElsewhere;
        const std::string owner = ReadOwner();
        _problem =
            owner.empty() ? "another process holds " + _lockFile : "process " + owner + " holds " + _lockFile;
    } else {
        _problem = "cannot lock " + _lockFile + ": " + std::strerror(error);
    }
    close(_fd);
    _fd = -1;
}

FolderLock::~FolderLock() {
    // Closing the last descriptor of the open file releases the lock. The file stays: removing it here
    // would let a third process lock a new file while a second one still waits on the old one.
    if (_fd >= 0) {
        close(_fd);
    }
}

// The holder's process id, for the message a second copy prints; best effort only.
void FolderLock::WriteOwner() const {
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(_fd, 0) == 0) {
        (void)!pwrite(_fd, pid.data(), pid.size(), 0);
    }
}

std::string FolderLock::ReadOwner() const {
    char text[OWNER_TEXT_LIMIT] = {};
    const ssize_t count = pread(_fd, text, sizeof text - 1, 0);
    if (count <= 0) {
        return {};
    }
    std::string owner(text, static_cast<size_t>(count));
    while (!owner.empty() && (owner.back() == '\n' || owner.back() == '\r')) {
        owner.pop_back();
    }
    return owner.find_first_not_of("0123456789") == std::string::npos ? owner : std::string{};
}

} // namespace engine
