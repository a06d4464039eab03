#include "platform/prefs/PrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/prefs/PrefFile.h"

namespace {

bool inMemory(const std::string& path) { return path.empty() || path == ":memory:"; }

std::filesystem::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// Equal down to the bits, so that writing -0 over 0 (or NaN over NaN) is saved as written.
bool same(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<unsigned>(*f) == std::bit_cast<unsigned>(std::get<float>(b));
    return a == b;
}

}  // namespace

PrefStore::PrefStore(std::string path) : path_(std::move(path)) {
    if (!inMemory(path_)) openFile();
}

PrefStore::~PrefStore() = default;

std::string PrefStore::defaultPath() {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base = xdg && xdg[0] == '/' ? std::filesystem::path(xdg)
                                                      : homeDirectory() / ".local" / "share";
    return (base / "sleigh-run" / "prefs.sqlite").string();
}

void PrefStore::openFile() {
    std::map<std::string, PrefValue, std::less<>> rows;
    file_ = PrefFile::open(path_, rows);
    for (auto& [key, value] : rows) entries_.try_emplace(key, Entry{std::move(value)});
}

template <class T>
T PrefStore::get(const std::string& key, const T& def) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return def;
    const T* value = std::get_if<T>(&it->second.value);
    return value ? *value : def;
}

int PrefStore::GetInt(const std::string& key, int def) const { return get(key, def); }
float PrefStore::GetFloat(const std::string& key, float def) const { return get(key, def); }
std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    return get(key, def);
}

void PrefStore::set(const std::string& key, PrefValue value) {
    auto [it, added] = entries_.try_emplace(key);
    Entry& entry = it->second;
    if (!added && same(entry.value, value)) return;
    entry.value = std::move(value);
    entry.changed = true;
    unsaved_ = true;
}

void PrefStore::SetInt(const std::string& key, int value) { set(key, value); }
void PrefStore::SetFloat(const std::string& key, float value) { set(key, value); }
void PrefStore::SetString(const std::string& key, std::string value) { set(key, std::move(value)); }

bool PrefStore::HasKey(const std::string& key) const { return entries_.count(key) != 0; }

const PrefValue* PrefStore::find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.value;
}

void PrefStore::Save() {
    if (!unsaved_) return;
    if (!inMemory(path_)) {
        if (!file_) openFile();  // the file could not be opened before: try again
        if (!file_) return;
        std::vector<PrefFile::Row> rows;
        for (const auto& [key, entry] : entries_)
            if (entry.changed) rows.push_back({key, entry.value});
        if (!file_->write(rows)) return;
    }
    for (auto& [key, entry] : entries_) entry.changed = false;
    unsaved_ = false;
}
