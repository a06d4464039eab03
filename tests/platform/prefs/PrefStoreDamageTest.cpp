/*
 * Feeds PrefStore a series of files it cannot use, plus two that merely hold nothing, and checks
 * what becomes of both the file and the store. Each corpus entry builds its bytes on demand,
 * either by spoiling a real store or by running SQL on a fresh database. The first test writes
 * them where the store lives, opens, saves and reopens it, then compares the moved file and the
 * log with what the entry expects. The second repeats the damage at one path to see that earlier
 * moved files survive.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PrefTestFiles.h"
#include "platform/base/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {

// A store of several pages, as a player's file looks after some play.
std::string realStoreBytes(const PrefTestDir& dir) {
    std::string path = dir.file("real.sqlite");
    {
        PrefStore store(path);
        // About 20 kB of values, more than one page can hold at 4096 bytes a page, so halving the
        // file or spoiling its second page hits real content.
        for (int i = 0; i < 200; ++i) store.SetString("key " + std::to_string(i), std::string(100, 'a' + i % 26));
        store.Save();
    }
    // Read only after the block above has ended, when the store's destructor has run.
    std::string bytes = readBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

std::string databaseBytes(const PrefTestDir& dir, const char* sql) {
    std::string path = dir.file("made.sqlite");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // A failed statement marks the test as failed but does not stop it, since a function that
    // returns a value cannot use ASSERT.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    std::string bytes = readBytes(path);
    // A leftover file would make the same CREATE TABLE fail on a second call in this directory.
    std::filesystem::remove(path);
    return bytes;
}

// The SQLite header keeps the page size big-endian at offset 16: bytes 0x10 0x00 give 4096. Needs
// at least 18 bytes of input.
int pageSize(const std::string& db) { return (static_cast<unsigned char>(db[16]) << 8) | static_cast<unsigned char>(db[17]); }

struct Damage {
    const char* name;
    bool movedAside;  // false: the file holds nothing and is simply initialised
    std::function<std::string(const PrefTestDir&)> bytes;
};

const std::vector<Damage>& corpus() {
    static const std::vector<Damage> damages{
        {"empty file", false, [](auto&) { return std::string(); }},
        {"database without tables", false,
         [](auto& dir) { return databaseBytes(dir, "PRAGMA user_version = 3"); }},
        {"text", true, [](auto&) { return std::string("Santa was here\n"); }},
        {"garbage", true,
         [](auto&) {
             // The fixed seed gives the same garbage on every run.
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             return bytes;
         }},
        {"truncated half-way", true,
         [](auto& dir) {
             std::string db = realStoreBytes(dir);
             return db.substr(0, db.size() / 2);
         }},
        {"flipped header bytes", true,
         [](auto& dir) {
             std::string db = realStoreBytes(dir);
             // Hits bytes 0, 5, 10 and 15, all inside the 16-byte signature that opens an SQLite
             // file.
             for (int i = 0; i < 16; i += 5) db[i] ^= 0x5a;
             return db;
         }},
        {"flipped page bytes", true,
         [](auto& dir) {
             std::string db = realStoreBytes(dir);
             // Pages count from 1, so page 2 starts one page size into the file. The header stays
             // intact, and with it the size read on each pass.
             for (int i = 0; i < 8; ++i) db[pageSize(db) + i] ^= 0xff;  // the prefs table's root page
             return db;
         }},
        {"someone else's table", true,
         [](auto& dir) {
             // A sound database: only its schema is foreign.
             return databaseBytes(dir, "CREATE TABLE scores (name TEXT, points INTEGER);"
                                       "INSERT INTO scores VALUES ('Rudolph', 9)");
         }},
        {"prefs table with other columns", true,
         [](auto& dir) { return databaseBytes(dir, "CREATE TABLE prefs (key TEXT PRIMARY KEY, v INTEGER) STRICT"); }},
        {"prefs table that is not strict", true,
         [](auto& dir) {
             return databaseBytes(dir, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY)");
         }},
    };
    return damages;
}

std::vector<std::filesystem::path> asideFiles(const PrefTestDir& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) found.push_back(entry.path());
    return found;
}

TEST(PrefStoreDamage, ABadFileIsMovedAsideOnceAndTheStoreStartsFresh) {
    for (const Damage& damage : corpus()) {
        SCOPED_TRACE(damage.name);
        PrefTestDir dir;
        const std::string bad = damage.bytes(dir);
        writeBytes(dir.file(), bad);
        Log::clear();
        {
            PrefStore store(dir.file());
            // The spoiled real stores were built with this key, so finding it would mean old
            // content had leaked into the fresh store.
            EXPECT_FALSE(store.HasKey("key 0"));
            EXPECT_FALSE(store.HasKey("Rudolph"));
            store.SetInt("LS", 4);
            store.Save();
        }
        PrefStore reopened(dir.file());
        EXPECT_EQ(reopened.GetInt("LS"), 4);

        std::vector<std::filesystem::path> aside = asideFiles(dir);
        if (!damage.movedAside) {
            EXPECT_TRUE(Log::lines().empty());
            EXPECT_TRUE(aside.empty());
            continue;
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(aside[0]), bad);
        // The log was cleared before the first open and not since, so one line also shows that
        // reopening reported nothing.
        ASSERT_EQ(Log::lines().size(), 1u);
        const std::string& line = Log::lines()[0];
        // The trailing space keeps a longer name that merely begins with the store's path, as a
        // moved file's may, from matching.
        EXPECT_NE(line.find(dir.file() + " "), std::string::npos) << line;
        EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    }
}

TEST(PrefStoreDamage, AnEarlierMovedAsideFileIsKept) {
    PrefTestDir dir;
    for (const char* bad : {"first bad file", "second bad file", "third bad file"}) {
        writeBytes(dir.file(), bad);
        PrefStore store(dir.file());
    }
    std::vector<std::string> kept;
    for (const auto& path : asideFiles(dir)) kept.push_back(readBytes(path));
    // Directory iteration has no set order, so the contents are sorted to match the alphabetical
    // list below.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad file", "second bad file", "third bad file"}));
    EXPECT_EQ(Log::lines().size(), 3u);
}

}  // namespace
