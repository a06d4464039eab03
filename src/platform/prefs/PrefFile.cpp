#include "platform/prefs/PrefFile.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/prefs/PrefFileCheck.h"

namespace {

// Another copy of the game may hold the file for a moment; waiting longer would stall a frame.
constexpr int kBusyTimeoutMs = 200;

// Rollback journal, synced at every step of a commit: a save killed half-way is rolled back from
// the journal on the next open, and a returned save is on disk. EXTRA also syncs the directory
// after the journal is deleted (the commit point), which FULL leaves to chance on power loss.
constexpr const char* kSetUp =
    "PRAGMA journal_mode = DELETE;"
    "PRAGMA synchronous = EXTRA;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT;";

constexpr const char* kSet =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// The addition happens here, on the value the file holds at the moment of the save, so that
// another copy of the game adding to the same key in between is counted too. What is there is
// first brought into [?3, ?4] (absent, or not an int, counts as 0); so is the sum.
constexpr const char* kAdd =
    "INSERT INTO prefs (key, value) VALUES (?1, max(?3, min(?4, max(?3, min(?4, 0)) + ?2))) "
    "ON CONFLICT (key) DO UPDATE SET value = max(?3, min(?4, "
    "  CASE WHEN typeof(value) = 'integer' THEN max(?3, min(?4, value)) ELSE max(?3, min(?4, 0)) END + ?2)) "
    "RETURNING value";

// A starting value, kept only where the key is new; the no-op update returns what is there.
constexpr const char* kIfAbsent =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = value "
    "RETURNING value";

void bindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, index, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) sqlite3_bind_null(stmt, index);
        else sqlite3_bind_double(stmt, index, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
}

PrefFileError errorOf(sqlite3* db, int rc) {
    return {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

}  // namespace

std::unique_ptr<PrefFile> PrefFile::open(const std::string& path, PrefFileContents& contents, PrefFileError& error) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    for (bool movedAside = false;;) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            error = errorOf(db, rc);
            sqlite3_close(db);
            return nullptr;
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        PrefFileVerdict verdict = inspectPrefFile(db, contents);
        if (verdict.kind == PrefFileVerdict::Store || verdict.kind == PrefFileVerdict::Blank) {
            std::unique_ptr<PrefFile> file(new PrefFile(db));
            if (file->prepare()) return file;
            error = errorOf(db, sqlite3_extended_errcode(db));
            return nullptr;  // closes the database
        }
        sqlite3_close(db);
        if (verdict.kind == PrefFileVerdict::Bad && !movedAside) {
            std::string why;
            std::string aside = movePrefFileAside(path, why);
            if (aside.empty()) {
                error = {SQLITE_CORRUPT, "not a usable store (" + verdict.reason + ") and could not be moved aside: " + why};
                return nullptr;
            }
            Log::line("prefs: " + path + " is not a usable store (" + verdict.reason + "); moved it to " + aside +
                      " and started a fresh one");
            movedAside = true;
            continue;
        }
        error = {verdict.code ? verdict.code : SQLITE_CORRUPT, verdict.reason};
        return nullptr;
    }
}

PrefFile::PrefFile(sqlite3* db) : db_(db) {}

PrefFile::~PrefFile() {
    for (sqlite3_stmt* stmt : {set_, add_, ifAbsent_}) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

bool PrefFile::prepare() {
    return sqlite3_exec(db_, kSetUp, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, kSet, -1, &set_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, kAdd, -1, &add_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, kIfAbsent, -1, &ifAbsent_, nullptr) == SQLITE_OK;
}

// Runs one change's statement to its end; returns SQLite's code (SQLITE_OK when done).
int PrefFile::apply(const Change& change, std::optional<PrefValue>& after) {
    sqlite3_stmt* stmt = change.kind == PrefChange::Add        ? add_
                         : change.kind == PrefChange::IfAbsent ? ifAbsent_
                                                               : set_;
    sqlite3_bind_text64(stmt, 1, change.key.data(), change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (change.kind == PrefChange::Add) {
        sqlite3_bind_int64(stmt, 2, change.delta);
        sqlite3_bind_int(stmt, 3, change.min);
        sqlite3_bind_int(stmt, 4, change.max);
    } else {
        bindValue(stmt, 2, change.value);
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        PrefValue value;
        std::string unreadable;
        if (readPrefValue(stmt, 0, value, unreadable)) after = std::move(value);
    }
    rc = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

bool PrefFile::write(const std::vector<Change>& changes, std::vector<std::optional<PrefValue>>& after,
                     PrefFileError& error) {
    after.assign(changes.size(), std::nullopt);
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) rc = apply(changes[i], after[i]);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;

    error = errorOf(db_, sqlite3_extended_errcode(db_));
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}
