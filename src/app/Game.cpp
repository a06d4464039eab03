#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/BuildInfo.h"
#include "app/ContentFolder.h"
#include "app/ContentCheck.h"
#include "app/ContentReload.h"
#include "app/Options.h"
#include "app/ScriptPlayer.h"
#include "app/Systems.h"
#include "app/game_components.h"
#include "core/PrefKeys.h"
#include "mission/Autopilot.h"
#include "mission/MissionRecord.h"
#include "platform/ads/AdService.h"
#include "platform/base/Log.h"
#include "platform/calendar/CalendarDate.h"
#include "platform/object/Engine.h"
#include "platform/object/Registry.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefStoreLock.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/services/Application.h"
#include "settings/DisplaySettings.h"

namespace {
// What the menu would have written before a mission: the level to play.
void applyLevelChoice(const Options& o) {
    if (o.level.empty()) return;
    if (o.level == "Tutorial") {
        Prefs::Set(PrefKeys::Tutorial, 0);
    } else {
        Prefs::Set(PrefKeys::Tutorial, 1);
        Prefs::Set(PrefKeys::LS, std::stoi(o.level) - 1);
    }
}

// One windowed copy of the game at a time on the player's own saved game; runs on a file of
// their own (--prefs, as tests use) may share it. False when another copy has it.
bool claimSavedGame(const Options& o, const std::string& path, std::unique_ptr<PrefStoreLock>& lock) {
    if (o.headless || !o.prefs.empty()) return true;
    std::string error;
    switch (PrefStoreLock::acquire(path, lock, error)) {
        case PrefStoreLock::Outcome::Held: return true;
        case PrefStoreLock::Outcome::Unavailable:
            Log::line("prefs: cannot lock " + PrefStoreLock::lockPath(path) + ": " + error);
            return true;
        case PrefStoreLock::Outcome::TakenByAnother: break;
    }
    const std::string text = "Sleigh Run is already running. Close the other copy to play here.";
    std::fprintf(stderr, "%s (%s is locked)\n", text.c_str(), PrefStoreLock::lockPath(path).c_str());
    showStartupAlert("Sleigh Run", text);
    return false;
}
}  // namespace

int runGame(int argc, char** argv) {
    Options o;
    if (int rc = parseOptions(argc, argv, o); rc >= 0) return rc;
    Log::setEcho(!o.quiet);
    if (o.checkContent && !o.contentToCheck.empty()) return checkContent(o.contentToCheck, stdout) == 0 ? 0 : 1;
    Log::line(BuildInfo::title());
    ContentFolder content = findContent(ContentSearch::forThisProgram(o.content));
    if (content.folder.empty()) {
        std::fprintf(stderr, "%s\n", content.error.c_str());
        return 1;
    }
    Log::line("Content: " + content.folder.string());
    if (o.checkContent) return checkContent(content.folder.string(), stdout) == 0 ? 0 : 1;

    Engine::Config config;
    const std::string prefsPath = o.prefs.empty() ? PrefStore::defaultPath() : o.prefs;
    std::unique_ptr<PrefStoreLock> storeLock;
    if (!claimSavedGame(o, prefsPath, storeLock)) return 1;
    config.seed = o.seed;
    config.headless = o.headless;
    Engine engine(config);
    addCoreSystems(engine, content.folder.string(), prefsPath);
    registerGameComponents(engine);
    // The window opens as the player last left it: fullscreen or not, at the chosen frame cap.
    DisplayChoice display = DisplayChoice::saved();
    WindowOptions windowOptions;
    windowOptions.title = BuildInfo::title();
    windowOptions.fullscreen = display.fullscreen;
    windowOptions.maxFps = display.frameCap;
    addSystems(engine, windowOptions);
    display.apply();
    ContentReload::addTo(engine);
    if (o.autopilot) addAutopilot(engine, o.novice ? AutopilotSkill::novice() : AutopilotSkill{});
    Application::setLaunchBrowser(!o.headless);
    if (o.offline) Application::setInternetReachability(Application::NetworkReachability::NotReachable);
    if (o.online) Application::setInternetReachability(Application::NetworkReachability::ReachableViaLocalAreaNetwork);
    if (!o.date.empty()) CalendarClock::fix(*CalendarDate::fromIso(o.date));
    if (std::string error = applyAdSettings(o.ads, AdService::get()); !error.empty()) {
        std::fprintf(stderr, "--ads: %s\n", error.c_str());
        return 2;
    }

    ScriptPlayer script;
    if (!o.script.empty())
        if (std::string error = script.load(o.script); !error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }

    applyLevelChoice(o);
    if (!engine.LoadScene(o.scene)) return 1;

    // Headless runs step a fixed frame time as fast as they can; a window follows the clock.
    const bool fixed = o.headless || o.fixedDt > 0;
    const double fixedDt = o.fixedDt > 0 ? o.fixedDt : 1.0 / 60.0;
    // A headless bot run without a frame or time limit ends with its mission.
    const bool untilDecided = o.headless && o.autopilot && o.frames == 0 && o.seconds == 0;
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    double elapsed = 0;
    for (long frame = 0; !engine.quitRequested(); ++frame) {
        if (o.frames > 0 && frame >= o.frames) break;
        if (o.seconds > 0 && elapsed >= o.seconds - 1e-9) break;
        double dt = fixedDt;
        if (!fixed) {
            auto now = clock::now();
            dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
            last = now;
        }
        script.runDue(engine);
        bool last = (o.frames > 0 && frame + 1 >= o.frames) || (o.seconds > 0 && elapsed + dt >= o.seconds - 1e-9);
        if (last && !o.screenshot.empty())
            if (auto* renderer = engine.system<RenderSystem>()) renderer->requestScreenshot(o.screenshot);
        engine.Frame(dt);
        elapsed += dt;
        if (untilDecided && MissionStatus(MissionRecord::current()) != "running") break;
    }
    if (o.headless) std::printf("%s\n", MissionResultLine().c_str());
    engine.prefs().Retry();  // the last chance: even straight after a failed save
    return 0;
}
