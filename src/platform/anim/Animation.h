#pragma once
#include <string>
#include <vector>

#include "platform/anim/ClipBinding.h"
#include "platform/object/Component.h"

// One clip of a legacy clip player, with its own playback speed and time.
struct AnimationState {
    std::string name;
    ClipBinding binding;
    float speed = 1.0f;
    float time = 0.0f;
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's own
    bool playing = false;
    float length() const { return binding.length(); }
};

// The legacy clip player: plays one of its clips by name, in scaled time.
//   {"type": "Animation", "clip": "Deer/idle", "clips": ["Deer/run", "Deer/walk"], "playAutomatically": true}
// `Play` of the clip already playing keeps its time; of another clip, stops the rest and starts it
// from the beginning. A "Once" clip stops at its end and keeps its last pose.
class Animation : public Component {
public:
    AnimationClipRef clip;  // the default clip
    std::vector<AnimationClipRef> clips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;  // applies to every clip that has none of its own

    void AddClip(const AnimationClipRef& c);  // a clip a script holds; no-op when one has its name
    bool Play();  // the default clip
    bool Play(const std::string& clipName);
    void Stop();
    void Stop(const std::string& clipName);
    bool isPlaying() const;
    bool IsPlaying(const std::string& clipName) const;
    std::string playingClip() const;  // empty when none

    AnimationState* state(const std::string& clipName);  // nullptr when the player lacks the clip
    float clipSpeed(const std::string& clipName) const;
    void setSpeed(const std::string& clipName, float speed);

    void fields(Fields& f) override;
    void methods(Methods& m) override;
    void OnEnable() override;
    void LateUpdate() override;

    void step(float dt);

private:
    void build();  // adds a state for every clip that has none yet
    void playFromEvent(std::string name) { Play(name); }

    std::vector<AnimationState> states_;
    std::vector<std::string> warned_;
};
