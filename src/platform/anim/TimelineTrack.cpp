/*
 * Works out when a timeline track acts and turns a content record into a track. The codec picks
 * the kind from "type", reads only that kind's fields, then refuses keys the kind doesn't know.
 * Its helpers return true on success, or false with a message in `error`, so a reader stops at the
 * first fault. end() and activeAt() then work on the parsed seconds without changing the track.
 */
#include "platform/anim/TimelineTrack.h"

#include <algorithm>


// Intervals keep the order content gave them and may overlap, so the last one need not end last:
// [[4, 5], [0.5, 3]] gives 5 because the maximum is taken. No intervals gives 0.
double TimelineTrack::end() const {
    switch (kind) {
    case Kind::Activation: {
        double e = 0.0;
        for (auto& [from, to] : active) e = std::max(e, to);
        return e;
    }
    case Kind::Animation:
        // Without a clip the track has no length and ends where it starts.
        return start + (clip ? clip->length : 0.0f);
    case Kind::Signal:
        return at;
    }
    return 0.0;
}

// The end is exclusive, so intervals that touch don't count twice: with [0.5, 3], time 0.5 is
// active and 3 is not. An interval whose start equals its end is never active.
bool TimelineTrack::activeAt(double time) const {
    for (auto& [from, to] : active)
        if (time >= from && time < to) return true;
    return false;
}

namespace {
bool seconds(const ContentValue& j, const char* key, double& out, std::string& error) {
    // An absent key succeeds and leaves `out` alone, so the track keeps its default of 0.
    if (!j.has(key)) return true;
    if (!fieldcheck::number(j[key], out, error) || out < 0) return error = std::string("\"") + key + "\" must be seconds (0 or more)", false;
    return true;
}

bool parseIntervals(const ContentValue& j, std::vector<std::pair<double, double>>& out, std::string& error) {
    if (!j.isList()) return error = "\"active\" must be a list of [start, end] intervals", false;
    for (const ContentValue& i : j.items()) {
        double from, to;
        // The shape is tested before i[0] and i[1] are read, and both numbers are read before they
        // are compared; `from` and `to` hold nothing until then.
        if (!i.isList() || i.size() != 2 || !fieldcheck::number(i[0], from, error) || !fieldcheck::number(i[1], to, error) ||
            from < 0 || to < from)
            return error = "an interval is [start, end] seconds with start <= end", false;
        out.emplace_back(from, to);
    }
    return true;
}
}  // namespace

bool FieldCodec<TimelineTrack>::read(const ContentValue& j, TimelineTrack& v, FieldContext& ctx, std::string& error) {
    if (!j.isRecord() || !j.has("type") || !j["type"].isString())
        return error = "a track needs a \"type\": Activation, Animation or Signal", false;
    std::string type = j["type"].asString();
    static const std::vector<std::string> common = {"type", "target"};
    std::vector<std::string> allowed = common;
    // Everything is parsed into a local track and moved to `v` at the very end, so a failed read
    // leaves the caller's track as it was.
    TimelineTrack t;
    if (j.has("target") && !FieldCodec<Ref<Object>>::read(j["target"], t.target, ctx, error))
        return error = "target: " + error, false;

    if (type == "Activation") {
        t.kind = TimelineTrack::Kind::Activation;
        allowed.insert(allowed.end(), {"active", "postPlayback"});
        if (!t.target) return error = "an activation track needs a \"target\"", false;
        if (j.has("active") && !parseIntervals(j["active"], t.active, error)) return false;
        if (j.has("postPlayback")) {
            static const std::pair<const char*, PostPlayback> modes[] = {{"LeaveAsIs", PostPlayback::LeaveAsIs},
                                                                         {"Active", PostPlayback::Active},
                                                                         {"Inactive", PostPlayback::Inactive},
                                                                         {"Revert", PostPlayback::Revert}};
            bool found = false;
            for (auto& [name, mode] : modes)
                if (j["postPlayback"].asString() == name) t.postPlayback = mode, found = true;
            if (!found) return error = "\"postPlayback\" is LeaveAsIs, Active, Inactive or Revert", false;
        }
    } else if (type == "Animation") {
        t.kind = TimelineTrack::Kind::Animation;
        allowed.insert(allowed.end(), {"start", "clip"});
        if (!t.target) return error = "an animation track needs a \"target\"", false;
        if (!seconds(j, "start", t.start, error)) return false;
        // The fallback text serves the cases where no reader gave a reason, such as a missing
        // "clip" key.
        if (!j.has("clip") || !FieldCodec<AnimationClipRef>::read(j["clip"], t.clip, ctx, error) || !t.clip)
            return error = "clip: " + (error.empty() ? std::string("an animation track needs a clip") : error), false;
    } else if (type == "Signal") {
        t.kind = TimelineTrack::Kind::Signal;
        allowed.insert(allowed.end(), {"at", "events"});
        if (!seconds(j, "at", t.at, error)) return false;
        if (j.has("events") && !FieldCodec<Event>::read(j["events"], t.events, ctx, error)) return error = "events: " + error, false;
    } else {
        return error = "unknown track type \"" + type + "\"", false;
    }
    // Runs last because `allowed` depends on the kind: "clip" passes on an Animation track but is
    // refused on a Signal track.
    for (auto& [key, value] : j.members())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return error = "unknown field \"" + std::string(key) + "\" of a " + type + " track", false;
    v = std::move(t);
    return true;
}
