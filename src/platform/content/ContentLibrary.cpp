/*
 * Loads JSON content files and builds engine objects from them. document() resolves a resource
 * path under the root folder and caches what parses; templates, scenes and settings records go
 * through it. Building takes two passes inside an engine batch: buildObject() creates objects and
 * attaches components, then Build::applyFields() fills in the component fields, which may refer to
 * objects created later in the file. Templates nest through instantiateAt(), and nesting_ carries
 * the chain of open files and the object count across them. Mistakes go to report(), and what can
 * still be used is kept.
 */
#include "platform/content/ContentLibrary.h"

#include "platform/base/Log.h"
#include "platform/content/FieldReader.h"
#include "platform/content/JsonText.h"
#include "platform/object/Engine.h"
#include "platform/object/Registry.h"

namespace fs = std::filesystem;

ContentLibrary::ContentLibrary(Engine& engine, std::string root) : engine_(engine), root_(std::move(root)) {}

ContentLibrary& ContentLibrary::addTo(Engine& engine, std::string root) {
    // The engine takes ownership of the library; the reference stays for the caller and for the
    // scene source set next.
    auto& library = engine.addSystem(std::make_unique<ContentLibrary>(engine, std::move(root)));
    engine.setSceneSource(&library);
    return library;
}

// Turns a resource path such as "scenes/3" into the real path of its .json file, or returns
// nothing when the path is malformed or leads out of the root. It does not check that the file
// exists.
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
    // weakly_canonical follows links in the part of the path that exists and accepts a missing
    // rest, so an absent file still resolves and fails only when it is read.
    fs::path file = fs::weakly_canonical(fs::path(root_) / (resourcePath + ".json"), ec);
    if (ec) return std::nullopt;
    // A symbolic link may still point outside: the real file must be under the root.
    auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The paths are compared part by part, and r at the end means that the whole root was matched.
    // Comparing plain text would also accept a sibling folder such as "content2" for a root
    // "content".
    if (r != root.end()) return std::nullopt;
    return file;
}

bool ContentLibrary::exists(const std::string& resourcePath) const {
    auto file = resolve(resourcePath);
    std::error_code ec;
    return file && fs::is_regular_file(*file, ec);
}

void ContentLibrary::report(const Object& object, const std::string& field, const std::string& message) {
    std::string_view file = object.sourceFile();
    report(file.empty() ? std::string("(made by code)") : std::string(file), object.path(), field, message);
}

void ContentLibrary::report(const std::string& file, const std::string& objectPath, const std::string& field,
                            const std::string& message) {
    std::string line = "content error: " + file;
    if (!objectPath.empty()) line += ": " + objectPath;
    if (!field.empty()) line += ": field \"" + field + "\"";
    line += ": " + message;
    // errors_ keeps every report, repeats included, while the log gets each distinct line once, so
    // a broken file that is asked for again and again does not flood it.
    errors_.push_back(line);
    if (logged_.insert(line).second) Log::line(line);
}

ContentValue ContentLibrary::document(const std::string& resourcePath) {
    auto cached = cache_.find(resourcePath);
    // Only documents that parsed are in the cache. A file that failed is read again, and reported
    // again, at the next request.
    if (cached != cache_.end()) return cached->second->root();
    auto file = resolve(resourcePath);
    if (!file) {
        report(resourcePath, "", "", "refused: the path leaves the content folder");
        return {};
    }
    std::string text, error;
    if (!readFileText(file->string(), kMaxFileBytes, FileKinds::RegularOnly, text, error)) {
        report(resourcePath, "", "", error);
        return {};
    }
    return adopt(resourcePath, text);
}

// Parses the text and caches it under the path. The slot is written only after both checks, so bad
// text leaves an earlier good document in place.
ContentValue ContentLibrary::adopt(const std::string& resourcePath, std::string_view text) {
    std::string error;
    auto doc = ContentDocument::parse(text, &error);
    if (!doc) {
        report(resourcePath, "", "", "malformed file: " + error);
        return {};
    }
    if (!doc->root().isRecord()) {
        report(resourcePath, "", "", "not a JSON object");
        return {};
    }
    auto& slot = cache_[resourcePath];
    slot = std::move(doc);
    return slot->root();
}

