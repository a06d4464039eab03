/*
 * Decides whether an open SQLite file can serve as the preference store, and loads its rows if so.
 * The checks run from general to specific: file integrity, whether the file is empty, the table's
 * layout, then the rows. Damage and a wrong layout give Bad, which lets the caller move the file
 * aside; other SQLite errors give Failed, and the file stays where it is.
 */
#include "platform/prefs/PrefFileCheck.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs one constant query and hands each row to `onRow`; returns the final SQLite code.
template <class OnRow>
int query(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* stmt = nullptr;
    // SQLITE_OK from the prepare starts the loop, and anything but a row ends it, so callers test
    // for SQLITE_DONE. If the prepare fails, the loop is skipped and finalizing null does nothing.
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) onRow(stmt);
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string text(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The length is asked for after the text, as SQLite may convert the value first. Using it
    // keeps any zero bytes inside the string; NULL becomes an empty one.
    return p ? std::string(p, sqlite3_column_bytes(stmt, column)) : std::string();
}

PrefFileVerdict failure(sqlite3* db, int rc) {
    // Extended codes carry the primary code in the low byte: 779 & 0xff = 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? PrefFileVerdict::Bad : PrefFileVerdict::Failed, sqlite3_errmsg(db), rc};
}

// `pk` is the column's place in the primary key, counted from 1, or 0 if it is not part of it.
struct Column {
    std::string name, type;
    int pk;
    bool operator==(const Column&) const = default;
};

}  // namespace

// The value's storage class gives its type: the table is STRICT with an ANY column, so SQLite
// keeps each value exactly as bound. NaN is stored as NULL (SQLite has no NaN).
bool readPrefValue(sqlite3_stmt* stmt, int column, PrefValue& out, std::string& reason) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
        std::int64_t v = sqlite3_column_int64(stmt, column);
        // SQLite integers have 64 bits: 3000000000 is refused here, where a plain cast would
        // change its value.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            reason = "the integer " + std::to_string(v) + " is out of range";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    case SQLITE_FLOAT: out = static_cast<float>(sqlite3_column_double(stmt, column)); return true;
    case SQLITE_NULL: out = std::numeric_limits<float>::quiet_NaN(); return true;
    case SQLITE_TEXT: out = text(stmt, column); return true;
    default: reason = "a blob"; return false;  // nothing the game ever writes
    }
}

PrefFileVerdict inspectPrefFile(sqlite3* db, PrefFileContents& contents) {
    std::string check;
    // SQLite reads the file only when first needed, so this query is also where a file that is no
    // database shows up. A sound file gives the single row "ok"; otherwise the first problem is
    // kept.
    int rc = query(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = text(s, 0);
    });
    if (rc != SQLITE_DONE) return failure(db, rc);
    if (check != "ok") return {PrefFileVerdict::Bad, "quick_check: " + check};

    int objects = 0;
    rc = query(db, "SELECT count(*) FROM sqlite_schema", [&](sqlite3_stmt* s) {
        objects = sqlite3_column_int(s, 0);
    });
    if (rc != SQLITE_DONE) return failure(db, rc);
    // A new or empty file has no schema objects. `contents` is left as it was.
    if (objects == 0) return {PrefFileVerdict::Blank, ""};

    std::vector<Column> columns;
    rc = query(db, "SELECT name, type, pk FROM pragma_table_info('prefs')", [&](sqlite3_stmt* s) {
        columns.push_back({text(s, 0), text(s, 1), sqlite3_column_int(s, 2)});
    });
    if (rc != SQLITE_DONE) return failure(db, rc);
    if (columns.empty()) return {PrefFileVerdict::Bad, "no prefs table"};
    const std::vector<Column> expected{{"key", "TEXT", 1}, {"value", "ANY", 0}};
    // Stays 0 if the query finds no row, which then counts as not strict.
    int strict = 0;
    rc = query(db, "SELECT strict FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'",
               [&](sqlite3_stmt* s) { strict = sqlite3_column_int(s, 0); });
    if (rc != SQLITE_DONE) return failure(db, rc);
    if (columns != expected || !strict) return {PrefFileVerdict::Bad, "prefs table has another layout"};

    // Filled on the side, so a read that fails half-way leaves `contents` untouched.
    PrefFileContents loaded;
    rc = query(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* s) {
        PrefValue value;
        std::string reason;
        // One unreadable value costs only its own row, which is listed with the reason.
        if (readPrefValue(s, 1, value, reason)) loaded.rows.emplace(text(s, 0), std::move(value));
        else loaded.dropped.push_back({text(s, 0), reason});
    });
    if (rc != SQLITE_DONE) return failure(db, rc);
    contents = std::move(loaded);
    return {PrefFileVerdict::Store, ""};
}

std::string movePrefFileAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string aside = base;
    std::error_code ec;
    // The time has whole seconds, so a second file within the same second gets "-2", the next
    // "-3". Journal names are checked too, so that an older one is not overwritten.
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-journal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    // The main file goes first: if that fails, its sidecars are still beside it.
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // A journal left beside the bad file belongs to it, never to the fresh store.
    for (const char* sidecar : {"-journal", "-wal", "-shm"})
        if (fs::exists(path + sidecar, ec)) fs::rename(path + sidecar, aside + sidecar, ec);
    return aside;
}
