#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// How deep content and scripts may nest arrays and objects; deeper files are refused, since code
// walking a document (and JSON's own printing) recurses once per level.
inline constexpr int kMaxJsonDepth = 64;

// Parses a whole JSON document. On failure returns nothing and sets `error` to where and what,
// as in "line 3, column 14: syntax error while parsing object key - unexpected '}'".
std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& error);

// Reads a whole file of at most `maxBytes` into `text`; false with `error` set otherwise.
// RegularOnly refuses FIFOs, devices and directories without ever blocking on them.
enum class FileKinds { RegularOnly, AnyReadable };
bool readFileText(const std::string& path, size_t maxBytes, FileKinds kinds, std::string& text, std::string& error);
