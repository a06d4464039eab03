#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ContentDocument;
struct ContentMember;

// One value in a content file, to read: null, true or false, a number, a string, a list or a
// record of named values. A value that is not there (a record's missing member) tests false.
// It looks into the document it came from, which must outlive it. The JSON library behind it
// stays inside the content folder.
class ContentValue {
public:
    ContentValue() = default;
    explicit operator bool() const { return node_ != nullptr; }

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;   // never true or false
    bool isInteger() const;  // a number written as a whole number (3, not 3.0)
    bool isString() const;
    bool isList() const;
    bool isRecord() const;
    // "null", "boolean", "number", "string", "array" or "object", for messages.
    const char* typeName() const;

    // What it holds; false, 0 or "" for a value of another kind.
    bool asBool() const;
    double asNumber() const;
    const std::string& asString() const;

    size_t size() const;                                // items of a list, members of a record
    ContentValue operator[](size_t index) const;        // a list's item
    ContentValue operator[](std::string_view key) const;  // a record's member; tests false if none
    bool has(std::string_view key) const;

    std::vector<ContentMember> members() const;  // a record's members, by name
    std::vector<ContentValue> items() const;  // a list's items, in order

    std::string dump() const;  // as JSON text, for messages
    // A copy that lives on its own, for what keeps values past their document.
    std::shared_ptr<const ContentDocument> copy() const;

private:
    friend class ContentDocument;
    explicit ContentValue(const void* node) : node_(node) {}
    const void* node_ = nullptr;
};

struct ContentMember {
    std::string_view key;
    ContentValue value;
};

// `text` as a JSON string literal, quotes and escapes included: for messages and small records
// written by hand.
std::string quotedText(std::string_view text);

// A content file's text, parsed.
class ContentDocument {
public:
    // nullptr when the text is not JSON (`error` says why, if given).
    static std::shared_ptr<const ContentDocument> parse(std::string_view text, std::string* error = nullptr);
    ~ContentDocument();

    ContentValue root() const;

    struct Data;
    explicit ContentDocument(std::unique_ptr<Data> data);

private:
    std::unique_ptr<Data> data_;
};
