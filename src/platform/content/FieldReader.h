#pragma once
#include <string>
#include <vector>

#include "platform/content/Fields.h"

// Reads a record of content values into the fields a component (or a behaviour) declares.
// A field the record leaves out keeps its value; a bad value is kept as an error and leaves the
// field as it was.
class FieldReader : public Fields {
public:
    FieldReader(ContentValue record, FieldContext& context) : record_(record), context_(context) {}

    bool reading() const override { return true; }
    bool has(const char* key) const override { return record_.has(key); }
    void fail(const char* key, std::string message) override { errors_.push_back({key, std::move(message)}); }

    struct Error {
        std::string field;
        std::string message;
    };
    const std::vector<Error>& errors() const { return errors_; }
    const std::vector<std::string>& declared() const { return declared_; }

protected:
    void visit(const char* key, const FieldSlot& field) override;

private:
    ContentValue record_;
    FieldContext& context_;
    std::vector<Error> errors_;
    std::vector<std::string> declared_;
};
