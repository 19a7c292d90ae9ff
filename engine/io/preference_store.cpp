/*
 * Keeps key-value preferences in an SQLite table, with statements prepared once in open and reused
 * by each call. The constructor tries the file several times, moves a corrupt one aside, and falls
 * back to a database in memory, so the game can go on without its file. Reads step a statement
 * themselves and return the fallback on failure, while writes and deletes go through run, which
 * retries passing errors. A StatementUse resets each statement after use, because the same handles
 * serve the next call.
 */
#include "engine/io/preference_store.h"

#include "engine/core/log.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace vt {
namespace {

// The value column has no declared type, so SQLite applies no conversion and each value keeps the
// type it was bound with. The getters depend on that when they compare column types.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Indexed by PreferenceStore::Statement.
constexpr const char* kStatements[] = {
    "SELECT value FROM preferences WHERE key = ?1",
    "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)",
    "SELECT 1 FROM preferences WHERE key = ?1",
    "DELETE FROM preferences WHERE key = ?1",
    "DELETE FROM preferences",
};

// Runs a statement that has no parameters; `firstValue` receives the first column of the first row.
bool Execute(sqlite3* db, const char* sql, std::string& error, std::string* firstValue = nullptr) {
    auto keepFirst = [](void* target, int columns, char** values, char**) {
        auto* out = static_cast<std::string*>(target);
        // Later rows find the string already filled and leave it alone. Returning 0 lets
        // sqlite3_exec carry on with the remaining rows.
        if (out && out->empty() && columns > 0 && values[0]) *out = values[0];
        return 0;
    };
    char* message = nullptr;
    if (sqlite3_exec(db, sql, keepFirst, firstValue, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    // sqlite3_exec allocates the message and the caller must free it; freeing null does nothing.
    sqlite3_free(message);
    return false;
}

// Only these mean the file itself is damaged; anything else (a full disk, a lock, an I/O error, a
// permission) may pass and must not cost the player the preferences.
bool IsCorruption(int code) {
    // The low byte of an extended result code is its primary code.
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// Errors worth another try: they come and go with other processes and the disk.
bool IsPassing(int code) {
    // An extended code such as 266, a failed read, masks to 10, SQLITE_IOERR, and so counts as
    // passing.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return true;
    default:
        return false;
    }
}

// Three tries with a pause between them, so at most two pauses. The constructor and run share both
// values.
constexpr int kAttempts = 3;
constexpr auto kRetryPause = std::chrono::milliseconds(50);

// Leaves a statement ready for its next use whichever way the caller leaves.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        if (!statement_) return;
        // A SELECT left un-reset after a row would keep its read transaction open. Reset does not
        // remove the bound values, hence the separate clear.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Tries "x.damaged", then "x.damaged-1", "x.damaged-2" and so on, so files set aside earlier are
// kept.
std::string FreeDamagedName(const std::string& path) {
    std::string candidate = path + ".damaged";
    for (int n = 1; std::filesystem::exists(candidate); ++n)
        candidate = path + ".damaged-" + std::to_string(n);
    return candidate;
}

// An empty view may have no data pointer, which SQLite would bind as NULL rather than as "".
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the view need not outlive the call. The
    // length is given in bytes because a view has no terminator.
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

} // namespace

// An empty path asks for a store in memory from the start, with no error logged unless that fails
// too.
PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {
    std::string error;
    if (path_.empty()) {
        inMemory_ = true;
        if (!open(":memory:", error)) Log::Error("preferences: cannot create a store in memory: " + error);
        return;
    }
    bool corrupt = false;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (open(path_, error)) return;
        corrupt = IsCorruption(lastCode_);
        // A failed open can leave a handle and some prepared statements behind, so each attempt
        // starts by clearing them. lastCode_ is untouched by this.
        close();
        // Waiting does not repair a corrupt file, so the remaining tries are skipped.
        if (corrupt) break;
        if (attempt < kAttempts) std::this_thread::sleep_for(kRetryPause);
    }
    if (corrupt) {
        moveAside(error);
        // With the damaged file out of the way this creates a new one. If the move failed, the
        // open meets the same file and the store ends up in memory.
        if (open(path_, error)) return;
        close();
    }
    // The file is left as it is: the next run may read it again.
    Log::Error("preferences: cannot open '" + path_ + "': " + error + "; preferences last only for this run");
    close();
    inMemory_ = true;
    if (!open(":memory:", error)) Log::Error("preferences: cannot create a store in memory: " + error);
}

PreferenceStore::~PreferenceStore() {
    close();
}

// Connects, sets the connection up, checks the file and prepares the statements. On failure it
// fills error and lastCode_ but leaves the handles for close to release.
bool PreferenceStore::open(const std::string& file, std::string& error) {
    lastCode_ = SQLITE_OK;
    auto failed = [&](std::string message) {
        // The code is taken before close drops the connection, as the constructor uses it to tell
        // corruption from other failures.
        if (db_) lastCode_ = sqlite3_extended_errcode(db_);
        error = std::move(message);
        return false;
    };
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return failed(db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    std::string check;
    // synchronous = FULL syncs the journal at each commit, so a value is on the disk once set;
    // NORMAL would leave it there only at the next checkpoint, lost to a power loss until then.
    if (!Execute(db_, "PRAGMA journal_mode = WAL", error) ||
        !Execute(db_, "PRAGMA synchronous = FULL", error) ||
        !Execute(db_, "PRAGMA quick_check", error, &check) || !Execute(db_, kSchema, error))
        return failed(error);
    if (check != "ok") {
        lastCode_ = SQLITE_CORRUPT;
        error = "integrity check failed: " + check;
        return false;
    }
    // kStatements and the Statement enum must keep the same order, since the index joins them. The
    // persistent flag tells SQLite that the statements will be kept for a long time.
    for (int i = 0; i < StatementCount; ++i) {
        if (sqlite3_prepare_v3(db_, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK)
            return failed(sqlite3_errmsg(db_));
    }
    return true;
}

// Statements are finalized first, because sqlite3_close_v2 keeps a connection alive while any
// remain. Null handles are accepted by both calls, so closing twice does no harm.
void PreferenceStore::close() {
    for (sqlite3_stmt*& s : statements_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Must run with the database closed, as the constructor arranges, because it renames the files
// underneath it.
void PreferenceStore::moveAside(const std::string& reason) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) {
        Log::Error("preferences: cannot open '" + path_ + "': " + reason);
        return;
    }
    const std::string aside = FreeDamagedName(path_);
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        Log::Error("preferences: '" + path_ + "' is unreadable (" + reason +
                   ") and cannot be moved aside: " + ec.message());
        return;
    }
    // SQLite finds these companions by the database's name. Left behind, the old log would sit
    // beside the new file; moved along, it stays with the data it belongs to.
    for (const char* suffix : {"-wal", "-shm"})
        if (std::filesystem::exists(path_ + suffix, ec))
            std::filesystem::rename(path_ + suffix, aside + suffix, ec);
    Log::Error("preferences: '" + path_ + "' is unreadable (" + reason + "); moved it to '" + aside +
               "' and started with empty preferences");
}

sqlite3_stmt* PreferenceStore::statement(Statement which, std::string_view key) {
    sqlite3_stmt* s = statements_[which];
    // Binds the key as parameter 1, which each statement but DeleteAll has. A null result means
    // the statement was not prepared, and callers must allow for it.
    if (s && which != DeleteAll) BindText(s, 1, key);
    return s;
}

// sqlite3_errmsg describes the connection's latest failed call, so report before making another
// SQLite call.
void PreferenceStore::reportError(std::string_view what, std::string_view key) {
    std::string message =
        "preferences '" + (inMemory_ ? std::string("(memory)") : path_) + "': cannot " + std::string(what);
    if (!key.empty()) message += " '" + std::string(key) + "'";
    message += ": ";
    message += db_ ? sqlite3_errmsg(db_) : "the store is not open";
    Log::Error(message);
}

// Runs a statement that returns no rows; a null one is reported as a failure, so the setters can
// pass on what statement gave them.
bool PreferenceStore::run(sqlite3_stmt* s, std::string_view what, std::string_view key) {
    if (!s) {
        reportError(what, key);
        return false;
    }
    StatementUse use(s);
    for (int attempt = 1;; ++attempt) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) return true;
        if (attempt == kAttempts || !IsPassing(rc)) break;
        // Reset readies the statement for another step and keeps its bindings, so the retry uses
        // the same key and value.
        sqlite3_reset(s);
        std::this_thread::sleep_for(kRetryPause);
    }
    reportError(what, key);
    return false;
}

