#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

// The SQLite file behind a PrefStore: one table of key/value rows, checked when opened and
// written in one transaction per save.
class PrefFile {
public:
    struct Row {
        const std::string& key;
        const PrefValue& value;
    };

    // Opens or creates the store at `path` and reads its rows into `rows`. A file that is not a
    // usable store (not a database, damaged, someone else's tables) is moved aside next to
    // itself and replaced by a fresh one, with one log line. Returns null, after one log line,
    // when the file cannot be opened at all.
    static std::unique_ptr<PrefFile> open(const std::string& path,
                                          std::map<std::string, PrefValue, std::less<>>& rows);
    ~PrefFile();
    PrefFile(const PrefFile&) = delete;
    PrefFile& operator=(const PrefFile&) = delete;

    // Inserts or replaces the rows in one transaction. On failure (one log line) the file is
    // left as it was after the last successful write.
    bool write(const std::vector<Row>& rows);

private:
    PrefFile(std::string path, sqlite3* db, sqlite3_stmt* upsert);

    std::string path_;
    sqlite3* db_;
    sqlite3_stmt* upsert_;
};
