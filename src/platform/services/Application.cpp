#include "platform/services/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/base/Log.h"
#include "platform/object/Engine.h"

extern char** environ;

namespace {
// What one engine's application knows: its settings and the pages it opened.
struct ApplicationState {
    std::vector<std::string> opened;
    bool launch = false;
    Application::NetworkReachability reach = Application::NetworkReachability::ReachableViaLocalAreaNetwork;
};
ApplicationState& app() { return Engine::current().state<ApplicationState>(); }

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

namespace Application {

void Quit() {
    if (Engine::exists()) Engine::current().requestQuit();
}

bool isOpenableURL(const std::string& url) {
    size_t hostStart;
    if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (url.size() <= hostStart || url.size() > 2048) return false;
    // No spaces or control characters: the address goes to the browser as one argument.
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    char first = url[hostStart];
    return clean && first != '/' && first != '?' && first != '#';
}

bool OpenURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        Log::line("Application: refused to open \"" + url + "\" (only http and https addresses are opened)");
        return false;
    }
    app().opened.push_back(url);
    if (!app().launch) {
        Log::line("Application: open " + url);
        return true;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::line("Application: could not start the browser for " + url);
        return false;
    }
    // xdg-open hands over to the browser and exits; reap it off the main thread.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

const std::vector<std::string>& openedURLs() { return app().opened; }
void setLaunchBrowser(bool launch) { app().launch = launch; }

NetworkReachability internetReachability() { return app().reach; }
void setInternetReachability(NetworkReachability reachability) { app().reach = reachability; }

}  // namespace Application
