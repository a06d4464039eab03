/*
 * Checks what a PrefStore keeps, mostly by writing through one store and reading through another
 * opened later on the same file. The put and take helpers choose the typed setter or getter from a
 * variant, so one table of cases covers int, float and string. OtherConnection goes around the
 * store to change rows or hold a lock, and ScopedEnv redirects the default path. Where a
 * PrefTestDir is used it comes before the stores, so they close before their directory is removed;
 * it also clears the shared log that several tests inspect.
 */
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "PrefTestFiles.h"
#include "platform/base/Log.h"

namespace {

// The setter follows from the type held by the variant. The last branch takes whatever is neither
// int nor float to be a string; std::get would throw otherwise.
void put(PrefStore& store, const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    else store.SetString(key, std::get<std::string>(value));
}

// Reads `key` with the getter of `like`'s type; nullopt when it gives back the (odd) default.
std::optional<PrefValue> take(const PrefStore& store, const std::string& key, const PrefValue& like) {
    // A missing key and a value of another type both come back as the default, so the defaults are
    // values that no round-trip case uses.
    if (std::holds_alternative<int>(like)) {
        int v = store.GetInt(key, 12345);
        if (v != 12345) return v;
    } else if (std::holds_alternative<float>(like)) {
        float v = store.GetFloat(key, -12345.5f);
        // A NaN read back passes this test, because it compares unequal to everything, and so is
        // returned as found.
        if (v != -12345.5f) return v;
    } else {
        std::string v = store.GetString(key, "<default>");
        if (v != "<default>") return v;
    }
    return std::nullopt;
}

// Floats are compared by their bits: == would call a NaN different from itself and would accept
// 0.0f for -0.0f, hiding a lost sign. The types are compared first, because std::get<float>(b)
// throws when b holds something else.
bool sameBits(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<unsigned>(*f) == std::bit_cast<unsigned>(std::get<float>(b));
    return a == b;
}

struct Case {
    std::string key;
    PrefValue value;
};

// Built on the first call and then shared by reference. Keys must be unique, since the whole list
// goes into one store and a repeated key would keep just its last value. The embedded nul case
// passes a length of 3, because a string made from the bare literal would end after "a".
const std::vector<Case>& roundTripCases() {
    static const std::vector<Case> cases{
        {"LS", 3},
        {"ls", -7},  // keys are case-sensitive
        {"int max", INT_MAX},
        {"int min", INT_MIN},
        {"zero", 0},
        {"Sound", 0.9f},
        {"negative zero", -0.0f},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"float max", FLT_MAX},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"Skybox", std::string("Day")},
        {"empty string", std::string()},
        {"unicode", std::string("R\u00e9nne \u2744 \u96ea")},
        {"embedded nul", std::string("a\0b", 3)},
        {"long", std::string(20000, 'x')},
        {"", 42},  // the empty key is a key like any other
        {"'); DROP TABLE prefs; --", std::string("still just a key")},
        {"Sleighs/Reindeer 1", 1},
    };
    return cases;
}

TEST(PrefStore, EveryTypeSurvivesAReopen) {
    PrefTestDir dir;
    {
        PrefStore store(dir.file());
        for (const Case& c : roundTripCases()) put(store, c.key, c.value);
        store.Save();
    }
    PrefStore reopened(dir.file());
    for (const Case& c : roundTripCases()) {
        std::optional<PrefValue> got = take(reopened, c.key, c.value);
        // Has to stop the test on failure, as the next line dereferences got.
        ASSERT_TRUE(got.has_value()) << "key '" << c.key << "'";
        EXPECT_TRUE(sameBits(*got, c.value)) << "key '" << c.key << "'";
        EXPECT_TRUE(reopened.HasKey(c.key));
    }
    // Odd keys and extreme values are legal, so none of them may cause a warning on saving or
    // loading.
    EXPECT_TRUE(Log::lines().empty());
}

