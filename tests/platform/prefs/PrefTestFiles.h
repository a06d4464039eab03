/*
 * Gives preference tests a temporary directory of their own and helpers to read or write a file as
 * raw bytes. PrefTestDir also takes over the shared log while it lives, so declare it before the
 * stores: they then close before it deletes their files.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/base/Log.h"

// A fresh directory for one test's store files, removed afterwards; also quiets and clears the log.
class PrefTestDir {
public:
    PrefTestDir() {
        std::string name = (std::filesystem::temp_directory_path() / "sleigh-prefs-XXXXXX").string();
        // mkdtemp creates the directory and replaces the XXXXXX in place, so name is the real path
        // only after this call.
        if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
        path_ = name;
        Log::setEcho(false);
        Log::clear();
    }
    ~PrefTestDir() {
        std::error_code ec;
        // The error_code form reports failure without throwing, as a destructor must not.
        std::filesystem::remove_all(path_, ec);
        Log::clear();
        Log::setEcho(true);
    }
    std::string file(const std::string& name = "prefs.sqlite") const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
