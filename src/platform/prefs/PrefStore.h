#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/prefs/PrefValue.h"

class PrefFile;

// Everything the game remembers between runs: int, float and string values by key, kept in
// memory and written to an SQLite file by Save(). Reading a key that is absent, or that holds
// another type, gives the caller's default. Nothing is ever deleted.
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

    // Writes the keys changed since the last successful save in one transaction. A failure is
    // logged and the changes stay pending for the next Save. With nothing changed it does not
    // touch the file, so the platform can call it on quit and at every loss of focus.
    void Save();
    bool HasUnsavedChanges() const { return unsaved_; }

    const std::string& path() const { return path_; }

private:
    struct Entry {
        PrefValue value;
        bool changed = false;
    };
    template <class T>
    T get(const std::string& key, const T& def) const;
    void set(const std::string& key, PrefValue value);
    void openFile();

    std::string path_;
    std::map<std::string, Entry, std::less<>> entries_;
    bool unsaved_ = false;
    std::unique_ptr<PrefFile> file_;
};
