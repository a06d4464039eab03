#pragma once
// An SQLite VFS in memory that can lose power, as SQLite's own crash tests do: every file keeps
// what the process sees and what has reached the disk. A write, truncation or unlink reaches
// the disk only when the file (or, for an unlink, its directory) is synced. After a chosen
// number of writing operations the power goes: that operation and every later one fail, and
// powerCycle() turns each file back into what the disk held, keeping a random part of the
// writes that were not synced yet when asked to (a disk may have written some of them).
#include <sqlite3.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

class PowerLossVfs {
public:
    PowerLossVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_.iVersion = 1;
        vfs_.szOsFile = sizeof(Handle);
        vfs_.mxPathname = 1024;
        vfs_.zName = "power-loss";
        vfs_.pAppData = this;
        vfs_.xOpen = &PowerLossVfs::open;
        vfs_.xDelete = &PowerLossVfs::remove;
        vfs_.xAccess = &PowerLossVfs::access;
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            sqlite3_snprintf(n, out, "%s", name);
            return SQLITE_OK;
        };
        vfs_.xDlOpen = nullptr;
        vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) { return self(v).base_->xRandomness(self(v).base_, n, out); };
        vfs_.xSleep = [](sqlite3_vfs* v, int us) { return self(v).base_->xSleep(self(v).base_, us); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* t) { return self(v).base_->xCurrentTime(self(v).base_, t); };
        vfs_.xGetLastError = [](sqlite3_vfs*, int, char*) { return 0; };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~PowerLossVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    PowerLossVfs(const PowerLossVfs&) = delete;
    PowerLossVfs& operator=(const PowerLossVfs&) = delete;

    // The power goes at the `n`-th writing operation from now (0: never).
    void failAfter(int n) { countdown_ = n; }
    bool powerLost() const { return dead_; }

    // Back on: every file holds what its disk held, and, with `keepSome`, each write not synced
    // in time made it to the disk or not as a coin falls.
    void powerCycle(std::mt19937& rng, bool keepSome) {
        std::bernoulli_distribution coin(0.5);
        for (auto it = files_.begin(); it != files_.end();) {
            File& f = it->second;
            f.seen = f.disk;
            bool exists = f.onDisk;
            for (const Op& op : f.unsynced) {
                if (!keepSome || !coin(rng)) continue;
                if (op.kind == Op::Write) writeAt(f.seen, op.offset, op.data);
                else if (op.kind == Op::Truncate) f.seen.resize(size_t(op.offset));
                else if (op.kind == Op::Unlink) exists = false;
            }
            f.disk = f.seen;
            f.unsynced.clear();
            f.exists = f.onDisk = exists;
            it = exists ? std::next(it) : files_.erase(it);
        }
        dead_ = false;
        countdown_ = 0;
    }

    // Everything reaches the disk (setting up a store before the test proper).
    void syncAll() {
        for (auto& [name, f] : files_) sync(f);
    }
    int syncs() const { return syncs_; }

