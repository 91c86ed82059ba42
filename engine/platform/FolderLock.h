#pragma once
// An advisory lock on a folder, so that two running games never write one save over each other.

#include <filesystem>
#include <string>

namespace engine {

/// Holds an exclusive lock on `<folder>/.lock` (flock) from a successful Acquire until Release or
/// destruction. The system drops the lock when the process ends, crashes included, so a stale lock
/// file never blocks a later game.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Result { Acquired, HeldElsewhere, Failed };
    /// Tries once, without waiting. Failed (the folder cannot hold a lock file) comes with `error`.
    Result Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
