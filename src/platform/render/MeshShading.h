#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/FrameContext.h"

// The shaders of the meshes, in variants:
//   STATIC        the level's still geometry, already in world space and lit by the sky and the
//                 sun (else: instances, each with its own placement, colour and glow)
//   LOCAL_LIGHTS  static geometry with point or spot lights near it
//   PER_PIXEL     big surfaces drawn as instances: fog worked out per pixel, as it changes too
//                 much across such faces (the static geometry cuts its big surfaces into small
//                 enough triangles instead). Everything else works its light out at the corners
//                 and only interpolates a colour, which a software rasteriser draws much faster.
//                 Big surfaces take their point and spot lights as pools laid over them
//                 (LightPools).
// Light: the sky from above and around (ambient by facing), the sun (or moon), up to four point
// or spot lights on small meshes, then a soft shoulder that keeps sunlit snow from burning out to
// one white. A glowing surface shows its emissive colour whatever the light; fog covers everything.
namespace mesh_shading {
std::string vertexSource(bool isStatic, bool perPixel, bool lights);
std::string fragmentSource(bool perPixel);
// Dots: the still meshes only 2 to 6 pixels across, each one point of its lit colour and size.
std::string dotVertexSource();

// The shaders' own sky-and-sun light and shoulder, for the static geometry's corners.
glm::vec3 skyAndSun(const FrameContext& frame, glm::vec3 normal);
glm::vec3 shoulder(glm::vec3 color);
}  // namespace mesh_shading
