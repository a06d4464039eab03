/*
 * Runs all the content through a throwaway engine and lets the content library gather the errors,
 * which are read once at the end. Templates go first, each made, stepped and destroyed in turn;
 * scenes met on the way are set aside by number and loaded afterwards. The prefs path is
 * ":memory:" instead of the player's file.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/Systems.h"
#include "app/game_components.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"

namespace {
constexpr double kFrame = 0.02;

// Accepts "scenes/12" as 12 and refuses "scenes/12.json" or "scenes/menu". The limit of three
// digits keeps std::stoi within int, and `number` is set only when the result is true.
bool isScene(const std::string& path, int& number) {
    if (path.rfind("scenes/", 0) != 0) return false;
    std::string rest = path.substr(7);
    if (rest.empty() || rest.size() > 3 || rest.find_first_not_of("0123456789") != std::string::npos) return false;
    number = std::stoi(rest);
    return true;
}
}  // namespace

int checkContent(const std::string& contentRoot, std::FILE* out) {
    Log::setEcho(false);
    auto engine = std::make_unique<Engine>();
    addCoreSystems(*engine, contentRoot, ":memory:");
    registerGameComponents(*engine);
    addSystems(*engine);
    ContentLibrary& content = engine->content();

    int scenes = 0, templates = 0;
    std::vector<int> sceneNumbers;
    for (const std::string& path : content.resourcePaths()) {
        int number;
        if (isScene(path, number)) {
            sceneNumbers.push_back(number);
            continue;
        }
        ContentValue doc = content.document(path);
        if (!doc.has("object")) continue;  // clips, controllers, skies, settings: read where used
        // Each template alone, with a frame for its first steps and for physics to take it in.
        if (Object* o = engine->Instantiate(path)) {
            engine->Frame(kFrame);
            Destroy(*o);
        }
        // Runs even when nothing could be made, and gives the engine a step between one template's
        // Destroy and the next Instantiate.
        engine->Frame(kFrame);
        ++templates;
    }
    for (int number : sceneNumbers) {
        // A scene that loads gets two frames and one that fails gets one. Both are counted, so the
        // summary tells how many were tried.
        if (engine->LoadScene(number)) engine->Frame(kFrame);
        engine->Frame(kFrame);
        ++scenes;
    }

    // Each error once, in the order found: a bad template reports again in every copy of it.
    std::vector<std::pair<std::string, int>> seen;
    for (const std::string& line : content.errors()) {
        auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == line; });
        if (it == seen.end())
            seen.push_back({line, 1});
        else
            ++it->second;
    }
    // An error met three times prints once, followed by " (3 times)", and adds one to the returned
    // count.
    for (const auto& [line, times] : seen)
        std::fprintf(out, "%s%s\n", line.c_str(), times > 1 ? (" (" + std::to_string(times) + " times)").c_str() : "");
    int errors = int(seen.size());
    std::fprintf(out, "content check: %d scenes and %d templates under %s: %s\n", scenes, templates,
                 contentRoot.c_str(), errors == 0 ? "no errors" : errors == 1 ? "1 error" : (std::to_string(errors) + " errors").c_str());
    return errors;
}
