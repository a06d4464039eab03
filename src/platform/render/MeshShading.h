#pragma once
#include <string>

// The shaders of the meshes, in variants:
//   STATIC        the level's still geometry, already in world space (else: instances, each with
//                 its own placement, colour and glow)
//   PER_PIXEL     big surfaces (the snowfield, the road, the hills): fog and the snow's grain
//                 worked out per pixel, as they change too much across such faces; their point
//                 and spot lights come as pools laid over them (LightPools). Small meshes work
//                 all their light out at the corners and only interpolate a colour, which a
//                 software rasteriser draws much faster
// Light: the sky from above and around (ambient by facing), the sun (or moon), up to four point
// or spot lights on small meshes, then a soft shoulder that keeps sunlit snow from burning out to
// one white. A glowing surface shows its emissive colour whatever the light; fog covers everything.
namespace mesh_shading {
std::string vertexSource(bool isStatic, bool perPixel);
std::string fragmentSource(bool perPixel);
}  // namespace mesh_shading
