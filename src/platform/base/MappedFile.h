#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string>

// A file's bytes mapped read-only into memory: only the pages that are read take room, and they
// are shared with every other program reading the same file (a font, for one).
class MappedFile {
public:
    // nullptr when the file cannot be opened or is empty.
    static std::unique_ptr<MappedFile> open(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const unsigned char> bytes() const { return {data_, size_}; }

private:
    MappedFile(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    const unsigned char* data_;
    size_t size_;
};
