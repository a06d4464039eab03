#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/Fields.h"

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
bool parseWrapMode(const std::string& text, WrapMode& mode);

// Keyframed local transforms of an object and its children, sampled with linear interpolation.
// Rotations are keyed as Euler degrees and interpolated per angle, so a key of 360 turns fully.
//
//   {"name": "walk", "length": 1.0, "wrapMode": "Loop",
//    "curves": [{"path": "Legs/Left", "position": [[0, [0,0,0]], [0.5, [0,0.2,0]]],
//                "rotation": [[0, [0,0,0]], [1, [0,360,0]]], "scale": [[0, 1], [1, [1,2,1]]]}]}
//
// "path" is relative to the animated object ("" for the object itself); "length" defaults to the
// last key's time.
struct AnimationClip {
    struct Key {
        float time;
        glm::vec3 value;
    };
    struct Curve {
        std::string path;
        std::vector<Key> position, rotation, scale;
    };

    std::string name;
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Curve> curves;

    static glm::vec3 sample(const std::vector<Key>& keys, float time);
    float wrapTime(float time, WrapMode mode) const;  // a play time to a time in the clip
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

// Reads a clip from JSON as above; `defaultName` names a clip that does not name itself.
bool parseAnimationClip(const ContentValue& j, const std::string& defaultName, AnimationClip& clip,
                        std::string& error);

// Content gives a clip inline as an object, or by resource path under content/Clips/
// ("Santa/run" is content/Clips/Santa/run.json holding {"clip": {...}}).
template <>
struct FieldCodec<AnimationClipRef> {
    static bool read(const ContentValue& j, AnimationClipRef& v, FieldContext& ctx, std::string& error);
};

template <>
struct FieldCodec<WrapMode> {
    static bool read(const ContentValue& j, WrapMode& v, FieldContext&, std::string& error) {
        if (j.isString() && parseWrapMode(j.asString(), v)) return true;
        return error = "expected Default, Once, Loop, PingPong or ClampForever", false;
    }
};
