#pragma once
#include <nlohmann/json.hpp>
#include <string>

class ContentLibrary;

// Reads a network's settings file, reporting each bad value with the file and the field and
// keeping what was given by default.
struct ContentReader {
    ContentLibrary& content;
    std::string file;

    void bad(const std::string& field, const std::string& message) const;
    // A number (> 0 when `positive`) or a string at `key` of `j`, named `field` in reports.
    bool number(const nlohmann::json& j, const char* key, const std::string& field, double& out, bool positive) const;
    bool text(const nlohmann::json& j, const char* key, const std::string& field, std::string& out, bool required) const;
};
