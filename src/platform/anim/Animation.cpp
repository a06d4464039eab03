/*
 * Plays one named clip at a time on an object. build turns the default clip and the clip list into
 * states, each with its own binding, time and speed; Play picks the state to run, and LateUpdate
 * calls step to advance it and apply its pose. States are matched by clip name, so the first clip
 * with a given name is the one used.
 */
#include "platform/anim/Animation.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/content/Methods.h"
#include "platform/object/Engine.h"

void Animation::fields(Fields& f) {
    f("clip", clip)("clips", clips)("playAutomatically", playAutomatically)("wrapMode", wrapMode);
}

void Animation::methods(Methods& m) {
    m("Play", &Animation::playFromEvent)("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

// Can be called again and again: clips whose name already has a state are skipped, so running
// states keep their time and speed. Adding a state may move the others in memory, so don't hold a
// pointer from state() across a call that can build.
void Animation::build() {
    auto addClip = [&](const AnimationClipRef& c) {
        if (!c) return;
        for (auto& s : states_)
            if (s.name == c->name) return;
        AnimationState s;
        s.name = c->name;
        s.binding = ClipBinding(c, gameObject());
        s.wrapMode = wrapMode;
        states_.push_back(std::move(s));
    };
    addClip(clip);
    for (auto& c : clips) addClip(c);
}

void Animation::AddClip(const AnimationClipRef& c) {
    if (!c || state(c->name)) return;
    clips.push_back(c);
    build();
}

AnimationState* Animation::state(const std::string& clipName) {
    build();
    for (auto& s : states_)
        if (s.name == clipName) return &s;
    return nullptr;
}

float Animation::clipSpeed(const std::string& clipName) const {
    auto* s = const_cast<Animation*>(this)->state(clipName);
    return s ? s->speed : 0.0f;
}

void Animation::setSpeed(const std::string& clipName, float speed) {
    if (auto* s = state(clipName)) s->speed = speed;
}

bool Animation::Play() { return clip ? Play(clip->name) : false; }

bool Animation::Play(const std::string& clipName) {
    AnimationState* target = state(clipName);
    if (!target) {
        if (std::find(warned_.begin(), warned_.end(), clipName) == warned_.end()) {
            warned_.push_back(clipName);
            Log::line("Animation: no clip \"" + clipName + "\" on \"" + gameObject().path() + "\"");
        }
        return false;
    }
    // The others are rewound as well as stopped, even when the target is already playing.
    for (auto& s : states_)
        if (&s != target) {
            s.playing = false;
            s.time = 0.0f;
        }
    if (!target->playing) {
        target->playing = true;
        target->time = 0.0f;
        // Shows the first pose at once instead of leaving the old one until the next step.
        target->binding.apply(0.0f);
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.playing = false;
        s.time = 0.0f;
    }
}

void Animation::Stop(const std::string& clipName) {
    if (auto* s = state(clipName)) {
        s->playing = false;
        s->time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.playing; });
}

bool Animation::IsPlaying(const std::string& clipName) const {
    for (auto& s : states_)
        if (s.name == clipName) return s.playing;
    return false;
}

std::string Animation::playingClip() const {
    for (auto& s : states_)
        if (s.playing) return s.name;
    return "";
}

void Animation::OnEnable() {
    build();
    if (playAutomatically && clip) Play(clip->name);
}

void Animation::step(float dt) {
    for (auto& s : states_) {
        if (!s.playing) continue;
        const AnimationClip& c = *s.binding.clip();
        // The mode copied from the player when the state was made wins; the clip's own counts only
        // when that is Default.
        WrapMode mode = s.wrapMode == WrapMode::Default ? c.wrapMode : s.wrapMode;
        s.time += dt * s.speed;
        // A time below zero also ends the clip, which is how one played at negative speed
        // finishes.
        bool ended = (mode == WrapMode::Once || mode == WrapMode::Default) && (s.time >= c.length || s.time < 0.0f);
        // Applied before the stop below, so the end pose stays on the object. With length 1, a
        // step from 0.98 to 1.02 is clamped to the pose at 1; the time then goes back to 0 with no
        // further apply.
        s.binding.apply(c.wrapTime(s.time, mode));
        if (ended) {
            s.playing = false;
            s.time = 0.0f;
        }
    }
}

void Animation::LateUpdate() { step(Time::deltaTime()); }
