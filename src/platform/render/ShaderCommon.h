#pragma once

// Fog, the same for meshes and sprites: 1 keeps the surface colour, 0 is all fog.
inline constexpr const char* kFogGlsl = R"(
uniform vec4 uFogColor;
uniform vec4 uFog;  // mode, density, start, end
float fogKeep(float d) {
    int mode = int(uFog.x + 0.5);
    if (mode == 1) return clamp((uFog.w - d) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
    if (mode == 2) return exp(-uFog.y * d);
    if (mode == 3) { float k = uFog.y * d; return exp(-k * k); }
    return 1.0;
}
)";
