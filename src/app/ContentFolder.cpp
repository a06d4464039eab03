/*
 * Finds the content folder in two stages: forThisProgram gathers the inputs from the command line,
 * the environment and /proc, and findContent tests the places they give and returns the first
 * usable one. Each refused place adds its reason to one message, so a failure explains itself in
 * full.
 */
#include "app/ContentFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "app/BuildInfo.h"

namespace fs = std::filesystem;

namespace {
// Why a folder cannot serve as content; empty when it can. Content has at least the start scene.
std::string problem(const fs::path& dir) {
    std::error_code ec;
    fs::file_status status = fs::status(dir, ec);
    if (!fs::exists(status)) return "no such folder";
    if (!fs::is_directory(status)) return "not a folder";
    // A folder needs read permission to be listed and execute permission for the files in it to be
    // reached.
    if (::access(dir.c_str(), R_OK | X_OK) != 0) return "cannot be read";
    fs::path start = dir / "scenes" / "0.json";
    if (!fs::is_regular_file(start, ec)) return "holds no scenes/0.json";
    if (::access(start.c_str(), R_OK) != 0) return "scenes/0.json cannot be read";
    return "";
}

struct Place {
    fs::path dir;
    const char* source;
};
}  // namespace

ContentSearch ContentSearch::forThisProgram(const std::string& option) {
    ContentSearch s;
    s.option = option;
    if (const char* env = std::getenv("SLEIGH_RUN_CONTENT")) s.environment = env;
    std::error_code ec;
    // The link Linux keeps to the running binary. If it cannot be read, programDir stays empty and
    // both default places drop out.
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) s.programDir = program.parent_path();
    // Compares the folders themselves, not their spelling, so a path through a symbolic link still
    // matches. An error counts as no match.
    if (!s.programDir.empty() && fs::equivalent(s.programDir, BuildInfo::programBuildDir(), ec))
        s.sourceContent = SLEIGH_CONTENT_DIR;
    return s;
}

ContentFolder findContent(const ContentSearch& s) {
    std::vector<Place> places;
    // A relative path is taken from the working directory, and the message then shows it in full.
    if (!s.option.empty())
        places.push_back({fs::absolute(s.option), "--content"});
    else if (!s.environment.empty())
        places.push_back({fs::absolute(s.environment), "SLEIGH_RUN_CONTENT"});
    else {
        // With the program in /opt/game/bin this gives /opt/game/share/sleigh-run/content; the
        // ".." is folded as text, without asking the disk.
        if (!s.programDir.empty())
            places.push_back({(s.programDir / ".." / "share" / "sleigh-run" / "content").lexically_normal(),
                              "beside the program"});
        if (!s.sourceContent.empty()) places.push_back({s.sourceContent, "the source tree"});
    }

    std::string looked;
    for (const Place& place : places) {
        std::string why = problem(place.dir);
        if (why.empty()) return {place.dir, ""};
        looked += (looked.empty() ? "" : "; ") + place.dir.string() + " (" + place.source + "): " + why;
    }
    if (places.empty()) looked = "nowhere (the program's own folder is unknown)";
    return {{},
            "sleigh-run: cannot find the game's content. Looked in " + looked +
                ". Point --content or SLEIGH_RUN_CONTENT at a content folder."};
}
