#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vt {

// Persistent key-value store of integers, floats and strings in one SQLite database (WAL journal).
// Each set is its own committed transaction, so it survives a crash of the process at once; flush()
// also makes everything durable against a power loss. A key holds one value of one type: reading it
// as another type gives the fallback. A missing key reads as the fallback (0, 0.0 or "").
//
// A database that cannot be opened or read is logged as an error and moved aside to
// "<file>.damaged" (or "<file>.damaged-N"), and a fresh one is created in its place; if even that
// fails the store lives in memory for the rest of the run. No operation throws or stops the game.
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
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[StatementCount] = {};
};

} // namespace vt
