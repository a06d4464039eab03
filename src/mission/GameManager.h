#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/time/Sequence.h"

class Text;
class ParticleSystem;
class VehicleController;
class SkyMaterial;

// The hub of the mission scene: builds the mission from saved state (level, sky, sleigh), owns
// the dialogs, cameras and panels the other mission components switch, the world hidden view
// behind every dialog, and the reset to the last checkpoint.
class GameManager : public Component {
public:
    static inline Ref<GameManager> _Instance;
    static GameManager* Instance();  // looks itself up again once the last one is gone

    glm::vec4 newCol{0.0f};
    Ref<Text> TimerText;
    glm::vec3 checkPointPosition{0.0f};
    glm::quat checkPointRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<Object> Sleigh;
    Ref<Object> SleighCAM;
    Ref<Object> _SleighUi;
    Ref<Object> _TutorialUi;
    Ref<Object> _gameCompleted;
    Ref<Object> GameoverDia;
    Ref<Object> CameraEndingPoint;
    Ref<Object> EnvironmentStuff;
    Ref<Object> Levels;
    Ref<Object> TimeFinishedDialogueBox;
    Ref<ParticleSystem> giftparticle;
    Ref<VehicleController> SleighController;
    int LevelInt = 0;
    SkyMaterial* Day_Skybox = nullptr;
    SkyMaterial* Night_Skybox = nullptr;

    void Awake() override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void SleighActivating();
    void HideOtherStuff();
    void ShowOtherStuff();
    void OnClickButton_SleighPositionChange();
    void NightMission();
    void RewardedNoTime();
    void RewardedForTime();

    // The template paths asked for ("Levels/5", "Sleighs/Male Sleigh 4"), for messages and tests.
    const std::string& levelPath() const { return levelPath_; }
    const std::string& sleighPath() const { return sleighPath_; }

private:
    void LoadLevel();
    void normalize();
    Sequence ActivateSleigh();
    Sequence StarterPosition();

    std::string levelPath_;
    std::string sleighPath_;
    bool startRecorded_ = false;
};
