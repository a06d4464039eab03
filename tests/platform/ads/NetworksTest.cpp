/*
 * Plays ads from the "house" flythrough network and the "cards" network, and checks what they put
 * up and what they put back. The first two tests use the game's own content, so their captions,
 * lengths and card count must change along with those files. The last one writes faulty settings
 * into a temporary folder, starts an engine on it, and checks that faults are logged by file and
 * field while the sound entries still play.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AdsFixture.h"
#include "platform/ads/HouseVideoNetwork.h"
#include "platform/ads/PromoCardNetwork.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/Application.h"

namespace fs = std::filesystem;

namespace {
struct Networks : AdsFixture {};

// A content folder of its own: the ad screen and card from the game, the rest written here.
struct OwnContent {
    // The process id and the test name keep folders apart when tests run side by side. An
    // OwnContent has to be made inside a running test, since current_test_info() is null outside
    // one.
    fs::path root = fs::temp_directory_path() /
                    ("sleigh-ads-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    OwnContent() {
        for (const char* file : {"Ads/Screen", "Ads/Card"}) {
            // copy_file does not create missing folders, so the parent has to exist first.
            fs::create_directories((root / file).parent_path());
            fs::copy_file(fs::path(SLEIGH_CONTENT_DIR) / (std::string(file) + ".json"), root / (std::string(file) + ".json"));
        }
    }
    // The test declares this before its engine, so it is destroyed after it and the folder
    // outlives its reader.
    ~OwnContent() { fs::remove_all(root); }
    void write(const std::string& path, const std::string& json) {
        fs::create_directories((root / path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before anything reads it.
        std::ofstream(root / (path + ".json")) << json;
    }
};

// Matches a part of a line, so a report can be checked by its file and field without fixing its
// whole wording.
bool logged(const std::string& part) {
    for (const auto& line : Log::lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}
}  // namespace

// The house video flies its camera through the level with its captions, over everything else
// drawn, and gives the scene its sky back when it ends.
TEST_F(Networks, TheHouseVideoFliesThroughItsSceneryWithCaptions) {
    // Taken before the ad starts, as the video replaces the skybox and must put back this very
    // one.
    SkyMaterial* sceneSky = RenderSettings::get().skybox;
    Object& sceneCamera = t.engine.CreateObject("Scene Camera");
    // Gives the video's camera a rival at depth 1. It has to win Camera::main() while the video
    // runs and lose it again when the flythrough goes.
    sceneCamera.AddComponent<Camera>()->depth = 1;
    ads().ShowRewardedAd("house", "Default");
    ASSERT_TRUE(ads().showing());
    Object* camera = at("Flythrough/Camera");
    ASSERT_TRUE(camera);
    EXPECT_EQ(Camera::main(), camera->GetComponent<Camera>());
    EXPECT_NE(RenderSettings::get().skybox, sceneSky) << "the video's own sky";
    EXPECT_FALSE(at("Ad Screen/Backdrop")->activeSelf()) << "the picture is the scenery";
    EXPECT_EQ(text("Ad Screen/Countdown"), "Reward in 15 s");

    struct Moment {
        double at;
        const char* caption;
    };
    glm::vec3 last = camera->transform.position();
    for (Moment m : {Moment{1, "SLEIGH RUN"}, {4, "Race the clock through the snowy valley"}, {7, "Pick up every gift along the road"},
                     {13, "Deliver before the children wake up!"}}) {
        // The moments are absolute times in the video, so each step covers only what is missing:
        // from 1 s to 4 s it is about 3 s. Measuring against secondsShown() keeps frame rounding
        // from adding up.
        t.seconds(m.at - ads().secondsShown());
        EXPECT_EQ(text("Ad Screen/Caption/Text"), m.caption) << m.at;
        EXPECT_GT(glm::length(camera->transform.position() - last), 5.0f) << "flying at " << m.at;
        // The distance is measured from one moment to the next, so a camera that stops part of the
        // way fails even if it flew far before.
        last = camera->transform.position();
    }
    runUntilEnded();
    t.frames(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].completed);
    EXPECT_FALSE(at("Flythrough"));
    EXPECT_EQ(RenderSettings::get().skybox, sceneSky);
    EXPECT_EQ(Camera::main(), sceneCamera.GetComponent<Camera>());
}

// A card shows its picture and texts; its address opens only when its button is pressed.
TEST_F(Networks, APromoCardOpensItsAddressOnlyWhenPressed) {
    // Keeps the presses below from starting a browser; openedURLs() still records them.
    Application::setLaunchBrowser(false);
    // The cast is unchecked and holds only while "cards" is the name of a PromoCardNetwork.
    auto& cards = static_cast<PromoCardNetwork&>(*ads().network("cards"));
    ASSERT_EQ(cards.cards().size(), 3u);
    // Relies on the network handing out its cards in list order, one for each ad: the second ad
    // must show the second card's title.
    for (const auto& card : cards.cards()) {
        SCOPED_TRACE(card.title);
        // The list of opened addresses grows through the loop, so each card is compared with the
        // count at its own start.
        size_t opened = Application::openedURLs().size();
        // Without the forced fill, the second and third cards could be held back by the frequency
        // cap.
        ads().setFill("cards", AdService::Fill::Ready);
        ads().ShowRewardedAd("cards", "ItemStore");
        ASSERT_TRUE(ads().showing());
        EXPECT_EQ(text("Ad Screen/Stage/Card/Title"), card.title);
        EXPECT_EQ(text("Ad Screen/Stage/Card/Text"), card.text);
        EXPECT_TRUE(at("Ad Screen/Backdrop")->activeSelf());
        t.seconds(2);
        EXPECT_EQ(Application::openedURLs().size(), opened) << "nothing opens by itself";
        Object* link = at("Ad Screen/Stage/Card/Link Button");
        EXPECT_EQ(link->activeSelf(), !card.url.empty());
        if (!card.url.empty()) {
            ASSERT_TRUE(tap("Ad Screen/Stage/Card/Link Button"));
            ASSERT_EQ(Application::openedURLs().size(), opened + 1);
            EXPECT_EQ(Application::openedURLs().back(), card.url);
        }
        runUntilEnded();
    }
    // The earlier events arrived while the next card was up; the last one has no card after it and
    // needs a frame of its own.
    t.frames(1);
    ASSERT_EQ(heard.size(), 3u);
    for (const auto& h : heard) EXPECT_TRUE(h.completed);
}

// Bad settings are reported with the file and the field; what is sound still plays.
TEST(AdNetworks, BadContentIsReportedAndTheRestStillPlays) {
    OwnContent own;
    own.write("Bad/Cards", R"({"frequencyCapSeconds": "soon", "cards": [
        {"title": "Fine", "text": "A good card", "seconds": 3, "url": "file:///etc/passwd"},
        {"title": "No time", "seconds": -1},
        {"text": "No title", "seconds": 2},
        "not a card",
        {"title": "Odd picture", "seconds": 2, "picture": "Unicorn", "pictureColor": "red"}]})");
    // Only the third video can be kept: the first names scenery that does not exist and the second
    // has no length. The third loses the caption whose time is a word and keeps the one at 1 s.
    own.write("Bad/House", R"({"frequencyCapSeconds": 10, "videos": [
        {"scenery": "Nowhere", "seconds": 15},
        {"scenery": "Bad/Scenery", "seconds": 0},
        {"scenery": "Bad/Scenery", "seconds": 3, "captions": [{"at": "start", "text": "x"}, {"at": 1, "text": "Fine"}]}]})");
    // This scenery has a camera but no path. The file exists, so the settings pass, and the lack
    // shows only when the video is opened.
    own.write("Bad/Scenery", R"({"object": {"name": "Scenery", "children": [{"name": "Camera"}]}})");
    // Cut off in the middle of its list, so it is not JSON at all. Bad/Missing, used below, is
    // never written.
    own.write("Bad/Broken", R"({"videos": [)");

    TestEngine t(":memory:", own.root.string());
    addSystems(t.engine);
    AdService& service = AdService::get();
    service.addNetwork(std::make_unique<PromoCardNetwork>("bad cards", "Bad/Cards"));
    service.addNetwork(std::make_unique<HouseVideoNetwork>("bad house", "Bad/House"));
    service.addNetwork(std::make_unique<HouseVideoNetwork>("broken", "Bad/Broken"));
    service.addNetwork(std::make_unique<HouseVideoNetwork>("missing", "Bad/Missing"));
    service.Initialise();
    service.LoadRewardedAd();
    // The indexes are positions in the file, not among the entries kept: cards[4] is the fifth
    // entry written but the second card kept.
    for (const char* report : {"Bad/Cards: field \"frequencyCapSeconds\"", "Bad/Cards: field \"cards[0].url\"",
                               "Bad/Cards: field \"cards[1].seconds\"", "Bad/Cards: field \"cards[2].title\"",
                               "Bad/Cards: field \"cards[3]\"", "Bad/Cards: field \"cards[4].picture\"",
                               "Bad/Cards: field \"cards[4].pictureColor\"", "Bad/House: field \"videos[0].scenery\"",
                               "Bad/House: field \"videos[1].seconds\"", "Bad/House: field \"videos[2].captions[0].at\"",
                               "Bad/Broken", "Bad/Missing"})
        EXPECT_TRUE(logged(report)) << report;

    auto& cards = static_cast<PromoCardNetwork&>(*service.network("bad cards"));
    // Of five entries, the first stays without its address and the last stays despite its picture
    // and colour. The negative length, the missing title and the plain string each cost their
    // card.
    ASSERT_EQ(cards.cards().size(), 2u);
    EXPECT_TRUE(cards.cards()[0].url.empty()) << "a card never keeps an address that is not http or https";
    auto& house = static_cast<HouseVideoNetwork&>(*service.network("bad house"));
    ASSERT_EQ(house.videos().size(), 1u);
    EXPECT_EQ(house.videos()[0].captions.size(), 1u);
    EXPECT_FALSE(service.IsRewardedAdReady("broken", "Default"));
    EXPECT_FALSE(service.IsRewardedAdReady("missing", "Default"));

    // The scenery has a camera but no path: that video cannot play, and says so; cards can.
    std::vector<bool> ended;
    service.RewardedAdCompleted.connect([&](const std::string&, const std::string&) { ended.push_back(true); });
    service.RewardedAdSkipped.connect([&](const std::string&, const std::string&) { ended.push_back(false); });
    service.ShowRewardedAd("bad house", "Default");
    // A video that cannot open is over within the call, but its skip is told only when the next
    // frame runs.
    EXPECT_FALSE(service.showing());
    EXPECT_TRUE(logged("needs a \"Camera\" and a \"Camera Path\""));
    EXPECT_FALSE(t.engine.objectAt("Scenery")) << "what it made goes again";
    t.frames(1);
    service.ShowRewardedAd("bad cards", "Default");
    EXPECT_TRUE(service.showing());
    // The first good card lasts 3 s, so 4 s covers its end and the telling of it.
    t.seconds(4);
    EXPECT_EQ(ended, (std::vector<bool>{false, true}));
}
