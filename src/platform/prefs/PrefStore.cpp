/*
 * Keeps preferences in a map and carries only the changed ones to an SQLite file. An entry holds
 * the value readers see now and, beside it, what the next save must do to the file. The setters
 * alter the map and mark the entry pending; Save goes through Retry, which opens the file if
 * needed and has write send the pending entries. openFile lays the file's rows beneath changes
 * made earlier, so it can run long after construction. A failure to open or write goes through
 * failed, which records the problem and delays the next Save, while the entries stay pending.
 */
#include "platform/prefs/PrefStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/prefs/PrefFile.h"
#include "platform/base/Log.h"

namespace {

bool inMemory(const std::string& path) { return path.empty() || path == ":memory:"; }

std::filesystem::path homeDirectory() {
    // An empty HOME counts as unset; the user database is asked next, and the current directory is
    // the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// Equal down to the bits, so that writing -0 over 0 (or NaN over NaN) is saved as written.
bool same(const PrefValue& a, const PrefValue& b) {
    // The type counts too: int 1 and float 1 differ, so replacing one with the other is a change
    // to save.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<unsigned>(*f) == std::bit_cast<unsigned>(std::get<float>(b));
    return a == b;
}

// What adding `delta` to `current` (nullptr when absent) makes, as the file's own addition does.
int addedTo(const PrefValue* current, int64_t delta, int min, int max) {
    const int* i = current ? std::get_if<int>(current) : nullptr;
    // The starting number is brought into range before the addition: 150 with a range of 0 to 100
    // and a delta of -10 becomes 100, then 90. The sum is made in 64 bits, so it cannot overflow
    // before the final clamp.
    int64_t base = std::clamp<int64_t>(i ? *i : 0, min, max);
    return static_cast<int>(std::clamp<int64_t>(base + delta, min, max));
}

const char* typeName(size_t index) {
    static const char* names[] = {"an int", "a float", "a string"};
    return names[index];
}

PrefProblem problemFor(int code) {
    const std::string cant = "Progress can't be saved: ";
    // SQLite's extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff gives 5, SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return {PrefProblem::Locked, cant + "the save file is locked by another program"};
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return {PrefProblem::ReadOnly, cant + "the save file is read-only"};
    case SQLITE_FULL: return {PrefProblem::DiskFull, cant + "the disk is full"};
    case SQLITE_CANTOPEN: return {PrefProblem::CannotOpen, cant + "the save file can't be opened"};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return {PrefProblem::Damaged, cant + "the save file is damaged and can't be replaced"};
    default: return {PrefProblem::Failed, cant + "the save file can't be read or written"};
    }
}

// A second is long enough for another program to finish with the file, short enough that a
// player's next gift finds it free again.
constexpr std::chrono::seconds kRetryAfter{1};

}  // namespace

PrefStore::PrefStore(std::string path) : path_(std::move(path)) {
    if (!inMemory(path_)) openFile();
}

// Defined here, where PrefFile is a complete type, because unique_ptr must be able to delete it.
// Destruction does not call Save, so pending changes need one first.
PrefStore::~PrefStore() = default;

std::string PrefStore::defaultPath() {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base = xdg && xdg[0] == '/' ? std::filesystem::path(xdg)
                                                      : homeDirectory() / ".local" / "share";
    return (base / "sleigh-run" / "prefs.sqlite").string();
}

bool PrefStore::openFile() {
    PrefFileContents contents;
    PrefFileError error;
    file_ = PrefFile::open(path_, contents, error);
    if (!file_) {
        failed("open", error);
        return false;
    }
    for (const auto& dropped : contents.dropped)
        Log::line("prefs: ignored the stored value of \"" + dropped.key + "\" in " + path_ + ": " + dropped.reason);
    // What the file holds comes first; the changes made while it could not be read go on top.
    for (auto& [key, stored] : contents.rows) {
        // A key new to the map takes the file's value. Otherwise a pending Set wins, a pending Add
        // is redone on the file's number (10 in the file and 3 added here read as 13), and a
        // pending starting value gives way.
        auto [it, added] = entries_.try_emplace(key, Entry{stored});
        Entry& entry = it->second;
        if (added || entry.pending == PrefChange::Set) continue;
        if (entry.pending == PrefChange::Add) {
            entry.value = addedTo(&stored, entry.delta, entry.min, entry.max);
        } else {
            entry.value = std::move(stored);
            entry.pending = PrefChange::None;
        }
    }
    unsaved_ = std::any_of(entries_.begin(), entries_.end(),
                           [](const auto& e) { return e.second.pending != PrefChange::None; });
    return true;
}

void PrefStore::failed(const std::string& action, const PrefFileError& error) {
    problem_ = problemFor(error.code);
    nextTry_ = std::chrono::steady_clock::now() + kRetryAfter;
    // A kind of problem is logged once in the store's life, even if saves succeed in between;
    // problem_ is still renewed at each failure.
    if (logged_.insert(problem_->kind).second)
        Log::line("prefs: could not " + action + " " + path_ + ": " + error.message);
}

