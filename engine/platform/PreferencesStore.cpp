#include "PreferencesStore.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr const char* MemoryNote =
    "settings are kept in memory for this run and will not be saved; the file was left untouched "
    "(fix or move it away, then restart, to save again)";

// Binds without copying: every statement is stepped and reset while the text is alive.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void Release(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

/// A file path as an SQLite URI ("file:" plus the path with its reserved characters escaped).
std::string FileUri(const std::filesystem::path& path, const char* query) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            uri += hex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

/// Every key and value of the file's table that can be read, in table order, through one of the
/// read-only ways of opening it. `complete` tells whether the table was read to its end.
std::vector<std::pair<std::string, std::string>> ReadRows(const std::filesystem::path& path, bool& complete) {
    std::vector<std::pair<std::string, std::string>> best;
    complete = false;
    // A folder that cannot be written has no room for the write-ahead log's index: SQLite then
    // reads the file only as "immutable", which sees what the last checkpoint (every quit) folded in.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* file = nullptr;
        sqlite3_stmt* rows = nullptr;
        std::vector<std::pair<std::string, std::string>> read;
        int rc = SQLITE_ERROR;
        if (sqlite3_open_v2(FileUri(path, query).c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(file, "SELECT key, value FROM preferences", -1, &rows, nullptr) == SQLITE_OK) {
            auto text = [&](int column) {
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(rows, column));
                return std::string(t != nullptr ? t : "", static_cast<size_t>(sqlite3_column_bytes(rows, column)));
            };
            while ((rc = sqlite3_step(rows)) == SQLITE_ROW) read.emplace_back(text(0), text(1));
        }
        sqlite3_finalize(rows);
        sqlite3_close(file);
        if (read.size() > best.size() || (rc == SQLITE_DONE && !complete)) best = std::move(read);
        if (rc == SQLITE_DONE) {
            complete = true;
            return best;
        }
    }
    return best;
}

/// The first of "<file>.damaged", "<file>.damaged.2", ... that names nothing yet.
std::filesystem::path FreeBackupPath(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path candidate = path.string() + ".damaged";
    for (int n = 2; std::filesystem::exists(candidate, error) || std::filesystem::exists(candidate.string() + "-wal", error);
         ++n)
        candidate = path.string() + ".damaged." + std::to_string(n);
    return candidate;
}

}  // namespace

PreferencesStore::PreferencesStore() { OpenConnection(":memory:", false); }

PreferencesStore::~PreferencesStore() {
    Finalize();
    sqlite3_close(db_);
}

bool PreferencesStore::Open(const std::filesystem::path& path) {
    Close();
    if (path.empty()) {
        // The folder could not be made (Paths logged why): the game runs, but keeps nothing.
        noFolder_ = true;
        Debug::LogError("PreferencesStore: there is no save folder (see the line above); settings are kept in memory "
                        "for this run and will not be saved");
        return false;
    }
    path_ = path;
    std::error_code error;
    std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) {
        Debug::LogError("PreferencesStore: cannot create the folder '{0}' for '{1}' ({2}); {3}", folder.string(),
                        path.string(), error.message(), MemoryNote);
    } else if (OpenConnection(path.string(), true)) {
        persistent_ = true;
        return true;
    } else if (damaged_) {
        if (StartAfresh(path)) return true;
    }
    OpenConnection(":memory:", false);
    LoadReadOnlyCopy(path);
    return false;
}

bool PreferencesStore::StartAfresh(const std::filesystem::path& path) {
    // A damaged file left where it is would fail every start and the game would never save again
    // (a phone user cannot move it): it goes aside, whole, and a new file takes what could be read.
    bool complete = false;
    const std::vector<std::pair<std::string, std::string>> rows = ReadRows(path, complete);
    const std::filesystem::path backup = FreeBackupPath(path);
    std::error_code error;
    std::filesystem::rename(path, backup, error);
    if (error) {
        Debug::LogError("PreferencesStore: '{0}' is damaged ({1}) and cannot be moved aside ({2}); {3}", path.string(),
                        damage_, error.message(), MemoryNote);
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path.string() + suffix, ignored))
            std::filesystem::rename(path.string() + suffix, backup.string() + suffix, ignored);
    }
    damaged_ = false;  // a failure of the new file is its own, and said as such
    if (!OpenConnection(path.string(), true)) return false;
    persistent_ = true;
    damagedBackup_ = backup;
    int copied = 0;
    for (const auto& [key, value] : rows) copied += SetString(key, value) ? 1 : 0;
    Debug::LogWarning("PreferencesStore: '{0}' was damaged ({1}); it is kept as '{2}' and a new store started with the "
                      "{3} values that could still be read{4}",
                      path.string(), damage_, backup.string(), copied, complete ? "" : " (the rest is lost)");
    return true;
}

