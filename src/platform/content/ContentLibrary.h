#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentValue.h"
#include "platform/content/Fields.h"
#include "platform/object/SceneSource.h"

class ContentLibrary;
class Engine;
class Object;

// Where values are read that name no objects (a package's settings, a sky): paths find nothing.
class PlainContext : public FieldContext {
public:
    explicit PlainContext(ContentLibrary& library) : library_(library) {}
    Object* resolve(const std::string&) override { return nullptr; }
    ContentLibrary& library() override { return library_; }

private:
    ContentLibrary& library_;
};

// Scenes and templates by resource path, read from JSON files under the content folder.
//
//   scene:    {"name": "Mission", "objects": [ OBJECT, ... ]}
//   template: {"object": OBJECT}
//   OBJECT:   {"name", "tag", "active", "position": [x,y,z], "rotation": [x,y,z] degrees or
//              {"quat": [x,y,z,w]}, "scale": [x,y,z] or s, "components": [{"type": T, field...}],
//              "children": [OBJECT...], "template": "Props/Tree"}
//
// Bad content is reported in the log with file, object path and field; it never crashes. Only
// regular files are read, and a build stops, with one error naming the chain of files, at a
// template that includes itself or at the limits below.
class ContentLibrary : public SceneSource {
public:
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 32;          // objects inside objects, across templates
    static constexpr int kMaxObjects = 10000;     // objects made by one template or scene, nested ones too
    static constexpr size_t kMaxComponents = 64;  // on one object; the rest are left out
    ContentLibrary(Engine& engine, std::string root);
    // Adds the library to the engine as its content and its source of scenes.
    static ContentLibrary& addTo(Engine& engine, std::string root);

    // The file behind a resource path; empty for a path that leaves the content folder.
    std::optional<std::filesystem::path> resolve(const std::string& resourcePath) const;
    bool exists(const std::string& resourcePath) const;

    // The parsed file, cached; a value that tests false (and one error) when missing or malformed.
    ContentValue document(const std::string& resourcePath);
    // Parses `text` as the document behind `resourcePath`, as if read from its file.
    ContentValue adopt(const std::string& resourcePath, std::string_view text);
    // Every file under the root, as resource paths ("scenes/2", "Levels/Tutorial"), in order.
    std::vector<std::string> resourcePaths() const;
    // Reads the record `key` of a file into what `declare` declares (a package's settings, with
    // a fields(Fields&) of their own); bad values are reported. False when there is no record.
    bool readRecord(const std::string& resourcePath, const char* key, const std::function<void(Fields&)>& declare);

    Object* instantiate(const std::string& resourcePath, Object* parent) override;
    std::string buildScene(int number) override;  // builds scenes/N; returns its name
    int sceneNumber(const std::string& name) override;
    bool sceneExists(int number) override { return exists("scenes/" + std::to_string(number)); }

    const std::string& root() const { return root_; }
    // Every content error reported so far, as often as it came (tests read it). The log gets
    // each one once: a bad template used by a dozen objects is one line there.
    const std::vector<std::string>& errors() const { return errors_; }
    void errorsClear() { errors_.clear(), logged_.clear(); }
    void forget(const std::string& resourcePath) { cache_.erase(resourcePath); }  // re-read the file next time
    void forgetAll() { cache_.clear(); }
    void report(const std::string& file, const std::string& objectPath, const std::string& field,
                const std::string& message);
    // A problem found later with what an object's content asks for (a collider that makes no
    // shape): against the file it came from and its path in the scene.
    void report(const Object& object, const std::string& field, const std::string& message);

private:
    struct Build;
    class EnterFile;
    // The files being built, outermost first, and what the whole build has made so far:
    // templates nest across files, so cycles and limits are checked over the chain.
    struct Nesting {
        std::vector<std::string> files;
        int objects = 0;
        bool stopped = false;  // a limit was hit and reported: build nothing more
        bool includes(const std::string& file) const;
        std::string chain(const std::string& next = "") const;
    };
    Object* instantiateAt(const std::string& resourcePath, Object* parent, int depth);
    Object* buildObject(Build& build, const ContentValue& j, Object* parent, const std::string& parentPath,
                        int depth);

    Engine& engine_;
    std::string root_;
    std::map<std::string, std::shared_ptr<const ContentDocument>> cache_;
    std::set<std::string> sources_;  // the files objects were built from, kept for their messages
    std::vector<std::string> errors_;
    std::set<std::string> logged_;
    Nesting nesting_;
};
