#pragma once
// A key-value store of strings kept in one SQLite database file: where the save record lives.
//
// Durability: every SetString and DeleteKey is one SQLite transaction, committed before the call
// returns. The database runs in WAL mode with synchronous=FULL: each commit is flushed to disk
// before it is reported, so a save that returned survives a crash of the game and a power cut.
// NORMAL would survive a crash of the game but may lose the last commits on a power cut; FULL
// costs about 0.16 ms per save against 0.03 ms, well inside the 1 ms budget of a save.
//
// Failure: a file that is not a sound database (damaged, truncated, not a database at all) is
// moved aside whole as "<file>.damaged" (".damaged.2", ... when taken), with its log files, and a
// new file is started holding every value that could still be read from it; one warning says so.
// Left in place it would fail every start and the game would never save again. A file that cannot
// be opened or moved, or a sound file that only cannot be written (a read-only folder or file), is
// reported once (an error naming the file and SQLite's message) and the store keeps its values in
// memory for this run; a readable one is read into memory first, so the values it holds still load.
// It never deletes, truncates or writes to such a file, so the player's data can still be
// rescued from it.

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferencesStore {
public:
    /// A store held in memory until Open succeeds.
    PreferencesStore();
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// Opens (or creates) the database at `path`, creating missing folders. Values set before
    /// are dropped. Returns false, with an error logged, when the file is unusable; the store
    /// then works in memory.
    bool Open(const std::filesystem::path& path);
    /// Back to an empty in-memory store; the file (if any) is closed.
    void Close();
    /// True when values go to a file.
    bool IsPersistent() const { return persistent_; }
    /// True when the last Open was given a file but could not write it: changes stay in memory.
    /// Also true after Open with an empty path: the game wanted a file but has no folder for it.
    bool LosesChanges() const { return (!path_.empty() || noFolder_) && !persistent_; }
    /// True when that file could still be read: its values were copied into memory, so the player's
    /// progress still loads (a save folder that became read-only, a file without write permission).
    bool IsReadOnlyCopy() const { return readOnlyCopy_; }
    /// Where the last Open put a damaged file before starting afresh; empty when it found none.
    const std::filesystem::path& DamagedBackup() const { return damagedBackup_; }
    /// The file given to the last Open, empty when none.
    const std::filesystem::path& Path() const { return path_; }

    /// The value stored under `key`, or `defaultValue` when there is none.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Stores `value` under `key` and commits. False (and an error logged) when the write failed;
    /// the previous value then stays.
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    /// Removes `key` (no error when absent) and commits.
    bool DeleteKey(std::string_view key);
    /// Caps the file at `pages` database pages (SQLite's max_page_count, at least 1; never below its size now):
    /// a write that needs more fails as it would on a full disk. For fault tests and tools.
    bool LimitPages(int pages);
    /// Every write is already committed; this folds the write-ahead log into the main file.
    bool Save();

private:
    bool OpenConnection(const std::string& target, bool file);
    void LoadReadOnlyCopy(const std::filesystem::path& path);
    /// Moves the damaged file at `path` aside and opens a new one there with what could be read.
    bool StartAfresh(const std::filesystem::path& path);
    bool Prepare();
    void Finalize();
    bool Execute(const char* sql);
    bool Step(sqlite3_stmt* statement, const char* operation) const;
    void LogSqliteError(const char* operation) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool persistent_ = false;
    bool readOnlyCopy_ = false;
    bool noFolder_ = false;
    bool damaged_ = false;  // the last file connection failed on a damaged file, not on access
    std::string damage_;    // SQLite's word on that damage
    std::filesystem::path damagedBackup_;
    std::filesystem::path path_;
    std::string problem_;  // why the last open failed, when SQLite's own message does not say
};

}  // namespace engine
