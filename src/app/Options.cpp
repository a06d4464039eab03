/*
 * Turns argv into Options in two passes. CLI11 fills the bound fields and runs the range
 * validators; then the checks on formats and on pairs of options are made by hand, each printing a
 * line to stderr and returning 2. runGame stops with any result from 0 up and goes on only with
 * -1.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/BuildInfo.h"
#include "app/ScriptPlayer.h"
#include "platform/calendar/CalendarDate.h"

namespace {
// A whole number within [lo, hi]; an overlong number is refused, not wrapped or saturated.
CLI::Validator wholeIn(int64_t lo, int64_t hi) {
    std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    // The lambda copies the bounds and the text, because it runs during cli.parse, after this
    // function has returned. An empty string accepts the value; any other is the error shown.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            int64_t value = 0;
            // from_chars stops at the first character that does not fit, so "12x" leaves `end`
            // short of the text's end and is refused. Empty text and numbers too long for 64 bits
            // set `ec`.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            bool ok = ec == std::errc() && end == text.data() + text.size() && value >= lo && value <= hi;
            return ok ? "" : "takes a whole number from " + range + ", not \"" + text + "\"";
        },
        range);
}

// Seconds: a finite number above 0 and at most `most`; not NaN, not infinity.
CLI::Validator secondsUpTo(double most) {
    char shown[32];
    // %g keeps the range short: 1.0 shows as "(0, 1]" and 1e9 as "(0, 1e+09]".
    std::snprintf(shown, sizeof shown, "%g", most);
    std::string range = std::string("(0, ") + shown + "]";
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars reads "inf" and "nan" as numbers, hence the isfinite test. Zero is
            // refused because 0 in Options stands for a limit or step that was not given.
            bool ok = ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) && value > 0 &&
                      value <= most;
            return ok ? "" : "takes seconds in " + range + ", not \"" + text + "\"";
        },
        range);
}
}  // namespace

int parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Sleigh Run: drive Santa's sleigh through snowy levels and deliver the gifts."};
    cli.add_flag("--headless", o.headless, "run without a window or an audio device");
    cli.add_option("--scene", o.scene, "scene to open first: 0 start, 1 main menu, 2 mission");
    cli.add_option("--level", o.level, "level for the mission: a number from 1, or Tutorial");
    cli.add_flag("--autopilot", o.autopilot, "a bot drives the mission");
    cli.add_flag("--novice", o.novice, "the bot drives as a new player: a quarter second late, at most 85% throttle");
    // Starts at 1, since 0 frames in Options means no limit.
    cli.add_option("--frames", o.frames, "stop after this many frames")->check(wholeIn(1, ScriptStep::kMaxFrame));
    cli.add_option("--seconds", o.seconds, "stop after this many seconds of frame time")
        ->check(secondsUpTo(ScriptStep::kMaxSeconds));
    cli.add_option("--fixed-dt", o.fixedDt, "every frame lasts this many seconds")->check(secondsUpTo(1.0));
    cli.add_option("--seed", o.seed, "seed of the random source");
    cli.add_option("--prefs", o.prefs, "saved-game file (default under $XDG_DATA_HOME/sleigh-run)");
    cli.add_option("--screenshot", o.screenshot, "save the last frame to this PNG file");
    cli.add_option("--script", o.script, "play the timed steps of this JSON file");
    cli.add_flag("--offline", o.offline, "behave as if the network were unreachable");
    cli.add_flag("--online", o.online, "behave as if the network were reachable (default: ask the system for a route)");
    std::string ads;
    cli.add_option("--ads", ads, "ad networks ready or not, and how the next ad ends: house=ready|none|auto,cards=...,next=complete|skip|watch");
    cli.add_option("--date", o.date, "the day the daily-reward calendar takes for today, YYYY-MM-DD");
    cli.add_flag("--quiet", o.quiet, "do not echo the debug log");
    cli.add_option("--content", o.content, "the game's content folder (default: installed beside the program)");
    cli.set_version_flag("--version", BuildInfo::title(), "print the version and the commit it was built from");
    // The folder may be left out, so an empty contentToCheck does not tell whether the option was
    // given; its count, read after parsing, does.
    auto* check = cli.add_option("--check-content", o.contentToCheck,
                                 "load every scene and template (of DIR, or the game's content), print each "
                                 "content error and exit 1 if there is any")
                      ->expected(0, 1);
    try {
        // --help and --version also arrive here as exceptions; cli.exit prints their text and
        // returns 0, which ends the program as a success.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    o.checkContent = check->count() > 0;
    // --novice alone is enough to start the bot.
    o.autopilot = o.autopilot || o.novice;
    if (!o.level.empty() && o.level != "Tutorial") {
        // At most five digits, so std::stoi cannot overflow. Level 0 is refused below because the
        // store holds the level less one: "1" is saved as 0.
        bool digits = o.level.size() < 6 && std::all_of(o.level.begin(), o.level.end(), ::isdigit);
        if (!digits || std::stoi(o.level) < 1) {
            std::fprintf(stderr, "--level takes a number from 1 or Tutorial, not \"%s\"\n", o.level.c_str());
            return 2;
        }
    }
    // runGame applies the two one after the other, so with both given --online would silently win.
    if (o.offline && o.online) {
        std::fprintf(stderr, "--offline and --online exclude each other\n");
        return 2;
    }
    // Only read here; runGame applies the settings once the engine has its systems.
    if (!ads.empty())
        if (std::string error = parseAdSettings(ads, o.ads); !error.empty()) {
            std::fprintf(stderr, "--ads %s\n", error.c_str());
            return 2;
        }
    // runGame dereferences the result of fromIso without testing it, so a bad date has to stop
    // here.
    if (!o.date.empty() && !CalendarDate::fromIso(o.date)) {
        std::fprintf(stderr, "--date takes a day as YYYY-MM-DD, not \"%s\"\n", o.date.c_str());
        return 2;
    }
    return -1;
}