// True while the file is being built anywhere up the chain, which is how a template that includes
// itself is caught.
bool ContentLibrary::Nesting::includes(const std::string& file) const {
    return std::find(files.begin(), files.end(), file) != files.end();
}

// Joins the open files for a message: with a and b open and a as `next`, it gives "a -> b -> a".
std::string ContentLibrary::Nesting::chain(const std::string& next) const {
    std::string text;
    for (const auto& f : files) text += (text.empty() ? "" : " -> ") + f;
    return next.empty() ? text : text + " -> " + next;
}

// Enters one file of the build for a scope; the outermost entry starts a fresh count.
class ContentLibrary::EnterFile {
public:
    EnterFile(Nesting& nesting, const std::string& file) : nesting_(nesting) {
        // An empty chain means a new build, so the object count and the stopped mark of the last
        // one are cleared. Nested files skip this and share the limits of the outermost one.
        if (nesting.files.empty()) nesting = Nesting{};
        nesting.files.push_back(file);
    }
    // Entries leave in reverse order of entering, on every way out of the scope, so the last name
    // is the one this entry added.
    ~EnterFile() { nesting_.files.pop_back(); }

private:
    Nesting& nesting_;
};

std::vector<std::string> ContentLibrary::resourcePaths() const {
    std::vector<std::string> paths;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), root_, ec);
        // The extension is dropped and the separators become "/", which gives the same form that
        // document() takes.
        if (!ec) paths.push_back(rel.replace_extension().generic_string());
    }
    // Directory iteration has no fixed order; sorting makes the result the same on each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Reads one settings record through the caller's `declare`. False means that the file or the
// record was not there; single bad or unknown settings are reported and the result is still true.
bool ContentLibrary::readRecord(const std::string& resourcePath, const char* key,
                                const std::function<void(Fields&)>& declare) {
    ContentValue doc = document(resourcePath);
    if (!doc) return false;
    ContentValue record = doc[key];
    if (!record.isRecord()) {
        report(resourcePath, "", key, "expected a record of settings");
        return false;
    }
    PlainContext context(*this);
    FieldReader reader(record, context);
    // One call does two jobs: it reads the values and collects the declared names, against which
    // the record's keys are checked below.
    declare(reader);
    for (auto& e : reader.errors()) report(resourcePath, key, e.field, e.message);
    const auto& declared = reader.declared();
    for (auto& [name, value] : record.members())
        if (std::find(declared.begin(), declared.end(), name) == declared.end())
            report(resourcePath, key, std::string(name), "unknown setting");
    return true;
}

// One file being built: its objects by path, and the fields to apply once all exist.
struct ContentLibrary::Build : FieldContext {
    ContentLibrary& lib;
    std::string file;
    // The objects at which a path in a field starts to be looked up.
    std::vector<Object*> roots;
    // A component whose fields wait for the second pass, with its JSON source and the object path
    // for reports.
    struct Pending {
        Component* component;
        ContentValue source;
        std::string objectPath;
    };
    std::vector<Pending> pending;

    Build(ContentLibrary& l, std::string f) : lib(l), file(std::move(f)) {}

    Object* resolve(const std::string& path) override { return findObjectAt(roots, path); }
    ContentLibrary& library() override { return lib; }

    void applyFields() {
        for (auto& p : pending) {
            // Applying the fields of one component may have destroyed another that is still
            // waiting.
            if (!p.component->alive()) continue;
            FieldReader f(p.source, *this);
            p.component->fields(f);
            for (auto& e : f.errors()) lib.report(file, p.objectPath, e.field, e.message);
            const auto& declared = f.declared();
            // "type" and "enabled" are read by buildObject(), so the component does not declare
            // them and they must not count as unknown.
            for (auto& [key, value] : p.source.members())
                if (key != "type" && key != "enabled" && std::find(declared.begin(), declared.end(), key) == declared.end())
                    lib.report(file, p.objectPath, std::string(key), "unknown field of " + p.component->typeName());
        }
    }
};

namespace {
// Reads the values of an object (not of its components) through their codecs; a bad one is
// reported against the object and left out.
struct ObjectValues {
    ContentLibrary& lib;
    FieldContext& ctx;
    const std::string& file;
    const std::string& path;

    template <class T>
    bool read(const ContentValue& j, const char* key, T& out) {
        ContentValue v = j[key];
        // An absent key returns false without a report and leaves `out` alone, so callers put
        // their default in it first.
        if (!v) return false;
        std::string error;
        if (FieldCodec<T>::read(v, out, ctx, error)) return true;
        lib.report(file, path, key, error);
        return false;
    }

