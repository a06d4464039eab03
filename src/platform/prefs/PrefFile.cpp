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

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

void bindValue(sqlite3_stmt* stmt, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, 2, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) sqlite3_bind_null(stmt, 2);
        else sqlite3_bind_double(stmt, 2, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text64(stmt, 2, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
}

}  // namespace

std::unique_ptr<PrefFile> PrefFile::open(const std::string& path,
                                         std::map<std::string, PrefValue, std::less<>>& rows) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    for (bool movedAside = false;;) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        std::string reason;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            PrefFileVerdict verdict = inspectPrefFile(db, rows);
            reason = verdict.reason;
            if (verdict.kind == PrefFileVerdict::Store || verdict.kind == PrefFileVerdict::Blank) {
                sqlite3_stmt* upsert = nullptr;
                rc = sqlite3_exec(db, kSetUp, nullptr, nullptr, nullptr);
                if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr);
                if (rc == SQLITE_OK) return std::unique_ptr<PrefFile>(new PrefFile(path, db, upsert));
                reason = sqlite3_errmsg(db);
            } else if (verdict.kind == PrefFileVerdict::Bad && !movedAside) {
                sqlite3_close(db);
                std::string error;
                std::string aside = movePrefFileAside(path, error);
                if (aside.empty()) {
                    Log::line("prefs: " + path + " is not a usable store (" + reason +
                              ") and could not be moved aside: " + error);
                    return nullptr;
                }
                Log::line("prefs: " + path + " is not a usable store (" + reason + "); moved it to " +
                          aside + " and started a fresh one");
                movedAside = true;
                continue;
            }
        } else {
            reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        }
        sqlite3_close(db);
        Log::line("prefs: could not open " + path + ": " + reason);
        return nullptr;
    }
}

PrefFile::PrefFile(std::string path, sqlite3* db, sqlite3_stmt* upsert)
    : path_(std::move(path)), db_(db), upsert_(upsert) {}

PrefFile::~PrefFile() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

bool PrefFile::write(const std::vector<Row>& rows) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto row = rows.begin(); rc == SQLITE_OK && row != rows.end(); ++row) {
        sqlite3_bind_text64(upsert_, 1, row->key.data(), row->key.size(), SQLITE_STATIC, SQLITE_UTF8);
        bindValue(upsert_, row->value);
        rc = sqlite3_step(upsert_);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        else rc = sqlite3_extended_errcode(db_);
        sqlite3_reset(upsert_);
    }
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;

    Log::line("prefs: could not save " + path_ + ": " + sqlite3_errmsg(db_));
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}
