#pragma once
#include <cstdint>
#include <vector>

#include "platform/anim/ClipBinding.h"
#include "platform/anim/TimelineTrack.h"
#include "platform/object/Component.h"

// What a timeline does at its end: hold the last frame (and go on counting as playing), loop, or
// stop.
enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime };

template <>
struct FieldCodec<DirectorWrapMode> {
    static bool read(const ContentValue& j, DirectorWrapMode& v, FieldContext&, std::string& error);
};
template <>
struct FieldCodec<DirectorUpdateMode> {
    static bool read(const ContentValue& j, DirectorUpdateMode& v, FieldContext&, std::string& error);
};

// The timeline player (cinematics): tracks that move objects and cameras and switch objects on and
// off. Time runs in scaled game time (or unscaled), counted in microseconds from `Play`, which
// poses the scene for time 0 at once; the frames after it advance the playhead.
class PlayableDirector : public Component {
public:
    std::vector<TimelineTrack> tracks;
    bool playOnAwake = true;  // plays whenever the object is enabled
    DirectorWrapMode wrapMode = DirectorWrapMode::Hold;
    DirectorUpdateMode updateMode = DirectorUpdateMode::GameTime;
    double durationOverride = -1.0;  // content "duration"; below 0: the end of the last track

    void Play();   // from the start; resumes when paused; nothing when already playing
    void Stop();   // back to the start; activation tracks apply their post-playback state
    void Pause();
    void Resume();
    void Evaluate();  // poses the scene for the current time
    double duration() const;
    double time() const { return double(timeUs_) * 1e-6; }
    void setTime(double seconds);
    bool isPlaying() const { return playing_ && !paused_; }

    void fields(Fields& f) override;
    void methods(Methods& m) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void step(int64_t deltaUs);

private:
    int64_t durationUs() const;
    void evaluateAt(int64_t us);
    void fireSignals(int64_t afterUs, int64_t upToUs);

    int64_t timeUs_ = 0;
    int64_t playFrame_ = -1;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<bool> activeBeforePlay_;  // per track, for PostPlayback::Revert
    std::vector<ClipBinding> bindings_;   // per track, made at Play
};
