#pragma once
#include <algorithm>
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

// A plain record (not a component) read as one content object of its own fields, for a field
// that groups others: "SoundSettings": {"_SoundVolume": 0.9}. An unknown key is an error.
//     template <> struct FieldCodec<SoundStuff> : RecordCodec<SoundStuff> {};
template <class R>
struct RecordCodec {
    static bool read(const ContentValue& j, R& v, FieldContext& ctx, std::string& error) {
        if (!j.isRecord()) return error = "expected an object of fields", false;
        FieldReader nested(j, ctx);
        v.fields(nested);
        if (!nested.errors().empty()) {
            error = nested.errors().front().field + ": " + nested.errors().front().message;
            return false;
        }
        const auto& declared = nested.declared();
        for (auto& member : j.members())
            if (std::find(declared.begin(), declared.end(), member.key) == declared.end())
                return error = "unknown field \"" + std::string(member.key) + "\"", false;
        return true;
    }
};
