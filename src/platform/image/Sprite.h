#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/content/Fields.h"
#include "platform/image/CpuImage.h"

// A picture drawn by sprite renderers, particles and UI images. The game ships no image files:
// every sprite is painted procedurally at start-up into one shared atlas.
//
//   "Square" (plain white), "Circle", "Rounded" (a rounded box, drawn nine-sliced), "Soft"
//   (a soft round glow), "Ring", "Star", "Snowflake", "Spark", "Arrow" (pointing up), "Gift",
//   "Rock", "Triangle", the volume icons "SpeakerMuted", "SpeakerLow", "SpeakerMedium",
//   "SpeakerHigh", "Note" (music), "Wheel" (a steering wheel, marked red at the top), "Sun"
struct Sprite {
    std::string name;
    glm::vec4 uv{0.0f};      // x0, y0, x1, y1 in the atlas
    float border = 0.0f;     // nine-slice border as a fraction of the sprite's size (0: not sliced)

    static const Sprite* find(const std::string& name);  // nullptr when unknown
    static const Sprite& white();                        // the plain square
    static const CpuImage& atlas();
};

// Content names a sprite by its name: "sprite": "Snowflake".
template <>
struct FieldCodec<const Sprite*> {
    static bool read(const ContentValue& j, const Sprite*& v, FieldContext&, std::string& error);
};
