#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::~FolderLock() { Release(); }

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    Release();
    const std::filesystem::path file = folder / ".lock";
    // Read-only is enough for flock, and lets a game on a folder it may not write still find out
    // whether another one is using it.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // The first refusal is the reason: the read-only retry of a file that was never made only
    // adds "No such file or directory".
    const int createError = errno;
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No lock file and no way to make one: the folder cannot be written, so nothing this game
        // does can overwrite another's save either.
        error = std::string(std::strerror(createError));
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return Result::HeldElsewhere;
        error = std::string(std::strerror(why));
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Acquired;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
