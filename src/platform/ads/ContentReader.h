#pragma once
#include <functional>
#include <string>

#include "platform/content/ContentValue.h"

class ContentLibrary;
class Engine;

// Reads a network's settings file, reporting each bad value with the file and the field and
// keeping what was given by default.
struct ContentReader {
    ContentLibrary& content;
    std::string file;

    void bad(const std::string& field, const std::string& message) const;
    // A number (> 0 when `positive`) or a string at `key` of `j`, named `field` in reports.
    bool number(const ContentValue& j, const char* key, const std::string& field, double& out, bool positive) const;
    bool text(const ContentValue& j, const char* key, const std::string& field, std::string& out, bool required) const;
};

// A network's settings file: {"frequencyCapSeconds": N, "<list>": [{...}, ...]}. Reads the cap
// and hands each object of the list to `each`, with where it stands ("cards[2]"); a missing
// file or list, and an item that is no object, are reported.
void readNetworkSettings(Engine& engine, const std::string& file, const char* list, double& capSeconds,
                         const std::function<void(const ContentReader&, const ContentValue&, const std::string&)>& each);
