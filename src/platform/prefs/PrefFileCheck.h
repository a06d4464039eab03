#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

// What a store file holds: its rows, and the keys whose values the game cannot read (an
// integer out of range, a blob), which are left in the file untouched.
struct PrefFileContents {
    std::map<std::string, PrefValue, std::less<>> rows;
    struct Dropped {
        std::string key, reason;
    };
    std::vector<Dropped> dropped;
};

// What opening an existing file found. SQLite opens garbage, empty and truncated files without
// complaint, so a file counts as a store only after these checks.
struct PrefFileVerdict {
    enum Kind {
        Store,   // our table, readable throughout: its rows were loaded
        Blank,   // a database with nothing in it (a new or 0-byte file): initialise it
        Bad,     // not a database, damaged or someone else's tables: move it aside
        Failed,  // could not be read for another reason (locked, I/O): leave it alone
    };
    Kind kind;
    std::string reason;
    int code = 0;  // SQLite's result code, when it said what went wrong
};

// Checks the database open on `db` and, when it is a store, loads its rows into `contents`.
PrefFileVerdict inspectPrefFile(sqlite3* db, PrefFileContents& contents);

// The value in `column` of a row; false, with `reason` set, for one the game cannot hold.
bool readPrefValue(sqlite3_stmt* stmt, int column, PrefValue& out, std::string& reason);

// Renames `path` (and any journal beside it) to "<path>.corrupt-<unix time>", adding "-2", "-3"…
// rather than replacing an earlier one. Returns the new name, or "" with `error` set.
std::string movePrefFileAside(const std::string& path, std::string& error);