private:
    struct Op {
        enum Kind { Write, Truncate, Unlink } kind;
        sqlite3_int64 offset;
        std::string data;
    };
    struct File {
        std::string seen, disk;
        bool exists = true, onDisk = false;
        std::vector<Op> unsynced;
    };
    struct Handle {
        sqlite3_file base;
        PowerLossVfs* vfs;
        std::string* name;
        int lock;
    };

    static PowerLossVfs& self(sqlite3_vfs* v) { return *static_cast<PowerLossVfs*>(v->pAppData); }
    static Handle& handle(sqlite3_file* f) { return *reinterpret_cast<Handle*>(f); }
    static File* fileOf(sqlite3_file* f) {
        Handle& h = handle(f);
        auto it = h.vfs->files_.find(*h.name);
        return it == h.vfs->files_.end() || !it->second.exists ? nullptr : &it->second;
    }
    static void writeAt(std::string& s, sqlite3_int64 offset, const std::string& data) {
        if (s.size() < size_t(offset) + data.size()) s.resize(size_t(offset) + data.size(), '\0');
        std::memcpy(s.data() + offset, data.data(), data.size());
    }
    void sync(File& f) {
        f.disk = f.seen;
        f.onDisk = true;  // syncing a new file syncs its directory entry too, as SQLite asks
        f.unsynced.clear();
        ++syncs_;
    }
    // Counts a writing operation; false once the power has gone.
    bool alive() {
        if (dead_) return false;
        if (countdown_ > 0 && --countdown_ == 0) dead_ = true;
        return !dead_;
    }

    static int open(sqlite3_vfs* v, const char* name, sqlite3_file* out, int flags, int* outFlags) {
        PowerLossVfs& vfs = self(v);
        std::string key = name ? name : "temp-" + std::to_string(vfs.temps_++);
        out->pMethods = nullptr;
        auto it = vfs.files_.find(key);
        bool present = it != vfs.files_.end() && it->second.exists;
        if (!present) {
            if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
            if (!vfs.alive()) return SQLITE_IOERR;
            File& f = vfs.files_[key];
            f.exists = true;
            f.seen.clear();
            f.unsynced.push_back({Op::Truncate, 0, {}});
        }
        static const sqlite3_io_methods methods = {
            1,
            &PowerLossVfs::close,
            &PowerLossVfs::read,
            &PowerLossVfs::write,
            &PowerLossVfs::truncate,
            &PowerLossVfs::syncFile,
            &PowerLossVfs::fileSize,
            [](sqlite3_file* f, int level) { return handle(f).lock = level, SQLITE_OK; },
            [](sqlite3_file* f, int level) { return handle(f).lock = level, SQLITE_OK; },
            [](sqlite3_file*, int* reserved) { return *reserved = 0, SQLITE_OK; },
            [](sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; },
            [](sqlite3_file*) { return 512; },
            [](sqlite3_file*) { return 0; },
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // no shared memory: no WAL
        };
        Handle& h = handle(out);
        h.vfs = &vfs;
        h.name = new std::string(key);
        h.lock = 0;
        out->pMethods = &methods;
        if (outFlags) *outFlags = flags;
        if (flags & SQLITE_OPEN_DELETEONCLOSE) vfs.deleteOnClose_.push_back(key);
        return SQLITE_OK;
    }
    static int close(sqlite3_file* f) {
        Handle& h = handle(f);
        auto& pending = h.vfs->deleteOnClose_;
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (*it == *h.name) {
                h.vfs->files_.erase(*h.name);
                pending.erase(it);
                break;
            }
        delete h.name;
        return SQLITE_OK;
    }
    static int read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
        File* file = fileOf(f);
        if (!file) return SQLITE_IOERR_READ;
        const std::string& s = file->seen;
        size_t have = size_t(offset) < s.size() ? std::min(s.size() - size_t(offset), size_t(amount)) : 0;
        if (have) std::memcpy(out, s.data() + offset, have);
        if (have == size_t(amount)) return SQLITE_OK;
        std::memset(static_cast<char*>(out) + have, 0, size_t(amount) - have);
        return SQLITE_IOERR_SHORT_READ;
    }
    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        File* file = fileOf(f);
        if (!file || !handle(f).vfs->alive()) return SQLITE_IOERR_WRITE;
        std::string bytes(static_cast<const char*>(data), size_t(amount));
        writeAt(file->seen, offset, bytes);
        file->unsynced.push_back({Op::Write, offset, std::move(bytes)});
        return SQLITE_OK;
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        File* file = fileOf(f);
        if (!file || !handle(f).vfs->alive()) return SQLITE_IOERR_TRUNCATE;
        file->seen.resize(size_t(size));
        file->unsynced.push_back({Op::Truncate, size, {}});
        return SQLITE_OK;
    }
    static int syncFile(sqlite3_file* f, int) {
        File* file = fileOf(f);
        if (!file || !handle(f).vfs->alive()) return SQLITE_IOERR_FSYNC;
        handle(f).vfs->sync(*file);
        return SQLITE_OK;
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        File* file = fileOf(f);
        if (!file) return SQLITE_IOERR_FSTAT;
        *size = sqlite3_int64(file->seen.size());
        return SQLITE_OK;
    }
    static int remove(sqlite3_vfs* v, const char* name, int syncDir) {
        PowerLossVfs& vfs = self(v);
        auto it = vfs.files_.find(name);
        if (it == vfs.files_.end() || !it->second.exists) return SQLITE_IOERR_DELETE_NOENT;
        if (!vfs.alive()) return SQLITE_IOERR_DELETE;
        File& f = it->second;
        f.exists = false;
        if (syncDir || !f.onDisk) vfs.files_.erase(it);  // gone from the disk too
        else f.unsynced.push_back({Op::Unlink, 0, {}});
        return SQLITE_OK;
    }
    static int access(sqlite3_vfs* v, const char* name, int, int* result) {
        auto& files = self(v).files_;
        auto it = files.find(name);
        *result = it != files.end() && it->second.exists;
        return SQLITE_OK;
    }

    sqlite3_vfs vfs_{};
    sqlite3_vfs* base_;
    std::map<std::string, File> files_;
    std::vector<std::string> deleteOnClose_;
    int countdown_ = 0;
    bool dead_ = false;
    int temps_ = 0;
    int syncs_ = 0;
};