int PreferenceStore::getInt(std::string_view key, int fallback) {
    sqlite3_stmt* s = statement(Select, key);
    if (!s) return fallback;
    StatementUse use(s);
    int rc = sqlite3_step(s);
    // The type is checked before reading because sqlite3_column_int would convert other types. A
    // key stored by setFloat therefore gives the fallback here, and SQLITE_DONE, meaning no such
    // key, gives it without an error.
    if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER) return sqlite3_column_int(s, 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportError("read", key);
    return fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) {
    sqlite3_stmt* s = statement(Select, key);
    if (!s) return fallback;
    StatementUse use(s);
    int rc = sqlite3_step(s);
    // As strict as getInt: an integer 3 stored by setInt is not read as 3.0.
    if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_FLOAT)
        return static_cast<float>(sqlite3_column_double(s, 0));
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportError("read", key);
    return fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) {
    sqlite3_stmt* s = statement(Select, key);
    if (!s) return std::string(fallback);
    StatementUse use(s);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The byte count keeps embedded zero characters, and the copy is made before StatementUse
        // resets the statement, which would invalidate the text pointer.
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportError("read", key);
    return std::string(fallback);
}

void PreferenceStore::setInt(std::string_view key, int value) {
    sqlite3_stmt* s = statement(Upsert, key);
    if (s) sqlite3_bind_int(s, 2, value);
    run(s, "write", key);
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    sqlite3_stmt* s = statement(Upsert, key);
    if (s) sqlite3_bind_double(s, 2, value);
    run(s, "write", key);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    sqlite3_stmt* s = statement(Upsert, key);
    if (s) BindText(s, 2, value);
    run(s, "write", key);
}

bool PreferenceStore::hasKey(std::string_view key) {
    sqlite3_stmt* s = statement(Exists, key);
    if (!s) return false;
    StatementUse use(s);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) reportError("look up", key);
    // Any stored type counts, so a key can exist while a getter of another type still returns its
    // fallback.
    return rc == SQLITE_ROW;
}

void PreferenceStore::deleteKey(std::string_view key) {
    run(statement(Delete, key), "delete", key);
}

void PreferenceStore::deleteAll() {
    run(statement(DeleteAll, {}), "delete every key", {});
}

void PreferenceStore::flush() {
    // A database in memory has no write-ahead log to copy back.
    if (!db_ || inMemory_) return;
    // A full checkpoint copies the whole write-ahead log into the main file and syncs it.
    // Committed values do not wait for this, given the FULL setting made in open.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK)
        reportError("flush to disk", {});
}

} // namespace vt
