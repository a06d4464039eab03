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

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
NetworkReachability internetReachability();
void setInternetReachability(NetworkReachability reachability);  // a setting: --offline, tests

}  // namespace Application
