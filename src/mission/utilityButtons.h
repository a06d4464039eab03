#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"

// The mission scene's menu buttons: pause and resume (plain, tutorial, dialog and settings
// variants), quit, restart, next level, main menu, rating and rewarded ads. Handlers that open or
// close a dialog are given that dialog, so one component serves every dialog of the scene.
class utilityButtons : public Component {
public:
    static inline Ref<utilityButtons> instance;
    Ref<Object> QuitDia;
    Ref<Object> RateButton;

    void Awake() override;
    void Start() override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void PauseBtn(Object* pauseDialogue);
    void PauseBtnForTutorial(Object* pauseDialogue);
    void PauseBtnForDialogue(Object* DialogueBox);
    void PauseBtnForSettings(Object* pauseDialogue);
    void SettingBtn(Object* SettingDia);
    void Unpause(Object* pauseDialogue);
    void UnpauseForTutorial(Object* pauseDialogue);
    void UnpauseForDialogue(Object* DialogueBox);
    void quitBtn(Object* quitDia);
    void UnQuitBtn(Object* quitDia);
    void _Restart();
    void Next();
    void _mainmenu();
    void Exit();
    void OnClickRatesUs();
    void Review();
    void CanReviewButton();
    void Rewardedad();
    void RewardedForGifts();

private:
    static void pause(Object* dialog, bool withAudio);
    static void resume(Object* dialog);
    static void restartCountdown();
    static void leaveMission();
    static void stopMissionMusic();
    static void destroySleigh();
    void hideRateButton();
};
