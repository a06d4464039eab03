#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "app/BuildInfo.h"

int parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Sleigh Run: drive Santa's sleigh through snowy levels and deliver the gifts."};
    cli.add_flag("--headless", o.headless, "run without a window or an audio device");
    cli.add_option("--scene", o.scene, "scene to open first: 0 start, 1 main menu, 2 mission");
    cli.add_option("--level", o.level, "level for the mission: a number from 1, or Tutorial");
    cli.add_flag("--autopilot", o.autopilot, "a bot drives the mission");
    cli.add_flag("--novice", o.novice, "the bot drives as a new player: a quarter second late, at most 85% throttle");
    cli.add_option("--frames", o.frames, "stop after this many frames");
    cli.add_option("--seconds", o.seconds, "stop after this many seconds of frame time");
    cli.add_option("--fixed-dt", o.fixedDt, "every frame lasts this many seconds");
    cli.add_option("--seed", o.seed, "seed of the random source");
    cli.add_option("--prefs", o.prefs, "saved-game file (default under $XDG_DATA_HOME/sleigh-run)");
    cli.add_option("--screenshot", o.screenshot, "save the last frame to this PNG file");
    cli.add_option("--script", o.script, "play the timed steps of this JSON file");
    cli.add_flag("--offline", o.offline, "behave as if the network were unreachable");
    cli.add_flag("--quiet", o.quiet, "do not echo the debug log");
    cli.add_option("--content", o.content, "the game's content folder (default: installed beside the program)");
    cli.set_version_flag("--version", BuildInfo::title(), "print the version and the commit it was built from");
    auto* check = cli.add_option("--check-content", o.contentToCheck,
                                 "load every scene and template (of DIR, or the game's content), print each "
                                 "content error and exit 1 if there is any")
                      ->expected(0, 1);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    o.checkContent = check->count() > 0;
    o.autopilot = o.autopilot || o.novice;
    if (!o.level.empty() && o.level != "Tutorial") {
        bool digits = o.level.size() < 6 && std::all_of(o.level.begin(), o.level.end(), ::isdigit);
        if (!digits || std::stoi(o.level) < 1) {
            std::fprintf(stderr, "--level takes a number from 1 or Tutorial, not \"%s\"\n", o.level.c_str());
            return 2;
        }
    }
    if (o.fixedDt < 0 || o.seconds < 0 || o.frames < 0) {
        std::fprintf(stderr, "--fixed-dt, --seconds and --frames cannot be negative\n");
        return 2;
    }
    return -1;
}