    void transform(const ContentValue& j, Transform& t) {
        // Starting from the present transform means that a key left out keeps what a template has
        // already set.
        glm::vec3 position = t.localPosition, scale = t.localScale;
        glm::quat rotation = t.localRotation;
        read(j, "position", position);
        read(j, "rotation", rotation);
        // One number scales all axes alike: 2 becomes (2, 2, 2). Anything else is read as a
        // vector.
        if (j["scale"].isNumber()) {
            float k = 1.0f;
            if (read(j, "scale", k)) scale = glm::vec3(k);
        } else {
            read(j, "scale", scale);
        }
        t.setLocalPositionAndRotation(position, rotation);
        t.localScale = scale;
    }
};
}  // namespace

// Builds one object with its components and children, and returns nullptr when it has to be left
// out. Component fields are only queued in b.pending, because they may refer to objects that do
// not exist yet.
Object* ContentLibrary::buildObject(Build& b, const ContentValue& j, Object* parent, const std::string& parentPath,
                                    int depth) {
    if (!j.isRecord()) {
        report(b.file, parentPath, "", "an object must be a JSON object");
        return nullptr;
    }
    Nesting& nesting = nesting_;
    // Once a limit is hit, the remaining calls of this build return here, so the limit is reported
    // once and not for each object left out.
    if (nesting.stopped) return nullptr;
    if (depth >= kMaxDepth || nesting.objects >= kMaxObjects) {
        nesting.stopped = true;
        std::string limit = depth >= kMaxDepth ? "objects nested more than " + std::to_string(kMaxDepth) + " deep"
                                               : "more than " + std::to_string(kMaxObjects) + " objects";
        report(b.file, parentPath, "", limit + " (" + nesting.chain() + "); the rest is left out");
        return nullptr;
    }
    if (depth > 64) {
        report(b.file, parentPath, "", "objects nested too deeply (a template that includes itself?)");
        return nullptr;
    }
    std::string name = "Object";
    // The object's own path needs its name, so a bad name is reported against the parent's path.
    ObjectValues{*this, b, b.file, parentPath}.read(j, "name", name);
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ObjectValues values{*this, b, b.file, path};

    Object* object = nullptr;
    if (j.has("template")) {
        std::string resource;
        if (!values.read(j, "template", resource)) return nullptr;
        if (nesting.includes(resource)) {
            report(b.file, path, "template", "a template that includes itself: " + nesting.chain(resource));
            return nullptr;
        }
        // The template's object takes the place of this one, so the depth stays the same. It is
        // counted by the nested buildObject() call, which is why only the other branch raises the
        // count.
        object = instantiateAt(resource, parent, depth);
        if (!object) {
            // When a limit stopped the template, that has already been reported.
            if (!nesting.stopped) report(b.file, path, "template", "could not create \"" + resource + "\"");
            return nullptr;
        }
        // Without a name of its own, the instance keeps the one from the template.
        if (j.has("name")) object->name = name;
    } else {
        object = &engine_.CreateObject(name, parent);
        ++nesting.objects;
    }
    // Problems found later are told against the file that defines the object (a template's own).
    if (depth == 0 && !object->source_) object->source_ = &*sources_.insert(b.file).first;
    // An object with a parent is not a root here; for a template placed under a parent,
    // instantiateAt() adds it.
    if (!parent) b.roots.push_back(object);

    // These are read after the template has been built, so the instance's values override the
    // template's.
    values.read(j, "tag", object->tag);
    values.transform(j, object->transform);

    if (ContentValue list = j["components"]) {
        if (!list.isList()) report(b.file, path, "components", "expected a list");
        if (list.isList() && list.size() > kMaxComponents)
            report(b.file, path, "components",
                   "more than " + std::to_string(kMaxComponents) + " components; the rest are left out");
        // A bad item is reported and passed over, and the others are still attached.
        for (size_t i = 0; list.isList() && i < std::min(list.size(), kMaxComponents); ++i) {
            const ContentValue cj = list[i];
            if (!cj["type"].isString()) {
                report(b.file, path, "components", "item " + std::to_string(i) + " needs a \"type\"");
                continue;
            }
            const std::string& type = cj["type"].asString();
            const auto* info = engine_.registry().find(type);
            if (!info) {
                report(b.file, path, "type", "unknown component type \"" + type + "\"");
                continue;
            }
            Component* c = object->attach(info->make());
            bool enabled = true;
            if (values.read(cj, "enabled", enabled)) c->SetEnabled(enabled);
            // The path is stored with the component because reports in the second pass need it
            // after this call has returned.
            b.pending.push_back({c, cj, path});
        }
    }
    if (ContentValue list = j["children"]) {
        if (!list.isList())
            report(b.file, path, "children", "expected a list");
        else
            for (size_t i = 0; i < list.size(); ++i) buildObject(b, list[i], object, path, depth + 1);
    }
    // The active state is set last, when the components are attached and the children exist.
    bool active = true;
    if (values.read(j, "active", active)) object->SetActive(active);
    return object;
}