TEST(PrefStore, AKeyTakesTheTypeOfItsLastWrite) {
    PrefTestDir dir;
    {
        PrefStore store(dir.file());
        store.SetInt("Brightness", 1);
        store.Save();
        // Brightness changes type when its int is already in the file, Skybox while its string is
        // still waiting to be saved. Both ways must end with the last type.
        store.SetFloat("Brightness", 0.25f);
        store.SetString("Skybox", "Day");
        store.SetInt("Skybox", 1);
        store.Save();
    }
    PrefStore reopened(dir.file());
    EXPECT_EQ(reopened.GetFloat("Brightness", -1), 0.25f);
    // The earlier int 1 is gone and the float is not converted to 0: the key reads as the default.
    EXPECT_EQ(reopened.GetInt("Brightness", -1), -1);
    EXPECT_EQ(reopened.GetInt("Skybox", -1), 1);
    EXPECT_EQ(reopened.GetString("Skybox", "Night"), "Night");
}

TEST(PrefStore, ReadingAnotherTypeGivesTheDefault) {
    PrefTestDir dir;
    PrefStore first(dir.file());
    first.SetInt("i", 7);
    first.SetFloat("f", 0.5f);
    // Text that looks like a number stays text: GetInt below gives its default 9, not 7.
    first.SetString("s", "7");
    first.Save();
    PrefStore reopened(dir.file());
    // The same checks run on the store that wrote the values and on one that loaded them, so the
    // type must be kept in memory and in the file.
    for (const PrefStore* store : {&first, &reopened}) {
        EXPECT_EQ(store->GetFloat("i", 2.5f), 2.5f);
        EXPECT_EQ(store->GetString("i", "d"), "d");
        EXPECT_EQ(store->GetInt("f", 9), 9);
        EXPECT_EQ(store->GetString("f"), "");
        EXPECT_EQ(store->GetInt("s", 9), 9);
        EXPECT_EQ(store->GetFloat("s"), 0.0f);
        // HasKey asks only whether the key exists, whatever type its value has.
        EXPECT_TRUE(store->HasKey("i") && store->HasKey("f") && store->HasKey("s"));
    }
}

TEST(PrefStore, AbsentKeysReadAsTheCallersDefault) {
    for (const char* path : {"", ":memory:"}) {
        PrefStore store(path);
        EXPECT_EQ(store.GetInt("Tutorial"), 0);
        EXPECT_EQ(store.GetInt("Stars"), 0);
        EXPECT_EQ(store.GetInt("Music", 1), 1);
        EXPECT_EQ(store.GetString("Skybox", "Night"), "Night");
        EXPECT_EQ(store.GetFloat("Sound", 0.9f), 0.9f);
        EXPECT_FALSE(store.HasKey("Tutorial"));
        store.SetInt("LS", 2);
        EXPECT_FALSE(store.HasKey("ls"));
        EXPECT_EQ(store.GetInt("ls", -1), -1);
    }
}

