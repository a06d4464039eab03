#include "platform/content/ContentLibrary.h"

#include "platform/content/Fields.h"
#include "platform/content/JsonText.h"
#include "platform/content/Registry.h"
#include "platform/object/Engine.h"
#include "platform/services/Log.h"

namespace fs = std::filesystem;
using nlohmann::json;

ContentLibrary::ContentLibrary(Engine& engine, std::string root) : engine_(engine), root_(std::move(root)) {}

std::optional<fs::path> ContentLibrary::resolve(const std::string& resourcePath) const {
    if (resourcePath.empty() || resourcePath.find('\0') != std::string::npos ||
        resourcePath.find('\\') != std::string::npos)
        return std::nullopt;
    fs::path rel(resourcePath);
    if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(root_, ec);
    fs::path file = fs::weakly_canonical(fs::path(root_) / (resourcePath + ".json"), ec);
    if (ec) return std::nullopt;
    // A symbolic link may still point outside: the real file must be under the root.
    auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (r != root.end()) return std::nullopt;
    return file;
}

bool ContentLibrary::exists(const std::string& resourcePath) const {
    auto file = resolve(resourcePath);
    std::error_code ec;
    return file && fs::is_regular_file(*file, ec);
}

void ContentLibrary::report(const std::string& file, const std::string& objectPath, const std::string& field,
                            const std::string& message) {
    std::string line = "content error: " + file;
    if (!objectPath.empty()) line += ": " + objectPath;
    if (!field.empty()) line += ": field \"" + field + "\"";
    line += ": " + message;
    errors_.push_back(line);
    Log::line(line);
}

const json* ContentLibrary::document(const std::string& resourcePath) {
    auto cached = cache_.find(resourcePath);
    if (cached != cache_.end()) return cached->second.get();
    auto file = resolve(resourcePath);
    if (!file) {
        report(resourcePath, "", "", "refused: the path leaves the content folder");
        return nullptr;
    }
    std::string text, error;
    if (!readFileText(file->string(), kMaxFileBytes, FileKinds::RegularOnly, text, error)) {
        report(resourcePath, "", "", error);
        return nullptr;
    }
    return adopt(resourcePath, text);
}

const json* ContentLibrary::adopt(const std::string& resourcePath, std::string_view text) {
    std::string error;
    std::optional<json> doc = parseJsonText(text, error);
    if (!doc) {
        report(resourcePath, "", "", "malformed file: " + error);
        return nullptr;
    }
    if (!doc->is_object()) {
        report(resourcePath, "", "", "not a JSON object");
        return nullptr;
    }
    auto& slot = cache_[resourcePath];
    slot = std::make_unique<json>(std::move(*doc));
    return slot.get();
}

bool ContentLibrary::Nesting::includes(const std::string& file) const {
    return std::find(files.begin(), files.end(), file) != files.end();
}

std::string ContentLibrary::Nesting::chain(const std::string& next) const {
    std::string text;
    for (const auto& f : files) text += (text.empty() ? "" : " -> ") + f;
    return next.empty() ? text : text + " -> " + next;
}

// Enters one file of the build for a scope; the outermost entry starts a fresh count.
class ContentLibrary::EnterFile {
public:
    EnterFile(Nesting& nesting, const std::string& file) : nesting_(nesting) {
        if (nesting.files.empty()) nesting = Nesting{};
        nesting.files.push_back(file);
    }
    ~EnterFile() { nesting_.files.pop_back(); }

private:
    Nesting& nesting_;
};

// One file being built: its objects by path, and the fields to apply once all exist.
struct ContentLibrary::Build : FieldContext {
    ContentLibrary& lib;
    std::string file;
    std::vector<Object*> roots;
    struct Pending {
        Component* component;
        const json* source;
        std::string objectPath;
    };
    std::vector<Pending> pending;

    Build(ContentLibrary& l, std::string f) : lib(l), file(std::move(f)) {}

    Object* resolve(const std::string& path) override {
        std::string_view p = path;
        size_t slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        for (Object* r : roots)
            if (r->alive() && r->name == first)
                return slash == std::string_view::npos ? r : r->Find(p.substr(slash + 1));
        return nullptr;
    }
    ContentLibrary& library() override { return lib; }

    void applyFields() {
        for (auto& p : pending) {
            if (!p.component->alive()) continue;
            Fields f(*p.source, *this);
            p.component->fields(f);
            for (auto& e : f.errors()) lib.report(file, p.objectPath, e.field, e.message);
            const auto& declared = f.declared();
            for (auto& [key, value] : p.source->items())
                if (key != "type" && key != "enabled" && std::find(declared.begin(), declared.end(), key) == declared.end())
                    lib.report(file, p.objectPath, key, "unknown field of " + p.component->typeName());
        }
    }
};

namespace {
// A string member of a document, or `otherwise` when it is absent or not a string.
std::string stringMember(const json& doc, const char* key, const std::string& otherwise) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : otherwise;
}

bool readTransform(const json& j, Transform& t, std::string& field, std::string& error, FieldContext& ctx) {
    if (j.contains("position")) {
        field = "position";
        if (!FieldCodec<glm::vec3>::read(j["position"], t.localPosition, ctx, error)) return false;
    }
    if (j.contains("rotation")) {
        field = "rotation";
        if (!FieldCodec<glm::quat>::read(j["rotation"], t.localRotation, ctx, error)) return false;
    }
    if (j.contains("scale")) {
        field = "scale";
        const json& s = j["scale"];
        if (s.is_number() && !s.is_boolean()) {
            float k;
            if (!FieldCodec<float>::read(s, k, ctx, error)) return false;
            t.localScale = glm::vec3(k);
        } else if (!FieldCodec<glm::vec3>::read(s, t.localScale, ctx, error)) {
            return false;
        }
    }
    return true;
}
}  // namespace

