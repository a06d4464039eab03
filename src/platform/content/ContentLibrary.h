#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Engine;
class Object;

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
class ContentLibrary {
public:
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 32;          // objects inside objects, across templates
    static constexpr int kMaxObjects = 10000;     // objects made by one template or scene, nested ones too
    static constexpr size_t kMaxComponents = 64;  // on one object; the rest are left out
    ContentLibrary(Engine& engine, std::string root);

    // The file behind a resource path; empty for a path that leaves the content folder.
    std::optional<std::filesystem::path> resolve(const std::string& resourcePath) const;
    bool exists(const std::string& resourcePath) const;

    // Parsed JSON, cached; nullptr (and one log line) when missing or malformed.
    const nlohmann::json* document(const std::string& resourcePath);
    // Parses `text` as the document behind `resourcePath`, as if read from its file.
    const nlohmann::json* adopt(const std::string& resourcePath, std::string_view text);

    Object* instantiate(const std::string& resourcePath, Object* parent);
    std::string loadScene(int number);  // builds scenes/N; returns its name
    int sceneNumber(const std::string& name);

    const std::string& root() const { return root_; }
    // Every content error reported so far (tests read it).
    const std::vector<std::string>& errors() const { return errors_; }
    void errorsClear() { errors_.clear(); }
    void forget(const std::string& resourcePath) { cache_.erase(resourcePath); }  // re-read the file next time
    void report(const std::string& file, const std::string& objectPath, const std::string& field,
                const std::string& message);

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
    Object* buildObject(Build& build, const nlohmann::json& j, Object* parent, const std::string& parentPath,
                        int depth);

    Engine& engine_;
    std::string root_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> cache_;
    std::vector<std::string> errors_;
    Nesting nesting_;
};
