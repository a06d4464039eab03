/*
 * Steps whole rewarded ads through the ad service frame by frame and checks when an ending is
 * told, what counts as ready, and what an ad does to sound, time and the canvases. The fixture
 * adds a network called "test" whose ads just last 2 seconds, and collects told events in `heard`.
 * ShowRewardedAd only asks for an ad, so a test must step frames before its event arrives. Tests
 * that need the service before it is initialised, or after its engine has gone, build an engine of
 * their own.
 */
#include <functional>

#include "AdsFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Time.h"
#include "platform/ui/Canvas.h"

namespace {
struct Service : AdsFixture {};

// Notes the first frame whose updates see an event heard.
struct Probe : Component {
    const std::vector<AdsFixture::Heard>* heard = nullptr;
    int64_t firstSeen = -1;
    void Update() override {
        // -1 means nothing seen yet, so only the first sighting is kept. It matches the frame
        // stored with the event only if the event was told before this update ran; told after the
        // updates, it would be seen one frame late.
        if (firstSeen < 0 && !heard->empty()) firstSeen = gameObject().engine().frameCount();
    }
};
}  // namespace

// However an ad ends, its one event is told at the start of a frame, never inside the call
// that ended it, and before that frame's updates.
TEST_F(Service, EveryShownAdRaisesExactlyOneEventAtTheStartOfAFrame) {
    struct Case {
        const char* how;
        std::function<void(Service&)> before;  // before the ad is asked for
        std::function<void(Service&)> during;  // while it is up, after its first frame
        bool completed;
    };
    auto nothing = [](Service&) {};
    const Case cases[] = {
        {"watched to the end", nothing, nothing, true},
        {"closed, and the close confirmed", nothing,
         [](Service& s) {
             ASSERT_TRUE(s.tap("Ad Screen/Close Button"));
             EXPECT_TRUE(s.at("Ad Screen/Confirm")->activeSelf());
             ASSERT_TRUE(s.tap("Ad Screen/Confirm/Box/Close Button"));
         },
         false},
        {"closed, then watched on", nothing,
         [](Service& s) {
             ASSERT_TRUE(s.tap("Ad Screen/Close Button"));
             // The open question stops the ad's clock, so a second of frames must add nothing to
             // it. Keep Button lets the ad run on to its end, which is why this case counts as
             // completed.
             double held = s.ads().secondsShown();
             s.t.seconds(1);
             EXPECT_DOUBLE_EQ(s.ads().secondsShown(), held) << "the question holds the ad";
             ASSERT_TRUE(s.tap("Ad Screen/Confirm/Box/Keep Button"));
         },
         true},
        {"decided: complete", [](Service& s) { s.ads().setNextOutcome(AdService::Outcome::Complete); }, nothing, true},
        {"decided: skip", [](Service& s) { s.ads().setNextOutcome(AdService::Outcome::Skip); }, nothing, false},
        {"the scene changed", nothing, [](Service& s) { s.t.engine.LoadScene(0); }, false},
        {"nothing ready", [](Service& s) { s.ads().setFill("test", AdService::Fill::None); }, nothing, false},
        {"the ad broke", [](Service& s) { s.still->fails = true; }, nothing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        heard.clear();
        Object& watcher = t.engine.CreateObject("Probe");
        // One case loads a scene while the ad is up. Without this the probe would go with the old
        // scene and miss the event.
        t.engine.DontDestroyOnLoad(watcher);
        Probe* probe = watcher.AddComponent<Probe>();
        probe->heard = &heard;
        // Undoes what the last case left behind, so it has to come before c.before(), which may
        // set the fill or the failure again. Forcing Ready also lifts the 30 s cap that the ad
        // just shown would have started.
        ads().setFill("test", AdService::Fill::Ready);
        still->fails = false;
        c.before(*this);
        ads().ShowRewardedAd("test", "Default");
        EXPECT_TRUE(heard.empty());
        t.frames(1);
        // An ad that never opened is already over here, and `during` would find no screen to tap.
        if (ads().showing()) {
            c.during(*this);
            EXPECT_TRUE(heard.empty());
        }
        // The limit turns an event that never comes into a failure instead of an endless loop. The
        // two frames after it give a wrongly repeated event time to show up in the count.
        for (int i = 0; i < 2000 && heard.empty(); ++i) t.frames(1);
        t.frames(2);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].completed, c.completed);
        EXPECT_EQ(heard[0].network + "/" + heard[0].placement, "test/Default");
        EXPECT_EQ(probe->firstSeen, heard[0].frame);
        EXPECT_FALSE(ads().showing());
        EXPECT_FALSE(at("Ad Screen")) << "the screen goes with the ad";
        Destroy(watcher);
    }
}

TEST_F(Service, ASecondAdAskedForWhileOneIsUpIsSkippedAndTheFirstPlaysOn) {
    ads().setFill("test", AdService::Fill::Ready);
    ads().ShowRewardedAd("test", "Default");
    ads().ShowRewardedAd("test", "GameOver");
    t.frames(1);
    // The refused request is told on the next frame under its own placement, while the first ad is
    // still running. `heard` therefore follows the order of endings, not of requests: GameOver,
    // then Default.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].completed);
    EXPECT_EQ(heard[0].placement, "GameOver");
    EXPECT_TRUE(ads().showing());
    runUntilEnded();
    // The ad may go down after this frame's events were told, so one more frame is needed to
    // receive its event.
    t.frames(1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[1].completed);
    EXPECT_EQ(heard[1].placement, "Default");
}

