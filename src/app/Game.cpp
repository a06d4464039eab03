#include "app/Game.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/game_components.h"
#include "platform/content/Registry.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"

int runGame(int argc, char** argv) {
    CLI::App cli{"Sleigh Run"};
    bool headless = false;
    int scene = 0;
    double seconds = 0, fixedDt = 0;
    long frames = 0;
    unsigned seed = 0;
    std::string prefs;
    cli.add_flag("--headless", headless, "run without a window or audio device");
    cli.add_option("--scene", scene, "scene number to open first");
    cli.add_option("--seconds", seconds, "stop after this much real (frame) time");
    cli.add_option("--frames", frames, "stop after this many frames");
    cli.add_option("--fixed-dt", fixedDt, "fixed frame time in seconds");
    cli.add_option("--seed", seed, "random seed");
    cli.add_option("--prefs", prefs, "preference store file");
    CLI11_PARSE(cli, argc, argv);

    Engine::Config config;
    config.contentRoot = SLEIGH_CONTENT_DIR;
    config.prefsPath = prefs.empty() ? PrefStore::defaultPath() : prefs;
    config.seed = seed;
    config.headless = headless;
    Engine engine(config);
    registerGameComponents(engine.registry());
    engine.LoadScene(scene);

    double dt = fixedDt > 0 ? fixedDt : 1.0 / 60.0;
    for (long frame = 0; !engine.quitRequested(); ++frame) {
        if (frames > 0 && frame >= frames) break;
        if (seconds > 0 && frame * dt >= seconds) break;
        engine.Frame(dt);
    }
    engine.prefs().Save();
    return 0;
}
