#include "app/Systems.h"

#include "platform/ads/AdService.h"
#include "platform/ads/HouseVideoNetwork.h"
#include "platform/ads/PromoCardNetwork.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/PrefNotice.h"
#include "platform/render/RenderSetup.h"

void addCoreSystems(Engine& engine, const std::string& contentRoot, const std::string& prefsPath) {
    InputSystem::addTo(engine);
    PrefStore& prefs = engine.addSystem(std::make_unique<PrefStore>(prefsPath));
    // Nothing the player did is lost when the game goes to the background and is never resumed.
    engine.focusChanged.connect([&prefs](bool focused) {
        if (!focused) prefs.Save();
    });
    ContentLibrary::addTo(engine, contentRoot);
}

void addSystems(Engine& engine, const WindowOptions& window) {
    // Frame order of the hooks: the window polls input first, the UI and renderer draw (the
    // saved-game notice among them), physics steps, and audio hands its voices over at the end.
    addRenderSystems(engine, engine.config().headless, window);
    engine.addSystem(std::make_unique<PrefNotice>(engine.prefs()));
    addPhysicsSystems(engine);
    addAudioSystem(engine);
    addAdNetworks(engine);
}

void addAdNetworks(Engine& engine) {
    AdService& ads = engine.addSystem(std::make_unique<AdService>());
    ads.addNetwork(std::make_unique<HouseVideoNetwork>("house", "Ads/House"));
    ads.addNetwork(std::make_unique<PromoCardNetwork>("cards", "Ads/Cards"));
}
