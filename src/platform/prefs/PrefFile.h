#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PrefFileCheck.h"
#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

// Why the file could not be opened or written: SQLite's result code and its message.
struct PrefFileError {
    int code = 0;
    std::string message;
};

// The SQLite file behind a PrefStore: one table of key/value rows, checked when opened and
// written in one transaction per save.
class PrefFile {
public:
    // One change to save: `value` for Set and IfAbsent; for Add, `delta` is added to the int
    // the file holds, the result kept within [min, max].
    struct Change {
        const std::string& key;
        const PrefValue& value;
        PrefChange kind = PrefChange::Set;
        int64_t delta = 0;
        int min = 0, max = 0;
    };

    // Opens or creates the store at `path` and reads what it holds into `contents`. A file that
    // is not a usable store (not a database, damaged, someone else's tables) is moved aside next
    // to itself and replaced by a fresh one, with one log line. Returns null, with `error` set,
    // when the file cannot be opened or read (locked, unreadable, damaged and immovable).
    static std::unique_ptr<PrefFile> open(const std::string& path, PrefFileContents& contents, PrefFileError& error);
    ~PrefFile();
    PrefFile(const PrefFile&) = delete;
    PrefFile& operator=(const PrefFile&) = delete;

    // Applies the changes in one transaction. For Add and IfAbsent, `after[i]` receives what the
    // file holds under the key once the change is made (nothing for a value the game cannot
    // hold). On failure, with `error` set, the file is left as after the last successful write.
    bool write(const std::vector<Change>& changes, std::vector<std::optional<PrefValue>>& after, PrefFileError& error);

private:
    PrefFile(sqlite3* db);
    bool prepare();
    int apply(const Change& change, std::optional<PrefValue>& after);

    sqlite3* db_;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* add_ = nullptr;
    sqlite3_stmt* ifAbsent_ = nullptr;
};
