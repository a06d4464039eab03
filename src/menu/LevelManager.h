#pragma once
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Text;

// The main menu: level and time-of-day choice, the statue of the chosen pair, the gift
// balance, the quit and tutorial dialogs, the two web links, the rewarded-ad buttons, the daily
// gifts (while enabled it credits every claim of calendar 0) and the two ways to rate the game.
class LevelManager : public Component {
public:
    static inline Ref<LevelManager> instance;

    Ref<Object> LevelSelection;
    Ref<Object> privacypolicyPanel;
    Ref<Object> MainMenu;
    Ref<Object> Sleighwithdeer;
    Ref<Object> TutorialChoiceDia;
    Ref<Text> TotalCoinsText;
    Ref<Object> PolicyDocument;   // the privacy policy shown in the game when the build has no page for it
    Ref<Object> MoreGamesButton;  // hidden when the build has no store page
    Ref<Object> RateButton;       // the store's review prompt; hidden when the build has no review page
    Ref<Object> ReviewButton;     // the rate popup; shown while the popup may be offered

    // The build's web pages; empty when it has none. Tests set them.
    static inline std::string privacyPolicyPage = SLEIGH_PRIVACY_POLICY_URL;
    static inline std::string moreGamesPage = SLEIGH_MORE_GAMES_URL;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void Level(int level);
    void DayTime();
    void NightTime();
    void RandomTime();
    void ActivatedDeerNSleigh();
    void SleighForMainMenu();
    void DeleteOldSleigh();
    void quitBtn(Object* quitDia);
    void UnQuitBtn(Object* quitDia);
    void Exit();
    void Tutorial();
    void TutorialGameplay();
    void TutorialNotPlay();
    void OnClickMoreGames();
    void OnClickPrivacyPolicy();
    void Rewardedad();
    void RewardedUnlock();
    void OnClaimPrizeDailyRewards(int day);
    void OnClickRateUs();
    void RequestReview();

    // Shows the gift balance in TotalCoinsText, when it is set.
    void ShowBalance();
};
