/*
 * Exercises the static Application calls against a live TestEngine: which addresses OpenURL
 * accepts, that Quit reaches the engine as a request, where the reachability answer comes from,
 * and how a refused address is logged. State is kept behind static functions, so the tests compare
 * with a count taken beforehand or clear what they set.
 */
#include <gtest/gtest.h>

#include "platform/services/Application.h"
#include "support/TestEngine.h"

TEST(Application, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opens;
    };
    // An accepted address starts with http or https in either case and has a host. A space or a
    // line break anywhere refuses it, as does anything in front of the scheme.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"http://example.com/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path-without-host", false},
        {"https://example.com/ ; rm -rf ~", false},
        {"https://example.com/\n--new-window", false},
        {"-https://example.com", false},
        {"", false},
    };
    TestEngine t;
    Application::setLaunchBrowser(false);
    // Only the growth of the list is checked, so entries already in it do not matter. A true case
    // adds 1 and a false one 0, which makes three here.
    size_t before = Application::openedURLs().size();
    size_t opened = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
        opened += c.opens;
    }
    EXPECT_EQ(Application::openedURLs().size(), before + opened);
}

TEST(Application, QuitAsksTheLoopToStop) {
    TestEngine t;
    EXPECT_FALSE(t.engine.quitRequested());
    Application::Quit();
    EXPECT_TRUE(t.engine.quitRequested());
}

// By default the system's own answer, asked each time; a setting overrides it until cleared.
TEST(Application, ReachabilityIsTheSystemsRouteUnlessSet) {
    using Reach = Application::NetworkReachability;
    TestEngine t;
    auto reachable = [] { return Application::internetReachability() != Reach::NotReachable; };
    // Compared with the system's own answer rather than a fixed one, so the test passes with or
    // without a network.
    EXPECT_EQ(reachable(), Application::hasNetworkRoute());
    Application::setInternetReachability(Reach::NotReachable);
    EXPECT_FALSE(reachable());
    Application::setInternetReachability(Reach::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(reachable());
    Application::clearInternetReachability();
    EXPECT_EQ(reachable(), Application::hasNetworkRoute());
}

TEST(Application, ARefusedAddressIsLoggedOnOneLineWithItsControlCharactersEscaped) {
    TestEngine t;
    EXPECT_FALSE(Application::OpenURL("https://example.com/\n--new-window\x1b[2J\t\xc2\x9b"));
    ASSERT_EQ(Log::lines().size(), 1u);
    const std::string& line = Log::lines()[0];
    EXPECT_NE(line.find("https://example.com/\\n--new-window\\x1b[2J\\t\\u009b"), std::string::npos) << line;
    EXPECT_EQ(line.find_first_of("\n\t\x1b"), std::string::npos);
}
