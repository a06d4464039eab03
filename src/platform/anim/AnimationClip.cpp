/*
 * Parses keyframed clips from content and does the time arithmetic for playing them. The field
 * codec takes a clip inline or loads it from a document by path, and passes both to
 * parseAnimationClip, which checks the structure and works out the length. At play time wrapTime
 * maps a running time into the clip, and sample interpolates a key list at that time. Parsing
 * enforces the key order that sample's search needs.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ContentLibrary.h"

// On an unknown name the caller's mode is left as it was.
bool parseWrapMode(const std::string& text, WrapMode& mode) {
    static const std::pair<const char*, WrapMode> names[] = {{"Default", WrapMode::Default},
                                                             {"Once", WrapMode::Once},
                                                             {"Loop", WrapMode::Loop},
                                                             {"PingPong", WrapMode::PingPong},
                                                             {"ClampForever", WrapMode::ClampForever}};
    for (auto& [name, value] : names)
        if (text == name) return mode = value, true;
    return false;
}

// Needs keys in ascending time. An empty list gives zero, and a time outside the keys gives the
// nearest end's value without extrapolating.
glm::vec3 AnimationClip::sample(const std::vector<Key>& keys, float time) {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than the time. The two returns above ensure it is neither the
    // first key nor the end of the list, so the key before it exists. With values 0 at 0 s and 0.2
    // at 0.5 s, time 0.25 gives u = 0.5 and a result of 0.1.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float u = span > 0.0f ? (time - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, u);
}

float AnimationClip::wrapTime(float time, WrapMode mode) const {
    // Both the loop and the ping-pong below would divide by a zero length.
    if (length <= 0.0f) return 0.0f;
    switch (mode == WrapMode::Default ? wrapMode : mode) {
    case WrapMode::Loop:
        // floor rather than fmod, so negative times wrap forward too: with length 2, -0.5 becomes
        // -0.5 + 2 = 1.5. A time of exactly one length gives 0.
        return time - length * std::floor(time / length);
    case WrapMode::PingPong: {
        // One cycle is there and back, twice the length: with length 2, time 3 is on the way back
        // and gives 4 - 3 = 1. Negative times mirror positive ones.
        float t = std::fmod(std::fabs(time), 2.0f * length);
        return t <= length ? t : 2.0f * length - t;
    }
    // Once and ClampForever land here, and so does Default when the clip's own mode is Default as
    // well. Ending a Once clip is left to the player.
    default:
        return std::clamp(time, 0.0f, length);
    }
}

namespace {
bool parseKeys(const ContentValue& j, bool uniformScale, std::vector<AnimationClip::Key>& keys,
               std::string& error) {
    if (!j.isList()) return error = "expected a list of [time, value] keys", false;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        std::string where = "key " + std::to_string(i) + ": ";
        if (!k.isList() || k.size() != 2) return error = where + "expected [time, value]", false;
        double t;
        if (!fieldcheck::number(k[0], t, error)) return error = where + error, false;
        glm::vec3 v;
        // Scale may be keyed with one number for all three axes, so 2 means (2, 2, 2). Booleans
        // are kept out of this shortcut.
        if (uniformScale && k[1].isNumber() && !k[1].isBool()) {
            double s;
            if (!fieldcheck::number(k[1], s, error)) return error = where + error, false;
            v = glm::vec3(float(s));
        } else {
            float f[3];
            if (!fieldcheck::floats(k[1], f, 3, error)) return error = where + error, false;
            v = {f[0], f[1], f[2]};
        }
        if (!keys.empty() && t < keys.back().time) return error = where + "keys must be in time order", false;
        keys.push_back({float(t), v});
    }
    return true;
}
}  // namespace

// Fills the clip as it goes, so after a failure it may be half read and the caller must discard
// it. Unknown field names are errors, which catches misspelled ones.
bool parseAnimationClip(const ContentValue& j, const std::string& defaultName, AnimationClip& clip,
                        std::string& error) {
    if (!j.isRecord()) return error = "a clip must be a JSON object", false;
    for (auto& [key, value] : j.members())
        if (key != "name" && key != "length" && key != "wrapMode" && key != "curves")
            return error = "unknown clip field \"" + std::string(key) + "\"", false;
    clip.name = defaultName;
    if (j.has("name")) {
        if (!j["name"].isString()) return error = "a clip's \"name\" must be a string", false;
        clip.name = j["name"].asString();
    }
    if (j.has("wrapMode")) {
        if (!j["wrapMode"].isString() || !parseWrapMode(j["wrapMode"].asString(), clip.wrapMode))
            return error = "\"wrapMode\" must be Default, Once, Loop, PingPong or ClampForever", false;
    }
    float last = 0.0f;
    if (j.has("curves")) {
        const auto& list = j["curves"];
        if (!list.isList()) return error = "\"curves\" must be a list", false;
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& c = list[i];
            std::string where = "curve " + std::to_string(i) + ": ";
            if (!c.isRecord()) return error = where + "expected an object", false;
            AnimationClip::Curve curve;
            for (auto& [key, value] : c.members()) {
                if (key == "path") {
                    if (!value.isString()) return error = where + "\"path\" must be a string", false;
                    curve.path = value.asString();
                } else if (key == "position" || key == "rotation" || key == "scale") {
                    auto& keys = key == "position" ? curve.position : key == "rotation" ? curve.rotation : curve.scale;
                    if (!parseKeys(value, key == "scale", keys, error)) return error = where + std::string(key) + ": " + error, false;
                    // Keys are in time order, so the last one is the latest; the maximum runs over
                    // the curves and their channels.
                    if (!keys.empty()) last = std::max(last, keys.back().time);
                } else {
                    return error = where + "unknown field \"" + std::string(key) + "\"", false;
                }
            }
            clip.curves.push_back(std::move(curve));
        }
    }
    clip.length = last;
    // A given length replaces the one from the keys and may be longer or shorter. With the last
    // key at 1 and a length of 1.5, sample holds that key's value for the final half second.
    if (j.has("length")) {
        double len;
        if (!fieldcheck::number(j["length"], len, error) || len < 0) return error = "\"length\" must be a number of seconds", false;
        clip.length = float(len);
    }
    return true;
}

// Parses into a fresh clip and assigns the field only on success, so a bad clip leaves the old
// value in place. Null is valid and means no clip.
bool FieldCodec<AnimationClipRef>::read(const ContentValue& j, AnimationClipRef& v, FieldContext& ctx,
                                        std::string& error) {
    if (j.isNull()) return v = nullptr, true;
    auto clip = std::make_shared<AnimationClip>();
    if (j.isRecord()) {
        if (!parseAnimationClip(j, "", *clip, error)) return false;
    } else if (j.isString()) {
        std::string path = j.asString();
        ContentValue doc = ctx.library().exists("Clips/" + path) ? ctx.library().document("Clips/" + path) : ContentValue();
        if (!doc) return error = "no clip \"Clips/" + path + "\"", false;
        if (!doc.has("clip")) return error = "\"Clips/" + path + "\" has no \"clip\"", false;
        // The default name is the last part of the path: "Santa/run" gives "run". Without a slash,
        // npos + 1 wraps to 0 and the whole path is the name.
        std::string base = path.substr(path.find_last_of('/') + 1);
        if (!parseAnimationClip(doc["clip"], base, *clip, error)) return error = "Clips/" + path + ": " + error, false;
    } else {
        return error = "expected a clip (an object) or its resource path", false;
    }
    v = std::move(clip);
    return true;
}
