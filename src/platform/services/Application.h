#pragma once
#include <string>
#include <vector>

// The application around the game: quitting, web pages, network reachability. Its settings and
// record belong to the current engine.
namespace Application {

void Quit();

// Opens a web page in the user's browser. Only http and https addresses are opened, and never
// through a shell. In headless runs the address is only recorded. Returns false when refused.
bool OpenURL(const std::string& url);
bool isOpenableURL(const std::string& url);
const std::vector<std::string>& openedURLs();
void setLaunchBrowser(bool launch);  // off in headless runs and tests

// Whether the internet can be reached: by default, whether this machine has a route to it
// right now (asked of the system each time; a desktop reports the local network). A setting
// (--offline, --online, tests) overrides the check until it is cleared.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
NetworkReachability internetReachability();
void setInternetReachability(NetworkReachability reachability);
void clearInternetReachability();  // back to the system's answer
// The system's answer: a route out of this machine for IPv4 or IPv6. Sends nothing.
bool hasNetworkRoute();

}  // namespace Application
