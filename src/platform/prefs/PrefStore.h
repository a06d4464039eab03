#pragma once
#include <chrono>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/prefs/PrefValue.h"

class PrefFile;
struct PrefFileError;

// What keeps the game from being saved, in words for the player.
struct PrefProblem {
    enum Kind { Locked, ReadOnly, DiskFull, CannotOpen, Damaged, Failed };
    Kind kind;
    std::string text;  // "Progress can't be saved: the save file is locked by another program"
};

// Everything the game remembers between runs: int, float and string values by key, kept in
// memory and written to an SQLite file by Save(). Reading a key that is absent, or that holds
// another type, gives the caller's default. Nothing is ever deleted.
//
// The store never writes a value it did not read or that the game did not change: only the
// keys changed since the last save are written, and when the file could not be read at first
// (another program holding it), the first successful open loads what the file holds and puts
// only this run's changes on top. Counters that two copies of the game may both change go
// through AddInt, which saves the addition rather than the total.
class PrefStore {
public:
    // Opens or creates the file at `path` (its directory too). "" or ":memory:" keeps the store
    // in memory only. A damaged file is moved aside, logged, and the store starts empty.
    explicit PrefStore(std::string path);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // $XDG_DATA_HOME/sleigh-run/prefs.sqlite, or ~/.local/share/sleigh-run/prefs.sqlite.
    static std::string defaultPath();

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    // The value under `key` as stored, whatever its type; nullptr when absent.
    const PrefValue* find(const std::string& key) const;

    // Adds `delta` to the int under `key` (absent, or another type, counts as 0); what is there
    // and the sum are kept within [min, max]. Saving applies the addition to the value the file
    // holds at that moment, inside the save's transaction.
    void AddInt(const std::string& key, int delta, int min = INT_MIN, int max = INT_MAX);
    // A starting value: written only where neither this run nor the file holds the key.
    void SetIntIfAbsent(const std::string& key, int value);

    // Writes the keys changed since the last successful save in one transaction. A failure is
    // logged (once for each kind of problem) and the changes stay pending; after one, Save
    // waits a second before it tries the file again, so a locked file does not stall every
    // frame that saves. With nothing changed and the file open it does not touch the file, so
    // the platform can call it on quit and at every loss of focus.
    void Save();
    // Tries again at once: opens the file if it could not be opened, and saves.
    void Retry();
    bool HasUnsavedChanges() const { return unsaved_; }
    // Set while the file cannot be opened or written; cleared by the next successful save.
    const std::optional<PrefProblem>& problem() const { return problem_; }

    const std::string& path() const { return path_; }

private:
    struct Entry {
        PrefValue value;
        PrefChange pending = PrefChange::None;
        int64_t delta = 0;  // with Add: the additions not yet saved
        int min = 0, max = 0;
    };
    template <class T>
    T get(const std::string& key, const T& def) const;
    void set(const std::string& key, PrefValue value);
    bool openFile();
    void write();
    void failed(const std::string& action, const PrefFileError& error);

    std::string path_;
    std::map<std::string, Entry, std::less<>> entries_;
    bool unsaved_ = false;
    std::unique_ptr<PrefFile> file_;
    std::optional<PrefProblem> problem_;
    std::chrono::steady_clock::time_point nextTry_{};
    std::set<PrefProblem::Kind> logged_;
    mutable std::set<std::string, std::less<>> wrongTypeLogged_;
};
