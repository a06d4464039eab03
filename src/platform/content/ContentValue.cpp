/*
 * Wraps nlohmann JSON behind an untyped pointer, so that readers of content deal only with
 * ContentValue and ContentDocument. Parsing text gives a document that owns the whole tree; its
 * root, and the values reached from it by index, key or listing, are bare pointers into that tree.
 * Copying a value builds a new document with its own tree. An absent value is a null pointer.
 */
#include "platform/content/ContentValue.h"

#include "platform/content/JsonText.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

struct ContentDocument::Data {
    json root;
};

namespace {
// Nothing checks this cast, so callers test the pointer for null first.
const json& node(const void* p) { return *static_cast<const json*>(p); }
}  // namespace

bool ContentValue::isNull() const { return node_ && node(node_).is_null(); }
bool ContentValue::isBool() const { return node_ && node(node_).is_boolean(); }
bool ContentValue::isNumber() const { return node_ && node(node_).is_number(); }
bool ContentValue::isInteger() const { return node_ && node(node_).is_number_integer(); }
bool ContentValue::isString() const { return node_ && node(node_).is_string(); }
bool ContentValue::isList() const { return node_ && node(node_).is_array(); }
bool ContentValue::isRecord() const { return node_ && node(node_).is_object(); }
const char* ContentValue::typeName() const { return node_ ? node(node_).type_name() : "nothing"; }

// Asked of a value of another kind they answer false, 0 and "": reading content never throws.
bool ContentValue::asBool() const { return isBool() && node(node_).get<bool>(); }
double ContentValue::asNumber() const { return isNumber() ? node(node_).get<double>() : 0.0; }
const std::string& ContentValue::asString() const {
    static const std::string none;
    return isString() ? node(node_).get_ref<const std::string&>() : none;
}

size_t ContentValue::size() const {
    if (!node_) return 0;
    const json& j = node(node_);
    return j.is_array() || j.is_object() ? j.size() : 0;
}

ContentValue ContentValue::operator[](size_t index) const {
    // The JSON library's const operator[] does not check an array's bounds, so the index is tested
    // before it.
    if (!isList() || index >= node(node_).size()) return ContentValue();
    return ContentValue(&node(node_)[index]);
}

ContentValue ContentValue::operator[](std::string_view key) const {
    if (!isRecord()) return ContentValue();
    const json& j = node(node_);
    auto it = j.find(key);
    // A member written as null still has a node, so it tests true and has() finds it; only a
    // missing key gives the absent value.
    return it == j.end() ? ContentValue() : ContentValue(&*it);
}

bool ContentValue::has(std::string_view key) const { return static_cast<bool>((*this)[key]); }

std::vector<ContentMember> ContentValue::members() const {
    std::vector<ContentMember> out;
    if (!isRecord()) return out;
    out.reserve(node(node_).size());
    // Members come sorted by key, not in file order, since the JSON object is a std::map. The keys
    // are views into the document.
    for (auto& [key, value] : node(node_).items()) out.push_back({key, ContentValue(&value)});
    return out;
}

std::vector<ContentValue> ContentValue::items() const {
    std::vector<ContentValue> out;
    if (!isList()) return out;
    out.reserve(node(node_).size());
    for (const json& item : node(node_)) out.push_back(ContentValue(&item));
    return out;
}

std::string ContentValue::dump() const { return node_ ? node(node_).dump() : "nothing"; }

std::shared_ptr<const ContentDocument> ContentValue::copy() const {
    auto data = std::make_unique<ContentDocument::Data>();
    // For an absent value the new root stays JSON null, so it tests true where the original tested
    // false.
    if (node_) data->root = node(node_);
    return std::make_shared<ContentDocument>(std::move(data));
}

ContentDocument::ContentDocument(std::unique_ptr<Data> data) : data_(std::move(data)) {}
// Defaulted here because unique_ptr needs the complete Data type to delete it.
ContentDocument::~ContentDocument() = default;

ContentValue ContentDocument::root() const { return ContentValue(&data_->root); }

std::shared_ptr<const ContentDocument> ContentDocument::parse(std::string_view text, std::string* error) {
    auto data = std::make_unique<Data>();
    std::string why;
    std::optional<json> root = parseJsonText(text, why);
    if (!root) {
        if (error) *error = why;
        return nullptr;
    }
    data->root = std::move(*root);
    return std::make_shared<ContentDocument>(std::move(data));
}

// Going through a JSON string value does the escaping: a"b comes out as "a\"b".
std::string quotedText(std::string_view text) { return nlohmann::json(std::string(text)).dump(); }
