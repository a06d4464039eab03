#include "platform/services/Application.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <thread>

#include "platform/base/Log.h"
#include "platform/object/Engine.h"

extern char** environ;

namespace {
// What one engine's application knows: its settings and the pages it opened.
struct ApplicationState {
    std::vector<std::string> opened;
    bool launch = false;
    std::optional<Application::NetworkReachability> reach;  // set: overrides the system's answer
};
ApplicationState& app() { return Engine::current().state<ApplicationState>(); }

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Connecting a datagram socket only asks the kernel for a route and a source address; no packet
// leaves. The destinations are documentation addresses, reached through a default route only.
bool routeTo(int family, const sockaddr* to, socklen_t size) {
    int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool routed = ::connect(fd, to, size) == 0;
    if (routed) {
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        routed = ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0;
        // A route that leaves through the loopback interface leads nowhere.
        if (routed && local.ss_family == AF_INET)
            routed = (ntohl(reinterpret_cast<sockaddr_in&>(local).sin_addr.s_addr) >> 24) != 127;
        if (routed && local.ss_family == AF_INET6)
            routed = !IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<sockaddr_in6&>(local).sin6_addr);
    }
    ::close(fd);
    return routed;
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

bool hasNetworkRoute() {
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(9);
    inet_pton(AF_INET, "192.0.2.1", &v4.sin_addr);
    if (routeTo(AF_INET, reinterpret_cast<sockaddr*>(&v4), sizeof v4)) return true;
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(9);
    inet_pton(AF_INET6, "2001:db8::1", &v6.sin6_addr);
    return routeTo(AF_INET6, reinterpret_cast<sockaddr*>(&v6), sizeof v6);
}

NetworkReachability internetReachability() {
    if (app().reach) return *app().reach;
    return hasNetworkRoute() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
void setInternetReachability(NetworkReachability reachability) { app().reach = reachability; }
void clearInternetReachability() { app().reach.reset(); }

}  // namespace Application
