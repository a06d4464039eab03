#pragma once
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Text;

// The main menu: level and time-of-day choice, the statue of the chosen pair, the gift
// balance, the quit and tutorial dialogs and the two web links.
class LevelManager : public Component {
public:
    static inline Ref<LevelManager> instance;

    Ref<Object> LevelSelection;
    Ref<Object> privacypolicyPanel;
    Ref<Object> MainMenu;
    Ref<Object> Sleighwithdeer;
    Ref<Object> TutorialChoiceDia;
    Ref<Text> TotalCoinsText;

    void Awake() override;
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

    // Shows the gift balance in TotalCoinsText, when it is set.
    void ShowBalance();
};