template <class T>
T PrefStore::get(const std::string& key, const T& def) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return def;
    // Types are not converted: GetFloat on a key holding int 3 returns the default.
    if (const T* value = std::get_if<T>(&it->second.value)) return *value;
    if (wrongTypeLogged_.insert(key).second)
        Log::line("prefs: \"" + key + "\" holds " + typeName(it->second.value.index()) + ", not " +
                  typeName(PrefValue(def).index()) + ": read as the default");
    return def;
}

int PrefStore::GetInt(const std::string& key, int def) const { return get(key, def); }
float PrefStore::GetFloat(const std::string& key, float def) const { return get(key, def); }
std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    return get(key, def);
}

void PrefStore::set(const std::string& key, PrefValue value) {
    auto [it, added] = entries_.try_emplace(key);
    Entry& entry = it->second;
    bool plain = entry.pending == PrefChange::None || entry.pending == PrefChange::Set;
    // A new entry starts as int 0, so without the test of added, setting a new key to 0 would look
    // unchanged and not be marked for saving. A pending Add must become a Set even when the values
    // match, since the file may hold another number to add to.
    if (!added && plain && same(entry.value, value)) return;
    entry.value = std::move(value);
    entry.pending = PrefChange::Set;
    entry.delta = 0;
    unsaved_ = true;
}

void PrefStore::SetInt(const std::string& key, int value) { set(key, value); }
void PrefStore::SetFloat(const std::string& key, float value) { set(key, value); }
void PrefStore::SetString(const std::string& key, std::string value) { set(key, std::move(value)); }

void PrefStore::AddInt(const std::string& key, int delta, int min, int max) {
    if (min > max) return;
    auto [it, added] = entries_.try_emplace(key);
    Entry& entry = it->second;
    entry.value = addedTo(added ? nullptr : &entry.value, delta, min, max);
    // After a Set the new total is written as it stands, so the entry stays a Set and needs no
    // delta.
    if (entry.pending != PrefChange::Set) {
        // Far beyond any int's reach, so the sum of many additions cannot overflow.
        constexpr int64_t kReach = int64_t(1) << 40;
        int64_t before = entry.pending == PrefChange::Add ? entry.delta : 0;
        entry.delta = std::clamp<int64_t>(before + delta, -kReach, kReach);
        entry.pending = PrefChange::Add;
        entry.min = min;
        entry.max = max;
    }
    unsaved_ = true;
}

void PrefStore::SetIntIfAbsent(const std::string& key, int value) {
    auto [it, added] = entries_.try_emplace(key);
    if (!added) return;
    it->second.value = value;
    it->second.pending = PrefChange::IfAbsent;
    unsaved_ = true;
}

bool PrefStore::HasKey(const std::string& key) const { return entries_.count(key) != 0; }

const PrefValue* PrefStore::find(const std::string& key) const {
    // The pointer leads into the map: later setters change what it shows, and a save may erase the
    // entry, so it should not be kept across calls.
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.value;
}

void PrefStore::Save() {
    if (problem_ && std::chrono::steady_clock::now() < nextTry_) return;
    Retry();
}

void PrefStore::Retry() {
    if (inMemory(path_)) {
        for (auto& [key, entry] : entries_) entry.pending = PrefChange::None;
        unsaved_ = false;
        return;
    }
    if (!file_ && !openFile()) return;
    // With the file open and nothing pending, an earlier failure to open it no longer matters.
    if (unsaved_) write();
    else problem_.reset();
}

void PrefStore::write() {
    std::vector<PrefFile::Change> changes;
    // Map iterators survive the erasing of other entries, and changed[i] must line up with
    // changes[i] and after[i].
    std::vector<decltype(entries_)::iterator> changed;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const Entry& e = it->second;
        if (e.pending == PrefChange::None) continue;
        changes.push_back({it->first, e.value, e.pending, e.delta, e.min, e.max});
        changed.push_back(it);
    }
    std::vector<std::optional<PrefValue>> after;
    PrefFileError error;
    if (!file_->write(changes, after, error)) {
        failed("save", error);
        return;
    }
    // Additions and starting values now read as the file holds them, other copies' work included.
    for (size_t i = 0; i < changed.size(); ++i) {
        Entry& e = changed[i]->second;
        bool fromFile = e.pending == PrefChange::Add || e.pending == PrefChange::IfAbsent;
        e.pending = PrefChange::None;
        e.delta = 0;
        if (!fromFile) continue;
        if (after[i]) e.value = std::move(*after[i]);
        else entries_.erase(changed[i]);  // the file holds something the game cannot read
    }
    unsaved_ = false;
    problem_.reset();
}
