/*
 * Plays a timeline by moving a microsecond playhead and posing the tracks from it. Play records
 * which targets are active and binds the clips before posing time 0; LateUpdate then feeds clock
 * deltas to step, which handles the end, fires the signals passed and poses the new time. Stop
 * rewinds and applies the post-playback states. playing_ and paused_ gate the stepping, and
 * playFrame_ keeps the frame of Play from being stepped as well.
 */
#include "platform/anim/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Engine.h"

bool FieldCodec<DirectorWrapMode>::read(const ContentValue& j, DirectorWrapMode& v, FieldContext&,
                                        std::string& error) {
    const std::string& s = j.asString();
    if (s == "Hold") return v = DirectorWrapMode::Hold, true;
    if (s == "Loop") return v = DirectorWrapMode::Loop, true;
    if (s == "None") return v = DirectorWrapMode::None, true;
    return error = "expected \"Hold\", \"Loop\" or \"None\"", false;
}

bool FieldCodec<DirectorUpdateMode>::read(const ContentValue& j, DirectorUpdateMode& v, FieldContext&,
                                          std::string& error) {
    const std::string& s = j.asString();
    if (s == "GameTime") return v = DirectorUpdateMode::GameTime, true;
    if (s == "UnscaledGameTime") return v = DirectorUpdateMode::UnscaledGameTime, true;
    return error = "expected \"GameTime\" or \"UnscaledGameTime\"", false;
}

void PlayableDirector::fields(Fields& f) {
    f("tracks", tracks)("playOnAwake", playOnAwake)("wrapMode", wrapMode)("updateMode", updateMode)(
        "duration", durationOverride);
}

void PlayableDirector::methods(Methods& m) {
    m("Play", &PlayableDirector::Play)("Stop", &PlayableDirector::Stop)("Pause", &PlayableDirector::Pause)(
        "Resume", &PlayableDirector::Resume);
}

double PlayableDirector::duration() const {
    if (durationOverride >= 0.0) return durationOverride;
    double end = 0.0;
    for (const auto& t : tracks) end = std::max(end, t.end());
    return end;
}

int64_t PlayableDirector::durationUs() const { return secondsToUs(duration()); }

void PlayableDirector::Play() {
    if (playing_) {
        paused_ = false;
        return;
    }
    // Active states must be recorded before evaluateAt switches anything, or Revert would restore
    // the timeline's own result. One entry is pushed per track, even an empty one, so both lists
    // share the track index.
    activeBeforePlay_.clear();
    bindings_.clear();
    for (const auto& t : tracks) {
        activeBeforePlay_.push_back(t.target && t.target->activeSelf());
        bindings_.push_back(t.kind == TimelineTrack::Kind::Animation && t.target ? ClipBinding(t.clip, *t.target)
                                                                                 : ClipBinding());
    }
    playing_ = true;
    paused_ = false;
    timeUs_ = 0;
    playFrame_ = gameObject().engine().frameCount();
    evaluateAt(0);
    // The lower bound is exclusive, so -1 lets a signal at time 0 fire.
    fireSignals(-1, 0);
}

void PlayableDirector::Stop() {
    // Without this return a second Stop, such as the one from OnDisable, would apply the
    // post-playback states again.
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    timeUs_ = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const auto& t = tracks[i];
        Object* o = t.target.get();
        if (t.kind != TimelineTrack::Kind::Activation || !o) continue;
        switch (t.postPlayback) {
        case PostPlayback::LeaveAsIs: break;
        case PostPlayback::Active: o->SetActive(true); break;
        case PostPlayback::Inactive: o->SetActive(false); break;
        case PostPlayback::Revert: o->SetActive(i < activeBeforePlay_.size() && activeBeforePlay_[i]); break;
        }
    }
}

void PlayableDirector::Pause() {
    if (playing_) paused_ = true;
}

void PlayableDirector::Resume() { paused_ = false; }

// Only moves the playhead: nothing is posed until Evaluate or the next step, and signals jumped
// over do not fire.
void PlayableDirector::setTime(double seconds) {
    timeUs_ = std::clamp(secondsToUs(seconds), int64_t(0), durationUs());
}

void PlayableDirector::Evaluate() { evaluateAt(timeUs_); }

void PlayableDirector::evaluateAt(int64_t us) {
    // Holding the end shows the last frame: intervals that close at the end stay switched on.
    int64_t end = durationUs();
    double t = double(std::min(us, end)) * 1e-6;
    double activationT = end > 0 && us >= end ? double(end - 1) * 1e-6 : t;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const auto& track = tracks[i];
        Object* o = track.target.get();
        if (!o) continue;
        // An animation track leaves its target alone before its start. With a start of 2 s and the
        // playhead at 5 s, wrapTime gets 3 s. The size check covers Evaluate before Play, when no
        // clips are bound.
        if (track.kind == TimelineTrack::Kind::Activation)
            o->SetActive(track.activeAt(activationT));
        else if (track.kind == TimelineTrack::Kind::Animation && t >= track.start && i < bindings_.size())
            bindings_[i].apply(track.clip->wrapTime(float(t - track.start), WrapMode::Default));
    }
}

// Takes signals in (afterUs, upToUs], so consecutive steps share a boundary without firing it
// twice.
void PlayableDirector::fireSignals(int64_t afterUs, int64_t upToUs) {
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].kind != TimelineTrack::Kind::Signal) continue;
        int64_t at = secondsToUs(tracks[i].at);
        if (at > afterUs && at <= upToUs) tracks[i].events.Invoke();
    }
}

void PlayableDirector::step(int64_t deltaUs) {
    if (!playing_ || paused_) return;
    int64_t end = durationUs();
    int64_t from = timeUs_;
    int64_t to = from + std::max<int64_t>(0, deltaUs);
    if (to >= end) {
        switch (wrapMode) {
        case DirectorWrapMode::Hold:
            // Later steps run from end to end, an empty range, so signals do not repeat while the
            // last frame is held.
            to = end;
            break;
        case DirectorWrapMode::Loop:
            if (end > 0) {
                // The tail of this run fires first, then the new run starts from -1 to include
                // signals at 0. From 9 s with a 1.5 s step and a 10 s end, (9, 10] fires here and
                // the playhead lands on 0.5 s.
                fireSignals(from, end);
                from = -1;
                to %= end;
            }
            break;
        case DirectorWrapMode::None:
            fireSignals(from, end);
            // The last frame is posed before Stop, so that the post-playback states have the final
            // say.
            evaluateAt(end);
            Stop();
            return;
        }
    }
    timeUs_ = to;
    fireSignals(from, to);
    // A signal handler may have called Stop; posing after that would override the post-playback
    // states.
    if (playing_) evaluateAt(timeUs_);
}

void PlayableDirector::OnEnable() {
    if (playOnAwake) Play();
}

void PlayableDirector::OnDisable() { Stop(); }

void PlayableDirector::LateUpdate() {
    Engine& engine = gameObject().engine();
    if (engine.frameCount() == playFrame_) return;  // Play posed this frame already
    const Clock& c = engine.clock();
    step(updateMode == DirectorUpdateMode::UnscaledGameTime ? c.unscaledDeltaUs : c.deltaUs);
}
