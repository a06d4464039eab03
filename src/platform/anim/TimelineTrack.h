#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/content/Methods.h"

// What an activation track leaves its object as when the timeline stops.
enum class PostPlayback { LeaveAsIs, Active, Inactive, Revert };

// One track of a timeline, as content writes it:
//   {"type": "Activation", "target": "Kids", "active": [[0.5, 3], [4, 5]], "postPlayback": "Revert"}
//       the target is active inside the intervals (from start, up to but not at end), inactive outside
//   {"type": "Animation", "target": "CineCam", "start": 1, "clip": "Victory/cam"}
//       the clip poses the target (and its children) from `start` on, and holds its end pose after
//   {"type": "Signal", "at": 2.5, "events": [{"target": "Santa", "call": "Idle"}]}
//       the bound operations run once when the playhead passes `at`
struct TimelineTrack {
    enum class Kind { Activation, Animation, Signal };
    Kind kind = Kind::Activation;
    Ref<Object> target;

    std::vector<std::pair<double, double>> active;  // activation
    PostPlayback postPlayback = PostPlayback::LeaveAsIs;

    double start = 0.0;  // animation
    AnimationClipRef clip;

    double at = 0.0;  // signal
    Event events;

    double end() const;
    bool activeAt(double time) const;
};

template <>
struct FieldCodec<TimelineTrack> {
    static bool read(const ContentValue& j, TimelineTrack& v, FieldContext& ctx, std::string& error);
};