void PreferencesStore::LoadReadOnlyCopy(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    bool complete = false;
    const std::vector<std::pair<std::string, std::string>> rows = ReadRows(path, complete);
    if (!complete) return;
    int copied = 0;
    for (const auto& [key, value] : rows) copied += SetString(key, value) ? 1 : 0;
    readOnlyCopy_ = true;
    Debug::LogWarning("PreferencesStore: read {0} values from '{1}', which cannot be written; changes made in this "
                      "run will not be saved",
                      copied, path.string());
}

void PreferencesStore::Close() {
    Finalize();
    sqlite3_close(db_);
    db_ = nullptr;
    persistent_ = false;
    readOnlyCopy_ = false;
    noFolder_ = false;
    damaged_ = false;
    damage_.clear();
    damagedBackup_.clear();
    path_.clear();
    OpenConnection(":memory:", false);
}

bool PreferencesStore::OpenConnection(const std::string& target, bool file) {
    Finalize();
    sqlite3_close(db_);
    db_ = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    // SQLite quietly opens a file it may not write read-only; every save would then fail.
    if (rc == SQLITE_OK && file && sqlite3_db_readonly(db_, "main") == 1) {
        problem_ = "the file cannot be written";
        rc = SQLITE_READONLY;
    }
    // The integrity check only reads; it runs before anything could write to a damaged file.
    bool ok = rc == SQLITE_OK && (!file || Execute("PRAGMA quick_check")) &&
              Execute("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)") &&
              Prepare() && (!file || (Execute("PRAGMA journal_mode=WAL") && Execute("PRAGMA synchronous=FULL")));
    if (ok) {
        sqlite3_busy_timeout(db_, 500);
        return true;
    }
    if (file && db_ != nullptr) {
        const int code = sqlite3_errcode(db_) & 0xff;
        damaged_ = damaged_ || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    }
    std::string message = !problem_.empty() ? problem_ : (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    problem_.clear();
    if (file && damaged_) {
        damage_ = message;  // Open says it once: what became of the file, or why it stayed
    } else if (file) {
        Debug::LogError("PreferencesStore: cannot use '{0}': {1}; {2}", target, message, MemoryNote);
    } else {
        Debug::LogError("PreferencesStore: cannot create the in-memory store: {0}", message);
    }
    Finalize();
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
}

bool PreferencesStore::LimitPages(int pages) {
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
    return Execute(sql.c_str());
}

bool PreferencesStore::Execute(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    // quick_check answers with rows of problems, or the single row "ok".
    if (rc == SQLITE_ROW && sqlite3_strnicmp(sql, "PRAGMA quick_check", 18) == 0) {
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string verdictText = verdict != nullptr ? verdict : "";
        ok = verdictText == "ok";
        if (!ok) {
            // The report spans lines; the log line keeps its start on one line.
            for (char& c : verdictText) c = c == '\n' ? ' ' : c;
            if (verdictText.size() > 200) verdictText = verdictText.substr(0, 200) + "...";
            problem_ = "the integrity check failed: " + verdictText;
            damaged_ = true;
        }
    }
    sqlite3_finalize(statement);
    return ok;
}

bool PreferencesStore::Prepare() {
    return sqlite3_prepare_v2(db_, "SELECT value FROM preferences WHERE key = ?1", -1, &get_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              -1, &set_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM preferences WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK;
}

void PreferencesStore::Finalize() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(delete_);
    get_ = set_ = delete_ = nullptr;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string value(defaultValue);
    if (get_ == nullptr) return value;
    BindText(get_, 1, key);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        value.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
    } else if (rc != SQLITE_DONE) {
        LogSqliteError("read a value");
    }
    Release(get_);
    return value;
}

bool PreferencesStore::HasKey(std::string_view key) const {
    if (get_ == nullptr) return false;
    BindText(get_, 1, key);
    int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogSqliteError("look up a key");
    Release(get_);
    return rc == SQLITE_ROW;
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (set_ == nullptr) return false;
    BindText(set_, 1, key);
    BindText(set_, 2, value);
    return Step(set_, "write a value");
}

bool PreferencesStore::DeleteKey(std::string_view key) {
    if (delete_ == nullptr) return false;
    BindText(delete_, 1, key);
    return Step(delete_, "delete a key");
}

bool PreferencesStore::Save() {
    if (!persistent_) return false;
    if (Execute("PRAGMA wal_checkpoint(PASSIVE)")) return true;
    LogSqliteError("fold the write-ahead log");
    return false;
}

bool PreferencesStore::Step(sqlite3_stmt* statement, const char* operation) const {
    // A single statement outside BEGIN..COMMIT is its own transaction: done means committed.
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) LogSqliteError(operation);
    Release(statement);
    return rc == SQLITE_DONE;
}

void PreferencesStore::LogSqliteError(const char* operation) const {
    std::string where = persistent_ ? path_.string() : std::string("the in-memory store");
    Debug::LogError("PreferencesStore: could not {0} in '{1}': {2}", operation, where, sqlite3_errmsg(db_));
}

}  // namespace engine