TEST(PrefStore, WritesAreReadBackAtOnceButReachTheFileOnlyOnSave) {
    PrefTestDir dir;
    {
        PrefStore store(dir.file());
        store.SetInt("Tutorial", 1);
        EXPECT_EQ(store.GetInt("Tutorial"), 1);
        EXPECT_TRUE(store.HasKey("Tutorial"));
        // The store is destroyed with this change still pending, and the reopened store shows that
        // destruction does not save it.
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    PrefStore reopened(dir.file());
    EXPECT_FALSE(reopened.HasKey("Tutorial"));
}

TEST(PrefStore, InMemoryStoreWritesNoFile) {
    PrefTestDir dir;
    const std::filesystem::path cwd = std::filesystem::current_path();
    // A store that took ":memory:" for a file name would create that file in the working
    // directory, so the test moves into an empty one where it would be seen.
    std::filesystem::current_path(dir.path());
    {
        PrefStore store(":memory:");
        store.SetInt("C", 5);
        store.Save();
        EXPECT_FALSE(store.HasUnsavedChanges());
        EXPECT_EQ(store.GetInt("C"), 5);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // The working directory belongs to the whole process, so it is put back before the test
    // directory is deleted.
    std::filesystem::current_path(cwd);
}

// Runs one statement on the store file through a connection of its own, as another copy of the
// game (or a user with the sqlite3 tool) would.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~OtherConnection() { sqlite3_close(db_); }
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

TEST(PrefStore, SaveWritesOnlyTheKeysChangedSinceTheLastSave) {
    PrefTestDir dir;
    PrefStore store(dir.file());
    store.SetInt("V", 1);
    store.SetInt("W1", 1);
    store.Save();
    // The row goes from 1 to 5 behind the store's back. A save that wrote out everything in memory
    // would put the 1 back. The temporary connection closes with this statement and holds no lock
    // afterwards.
    ASSERT_EQ(OtherConnection(dir.file()).exec("UPDATE prefs SET value = 5 WHERE key = 'W1'"), SQLITE_OK);

    store.SetInt("W1", 1);  // the value it already holds: nothing to save
    EXPECT_FALSE(store.HasUnsavedChanges());
    store.SetInt("V", 2);
    store.Save();

    PrefStore reopened(dir.file());
    EXPECT_EQ(reopened.GetInt("V"), 2);
    EXPECT_EQ(reopened.GetInt("W1"), 5);
}

TEST(PrefStore, AFailedSaveIsLoggedOnceAndRetried) {
    PrefTestDir dir;
    PrefStore store(dir.file());
    store.SetInt("C", 10);
    store.Save();

    OtherConnection other(dir.file());
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store.Save();  // nothing changed: must not even wait for the lock
    EXPECT_TRUE(Log::lines().empty());

    store.SetInt("C", 4);
    store.Save();
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("could not save " + dir.file()), std::string::npos) << Log::lines()[0];
    // The failed save loses nothing: the new value can be read and stays marked as unsaved for a
    // later try.
    EXPECT_EQ(store.GetInt("C"), 4);
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.problem());
    EXPECT_EQ(store.problem()->text, "Progress can't be saved: the save file is locked by another program");

    store.Retry();  // still locked: tried, and not logged again
    EXPECT_EQ(Log::lines().size(), 1u);

    // A save soon after a failure leaves the file alone rather than wait for the lock again.
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    store.SetInt("C", 119);
    store.Save();
    EXPECT_TRUE(store.HasUnsavedChanges());
    store.Retry();
    // Success clears the problem and adds no line to the log, which still holds just the first
    // failure.
    EXPECT_FALSE(store.problem());
    EXPECT_EQ(Log::lines().size(), 1u);
    // The pending 4 was replaced by 119 before any save got through, so the file goes straight
    // from 10 to 119.
    EXPECT_EQ(PrefStore(dir.file()).GetInt("C"), 119);
}

TEST(PrefStore, ALockedFileIsNotTakenForADamagedOne) {
    PrefTestDir dir;
    {
        PrefStore store(dir.file());
        store.SetInt("W2", 1);
        store.Save();
    }
    OtherConnection other(dir.file());
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    // The store comes up usable without having read the file; W2 is unknown to it until Retry gets
    // in.
    PrefStore store(dir.file());
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("could not open " + dir.file()), std::string::npos) << Log::lines()[0];
    store.SetInt("W3", 1);

    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    store.Retry();  // opens the file now, keeping what it held
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(store.GetInt("W2"), 1);
    PrefStore reopened(dir.file());
    EXPECT_EQ(reopened.GetInt("W2"), 1);
    EXPECT_EQ(reopened.GetInt("W3"), 1);
    // The directory holds one entry, so the locked file was not set aside and no second file was
    // left next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Sets (or, with nullptr, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv and unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was not set, so it is removed again rather than left as
    // an empty string.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefStore, DefaultPathFollowsXdgDataHome) {
    PrefTestDir dir;
    // HOME points into the test directory, so the fallback path never leads to the real user's
    // save file.
    ScopedEnv home("HOME", dir.path().c_str());
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(PrefStore::defaultPath(), dir.file(".local/share/sleigh-run/prefs.sqlite"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");  // invalid: ignored
        EXPECT_EQ(PrefStore::defaultPath(), dir.file(".local/share/sleigh-run/prefs.sqlite"));
    }
    std::string data = dir.file("new/data");
    ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
    EXPECT_EQ(PrefStore::defaultPath(), data + "/sleigh-run/prefs.sqlite");
    {
        PrefStore store(PrefStore::defaultPath());  // creates the missing directories
        store.SetString("Skybox", "Day");
        store.Save();
    }
    EXPECT_EQ(PrefStore(PrefStore::defaultPath()).GetString("Skybox"), "Day");
    EXPECT_TRUE(Log::lines().empty());
}

}  // namespace
