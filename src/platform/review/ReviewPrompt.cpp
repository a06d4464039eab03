/*
 * Holds the review page address as state of the current engine and opens it through
 * Application::OpenURL. Each engine starts with the address built in as SLEIGH_REVIEW_URL, and
 * setPage changes it for the current engine only.
 */
#include "platform/review/ReviewPrompt.h"

#include "platform/base/Log.h"
#include "platform/object/Engine.h"
#include "platform/services/Application.h"

namespace {
struct ReviewPage {
    std::string url = SLEIGH_REVIEW_URL;
};
ReviewPage& setting() { return Engine::current().state<ReviewPage>(); }
}  // namespace

namespace ReviewPrompt {

bool RequestReview() {
    const std::string& url = page();
    if (url.empty()) {
        Log::line("ReviewPrompt: this build has no store review page");
        return false;
    }
    return Application::OpenURL(url);
}

const std::string& page() { return setting().url; }
void setPage(const std::string& url) { setting().url = url; }

}  // namespace ReviewPrompt
