#include "engine/platform/FolderLock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

using engine::FolderLock;

TEST(FolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    const auto folder = std::filesystem::temp_directory_path() / "folder-lock-test";
    std::filesystem::create_directories(folder);
    std::string error;
    FolderLock first, second;
    ASSERT_EQ(first.Acquire(folder, error), FolderLock::Result::Acquired) << error;
    EXPECT_EQ(second.Acquire(folder, error), FolderLock::Result::HeldElsewhere);
    first.Release();
    EXPECT_EQ(second.Acquire(folder, error), FolderLock::Result::Acquired) << error;
    second.Release();
    std::filesystem::remove_all(folder);
}

TEST(FolderLockTest, AFolderWhereNoLockCanBeMadeNamesWhyNotTheRetrysMissingFile) {
    // sysfs refuses new files (EACCES, or EROFS when mounted read-only); the read-only retry then
    // finds no file, which is not why the lock failed.
    std::string error;
    FolderLock lock;
    ASSERT_EQ(lock.Acquire("/sys", error), FolderLock::Result::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error, std::strerror(ENOENT));
}

}  // namespace
