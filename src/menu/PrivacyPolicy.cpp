/*
 * Stores the player's consent as a preference and swaps the consent panel for the menu.
 * LevelManager::Start reads the same preference to decide whether to show the panel.
 */
#include "menu/PrivacyPolicy.h"

#include "core/PrefKeys.h"
#include "platform/content/Methods.h"
#include "platform/services/Application.h"

void PrivacyPolicy::Start() {
    // Writes 0 only when nothing is stored, so an earlier acceptance survives each new start.
    Prefs::SetIfAbsent(PrefKeys::PrivacyPolicy, 0);
}

void PrivacyPolicy::readPrivacyPolicy(std::string url) { Application::OpenURL(url); }

// Accepting also closes the panel and lets the player into the menu.
void PrivacyPolicy::Accept() {
    Prefs::Set(PrefKeys::PrivacyPolicy, 1);
    if (privacypolicyPanel) privacypolicyPanel->SetActive(false);
    if (MainMenu) MainMenu->SetActive(true);
}

void PrivacyPolicy::fields(Fields& f) { f("privacypolicyPanel", privacypolicyPanel)("MainMenu", MainMenu); }

void PrivacyPolicy::methods(Methods& m) {
    m("readPrivacyPolicy", &PrivacyPolicy::readPrivacyPolicy)("Accept", &PrivacyPolicy::Accept);
}
