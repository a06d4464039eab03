#pragma once

// Fog, the same for meshes and sprites, without branches: 1 keeps the surface colour, 0 is all
// fog. The renderer folds every fog mode into the four numbers of uFogK (see FrameContext).
inline constexpr const char* kFogGlsl = R"(
uniform vec4 uFogColor;
uniform vec4 uFogK;
float fogKeep(float d) { return min(clamp(d * uFogK.x + uFogK.y, 0.0, 1.0), exp2(d * (uFogK.z + d * uFogK.w))); }
)";