Object* ContentLibrary::instantiate(const std::string& resourcePath, Object* parent) {
    return instantiateAt(resourcePath, parent, 0);
}

// Builds a template's object under `parent` at the given depth, for callers outside and for
// templates inside other files. All early returns come before beginBatch(), so each batch that is
// opened is also closed.
Object* ContentLibrary::instantiateAt(const std::string& resourcePath, Object* parent, int depth) {
    // A component waking inside the build may ask for a file of the chain again.
    if (nesting_.includes(resourcePath)) {
        report(resourcePath, "", "", "created again while it is being built: " + nesting_.chain(resourcePath));
        return nullptr;
    }
    ContentValue doc = document(resourcePath);
    if (!doc) return nullptr;
    if (!doc.has("object")) {
        report(resourcePath, "", "", "a template needs an \"object\"");
        return nullptr;
    }
    EnterFile entered(nesting_, resourcePath);
    engine_.beginBatch();
    Build b(*this, resourcePath);
    Object* object = buildObject(b, doc["object"], parent, "", depth);
    // buildObject() lists only parentless objects as roots. The template's own object has to be
    // added before applyFields(), or its fields could not find objects by path.
    if (object && parent) b.roots.push_back(object);
    b.applyFields();
    engine_.endBatch();
    return object;
}

namespace {
// A scene's own name, or its number when it has none (or a bad one).
std::string sceneName(const ContentValue& doc, int number) {
    // sceneNumber() compares only real string names, so an unnamed scene is found by its number
    // alone.
    return doc["name"].isString() ? doc["name"].asString() : std::to_string(number);
}
}  // namespace

// Builds scene `number` from "scenes/<number>" and returns its name, or an empty string when the
// file cannot be loaded. A scene without an object list is reported but still returns its name.
std::string ContentLibrary::buildScene(int number) {
    std::string path = "scenes/" + std::to_string(number);
    ContentValue doc = document(path);
    if (!doc) return {};
    if (doc.has("name") && !doc["name"].isString())
        report(path, "", "name", "expected a string, found " + std::string(doc["name"].typeName()));
    std::string name = sceneName(doc, number);
    EnterFile entered(nesting_, path);
    engine_.beginBatch();
    Build b(*this, path);
    if (ContentValue objects = doc["objects"]; objects.isList())
        for (size_t i = 0; i < objects.size(); ++i) buildObject(b, objects[i], nullptr, "", 0);
    else
        report(path, "", "objects", "a scene needs a list of objects");
    // Runs after the whole list is built, so the first object of a scene can refer to the last
    // one.
    b.applyFields();
    engine_.endBatch();
    return name;
}

// Finds a scene by number or by name and returns -1 when there is none. A name of one to three
// digits is taken as a number: "12" gives 12 if scenes/12 exists, and no scene name is searched
// for it.
int ContentLibrary::sceneNumber(const std::string& name) {
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }) && name.size() < 4) {
        int n = std::stoi(name);
        return exists("scenes/" + name) ? n : -1;
    }
    // Only scenes 0 to 15 are searched by name, and the lowest number wins when two share one.
    for (int n = 0; n < 16; ++n) {
        std::string path = "scenes/" + std::to_string(n);
        // Asking first keeps unused numbers from being reported as files that cannot be read.
        if (!exists(path)) continue;
        ContentValue doc = document(path);
        if (doc && doc["name"].isString() && doc["name"].asString() == name) return n;
    }
    return -1;
}