// A network that has just shown an ad has none for a while; nothing is ready before loading.
TEST_F(Service, ReadinessFollowsLoadingTheFrequencyCapAndTheSettings) {
    EXPECT_TRUE(ads().IsRewardedAdReady("test", "Default"));
    EXPECT_FALSE(ads().IsRewardedAdReady("elsewhere", "Default"));
    ads().setNextOutcome(AdService::Outcome::Complete);
    ads().ShowRewardedAd("test", "Default");
    EXPECT_FALSE(ads().IsRewardedAdReady("test", "Default")) << "not while an ad is up";
    runUntilEnded();
    EXPECT_FALSE(ads().IsRewardedAdReady("test", "Default"));
    // The cap is 30 s, so this waits 29 s and must still find nothing ready. The 1.1 s further
    // down brings the wait to 30.1 s, with a tenth to spare so that frame rounding does not decide
    // the result.
    t.seconds(still->cap - 1);
    EXPECT_FALSE(ads().IsRewardedAdReady("test", "Default"));
    ads().setFill("test", AdService::Fill::Ready);
    EXPECT_TRUE(ads().IsRewardedAdReady("test", "Default")) << "ready whatever the cap";
    // Back to Auto, the cap applies again. It kept running while the fill was forced, so only the
    // last second is left to wait.
    ads().setFill("test", AdService::Fill::Auto);
    t.seconds(1.1);
    EXPECT_TRUE(ads().IsRewardedAdReady("test", "Default"));
    ads().setFill("test", AdService::Fill::None);
    EXPECT_FALSE(ads().IsRewardedAdReady("test", "Default"));
}

TEST(AdService, NothingIsReadyBeforeItIsInitialisedAndLoaded) {
    // The fixture is not used because its constructor already initialises and loads. StillNetwork
    // reports fill all along, so the two false answers come from the service's own state.
    TestEngine t;
    AdService& service = AdService::get();
    service.addNetwork(std::make_unique<StillNetwork>("test"));
    EXPECT_FALSE(service.IsRewardedAdReady("test", "Default"));
    service.Initialise();
    EXPECT_FALSE(service.IsRewardedAdReady("test", "Default"));
    service.LoadRewardedAd();
    EXPECT_TRUE(service.IsRewardedAdReady("test", "Default"));
}

// A video plays in real time over a paused game and holds the game's sound where it was.
TEST_F(Service, AnAdRunsInRealTimeAndHoldsTheGameSoundStill) {
    Object& music = t.engine.CreateObject("Music");
    auto* source = music.AddComponent<AudioSource>();
    source->clip = AudioClip::Find("Music/Jingle");
    source->loop = true;
    source->Play();
    // Moves the music off its start, so that a held position can be told from a restarted one.
    t.frames(10);
    // A time scale of 0 is how the game pauses; an ad counting scaled time would never reach its 2
    // seconds.
    Time::setTimeScale(0);
    ads().ShowRewardedAd("test", "GameOver");
    t.frames(1);
    float held = source->time();
    EXPECT_TRUE(AudioListener::interrupted());
    t.seconds(1);
    EXPECT_FLOAT_EQ(source->time(), held);
    EXPECT_TRUE(source->isPlaying()) << "held, not stopped";
    EXPECT_FALSE(AudioListener::pause()) << "the game's own pause is left alone";
    // One frame and 1 s into a 2 s ad, about 1 s is left.
    EXPECT_EQ(text("Ad Screen/Countdown"), "Reward in 1 s");
    runUntilEnded(200);
    EXPECT_FALSE(AudioListener::interrupted());
    // Gives the music time to move past the held position and the ad's event time to arrive.
    t.frames(5);
    EXPECT_GT(source->time(), held);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the time scale is the game's";
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].completed);
}

// The ad screen covers the game's UI (neither drawn nor tapped) and an alert covers the ad.
TEST_F(Service, TheAdScreenHidesTheGameUiUnderIt) {
    Object& hud = t.engine.CreateObject("Hud");
    Canvas* game = hud.AddComponent<Canvas>();
    auto roots = [] { return Canvas::roots(); };
    ads().ShowRewardedAd("test", "Default");
    std::vector<Canvas*> up = roots();
    ASSERT_FALSE(up.empty());
    // A covered canvas is missing from the roots altogether, although its object is still active.
    // Drawing and tapping can then share one list.
    EXPECT_EQ(std::find(up.begin(), up.end(), game), up.end());
    EXPECT_EQ(&up.front()->gameObject(), at("Ad Screen"));
    ads().ConfirmClose();
    t.frames(2);
    up = roots();
    EXPECT_NE(std::find(up.begin(), up.end(), game), up.end());
}

// Closing the game mid-ad still tells the listeners: no frame follows to do it.
TEST(AdService, ClosingTheGameMidAdSkipsIt) {
    // Declared outside the block because the listener may write to it while the engine is being
    // destroyed at the closing brace.
    std::vector<std::string> told;
    {
        TestEngine game;
        addSystems(game.engine);
        AdService& service = AdService::get();
        service.addNetwork(std::make_unique<StillNetwork>("test"));
        service.Initialise();
        service.LoadRewardedAd();
        service.RewardedAdSkipped.connect([&told](const std::string& n, const std::string& p) { told.push_back(n + "/" + p); });
        service.ShowRewardedAd("test", "ItemStore");
        game.frames(5);
        // No frame is stepped after this, so the event can come only from the quit itself or from
        // the engine's destruction.
        game.engine.requestQuit();
    }
    EXPECT_EQ(told, std::vector<std::string>{"test/ItemStore"});
}
