#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vt {

// Persistent key-value store of integers, floats and strings in one SQLite database (WAL journal).
// Each set is its own committed transaction, synced to the disk before it returns, so it survives a
// crash of the process or a power loss at once; flush() also folds the journal into the database.
// A key holds one value of one type: reading it as another type gives the fallback. A missing key
// reads as the fallback (0, 0.0 or "").
//
// Only a database SQLite reports as corrupt (or not a database) is moved aside to "<file>.damaged"
// (or "<file>.damaged-N") and replaced by a fresh one. Any other failure to open it (a lock, a full
// disk, an I/O error, a permission) is retried, then logged, and the file is left as it is while the
// store lives in memory for the rest of the run. Writes that fail for a passing reason are retried,
// then logged. No operation throws or stops the game.
class PreferenceStore {
public:
    // An empty path keeps the store in memory.
    explicit PreferenceStore(std::string path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int getInt(std::string_view key, int fallback = 0);
    float getFloat(std::string_view key, float fallback = 0.0f);
    std::string getString(std::string_view key, std::string_view fallback = {});
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes everything to the database file and syncs it to disk.
    void flush();

    const std::string& path() const { return path_; }
    bool inMemory() const { return inMemory_; }

private:
    enum Statement { Select, Upsert, Exists, Delete, DeleteAll, StatementCount };

    bool open(const std::string& file, std::string& error);
    void close();
    void moveAside(const std::string& reason);
    sqlite3_stmt* statement(Statement which, std::string_view key);
    bool run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    void reportError(std::string_view what, std::string_view key);

    std::string path_;
    bool inMemory_ = false;
    int lastCode_ = 0; // the SQLite result code of the last failed open()
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[StatementCount] = {};
};

} // namespace vt
