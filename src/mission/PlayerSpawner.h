#pragma once
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

class AudioSource;
class AudioClip;
class Text;

// Keeps the mission's gift count and counters, puts the sleigh at the level's spawn point on
// the first frame, and switches the mission music for time running out, win and loss.
class PlayerSpawner : public Component {
public:
    static inline Ref<PlayerSpawner> instance;
    Ref<Object> _Player;
    Ref<AudioSource> _AS;
    Ref<AudioSource> _AS1;
    Ref<AudioSource> _AsTimeUp;
    std::vector<AudioClip*> _clip;  // [0] win music, [1] lost music, [2] gift pick-up
    int GiftperMissionCount = 0;
    Ref<Text> GiftCountTotal;
    Ref<Text> _GiftCountPerMission;

    void Start() override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void addGiftCount();
    void AudiochangeWin();
    void AudiochangeLost();
    void AudiochangeTimeUp();
    void AudioBacktoNormal();

private:
    AudioClip* clip(size_t index) const { return index < _clip.size() ? _clip[index] : nullptr; }
};