Object* ContentLibrary::buildObject(Build& b, const json& j, Object* parent, const std::string& parentPath,
                                    int depth) {
    if (!j.is_object()) {
        report(b.file, parentPath, "", "an object must be a JSON object");
        return nullptr;
    }
    Nesting& nesting = nesting_;
    if (nesting.stopped) return nullptr;
    if (depth >= kMaxDepth || nesting.objects >= kMaxObjects) {
        nesting.stopped = true;
        std::string limit = depth >= kMaxDepth ? "objects nested more than " + std::to_string(kMaxDepth) + " deep"
                                               : "more than " + std::to_string(kMaxObjects) + " objects";
        report(b.file, parentPath, "", limit + " (" + nesting.chain() + "); the rest is left out");
        return nullptr;
    }
    std::string name = stringMember(j, "name", "Object");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    Object* object = nullptr;
    if (j.contains("template")) {
        if (!j["template"].is_string()) {
            report(b.file, path, "template", "expected a resource path");
            return nullptr;
        }
        const std::string& file = j["template"].get_ref<const std::string&>();
        if (nesting.includes(file)) {
            report(b.file, path, "template", "a template that includes itself: " + nesting.chain(file));
            return nullptr;
        }
        object = instantiateAt(file, parent, depth);
        if (!object) {
            if (!nesting.stopped) report(b.file, path, "template", "could not create \"" + file + "\"");
            return nullptr;
        }
        if (j.contains("name")) object->name = name;
    } else {
        object = &engine_.CreateObject(name, parent);
        ++nesting.objects;
    }
    if (!parent) b.roots.push_back(object);

    if (j.contains("tag")) {
        if (j["tag"].is_string())
            object->tag = j["tag"].get<std::string>();
        else
            report(b.file, path, "tag", "expected a string");
    }
    std::string field, error;
    if (!readTransform(j, object->transform, field, error, b)) report(b.file, path, field, error);

    if (j.contains("components")) {
        const json& list = j["components"];
        if (!list.is_array()) report(b.file, path, "components", "expected a list");
        if (list.is_array() && list.size() > kMaxComponents)
            report(b.file, path, "components",
                   "more than " + std::to_string(kMaxComponents) + " components; the rest are left out");
        for (size_t i = 0; list.is_array() && i < std::min(list.size(), kMaxComponents); ++i) {
            const json& cj = list[i];
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                report(b.file, path, "components", "item " + std::to_string(i) + " needs a \"type\"");
                continue;
            }
            const auto* info = engine_.registry().find(cj["type"].get<std::string>());
            if (!info) {
                report(b.file, path, "type", "unknown component type \"" + cj["type"].get<std::string>() + "\"");
                continue;
            }
            Component* c = object->attach(info->make());
            if (cj.contains("enabled") && cj["enabled"].is_boolean()) c->SetEnabled(cj["enabled"].get<bool>());
            b.pending.push_back({c, &cj, path});
        }
    }
    if (j.contains("children")) {
        const json& list = j["children"];
        if (!list.is_array())
            report(b.file, path, "children", "expected a list");
        else
            for (const json& child : list) buildObject(b, child, object, path, depth + 1);
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean())
            object->SetActive(j["active"].get<bool>());
        else
            report(b.file, path, "active", "expected true or false");
    }
    return object;
}

Object* ContentLibrary::instantiate(const std::string& resourcePath, Object* parent) {
    return instantiateAt(resourcePath, parent, 0);
}

Object* ContentLibrary::instantiateAt(const std::string& resourcePath, Object* parent, int depth) {
    // A component waking inside the build may ask for a file of the chain again.
    if (nesting_.includes(resourcePath)) {
        report(resourcePath, "", "", "created again while it is being built: " + nesting_.chain(resourcePath));
        return nullptr;
    }
    const json* doc = document(resourcePath);
    if (!doc) return nullptr;
    if (!doc->contains("object")) {
        report(resourcePath, "", "", "a template needs an \"object\"");
        return nullptr;
    }
    EnterFile entered(nesting_, resourcePath);
    engine_.beginBatch();
    Build b(*this, resourcePath);
    Object* object = buildObject(b, (*doc)["object"], parent, "", depth);
    if (object && parent) b.roots.push_back(object);
    b.applyFields();
    engine_.endBatch();
    return object;
}

std::string ContentLibrary::loadScene(int number) {
    std::string path = "scenes/" + std::to_string(number);
    const json* doc = document(path);
    if (!doc) return {};
    std::string name = stringMember(*doc, "name", std::to_string(number));
    EnterFile entered(nesting_, path);
    engine_.beginBatch();
    Build b(*this, path);
    if (doc->contains("objects") && (*doc)["objects"].is_array())
        for (const json& j : (*doc)["objects"]) buildObject(b, j, nullptr, "", 0);
    else
        report(path, "", "objects", "a scene needs a list of objects");
    b.applyFields();
    engine_.endBatch();
    return name;
}

int ContentLibrary::sceneNumber(const std::string& name) {
    if (!name.empty() && std::all_of(name.begin(), name.end(), ::isdigit) && name.size() < 4) {
        int n = std::stoi(name);
        return exists("scenes/" + name) ? n : -1;
    }
    for (int n = 0; n < 16; ++n) {
        std::string path = "scenes/" + std::to_string(n);
        if (!exists(path)) continue;
        const json* doc = document(path);
        if (doc && stringMember(*doc, "name", "") == name) return n;
    }
    return -1;
}
