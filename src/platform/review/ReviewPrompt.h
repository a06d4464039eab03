#pragma once
#include <string>

// The store's in-app review prompt. On this desktop the store is a web page, a setting of the
// build; asking for a review opens it in the browser through the application's address check.
// A build without the page asks for nothing (and says so in the log).
namespace ReviewPrompt {

// Asks the store for its review prompt; false when the build has no page or it was refused.
bool RequestReview();

// The review page; empty when the build has none. Tests set it.
const std::string& page();
void setPage(const std::string& url);

}  // namespace ReviewPrompt
