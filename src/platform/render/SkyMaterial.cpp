/*
 * Makes and keeps the skies an engine uses, each a name with a set of properties.
 * SkyMaterial::find() returns a sky already in the engine's map, or starts one from the
 * constructor's defaults and lets builtIn() or else fromContent() overwrite some of them. Only
 * successes are stored, so a name that failed is tried again at the next lookup. Content fields
 * that name a sky come through the codec to the same find().
 */
#include "platform/render/SkyMaterial.h"

#include <map>
#include <memory>

#include "platform/content/ContentLibrary.h"
#include "platform/object/Engine.h"

namespace {
// The skies one engine has used, by name.
struct Skies {
    std::map<std::string, std::unique_ptr<SkyMaterial>> all;
};
// Each engine has its own map, so the same name under another current engine gives a different
// object.
std::map<std::string, std::unique_ptr<SkyMaterial>>& skies() { return Engine::current().state<Skies>().all; }

// Sets only what differs from the constructor's defaults; day, for one, keeps the white light
// tint. For other names it returns false and leaves the sky untouched.
bool builtIn(const std::string& name, SkyMaterial& sky) {
    if (name == "Sky/Day") {
        sky.SetColor("_TopColor", {0.22f, 0.45f, 0.85f, 1});
        sky.SetColor("_HorizonColor", {0.78f, 0.87f, 0.95f, 1});
        sky.SetColor("_GroundColor", {0.62f, 0.68f, 0.74f, 1});
        sky.SetColor("_SunColor", {1.0f, 0.95f, 0.8f, 1});
        sky.SetFloat("_SunSize", 0.045f);
        sky.SetFloat("_Stars", 0.0f);
        return true;
    }
    if (name == "Sky/Night") {
        sky.SetColor("_TopColor", {0.015f, 0.03f, 0.1f, 1});
        sky.SetColor("_HorizonColor", {0.1f, 0.26f, 0.33f, 1});
        sky.SetColor("_GroundColor", {0.03f, 0.06f, 0.12f, 1});
        sky.SetColor("_SunColor", {0.85f, 0.9f, 1.0f, 1});
        sky.SetFloat("_SunSize", 0.03f);
        sky.SetFloat("_Stars", 1.0f);
        // Moonlight: cold and dim, the snow lit blue, the distance fading into the night.
        sky.SetColor("_LightColor", {0.26f, 0.33f, 0.5f, 1});
        sky.SetColor("_AmbientColor", {0.2f, 0.26f, 0.42f, 1});
        sky.SetColor("_FogColor", {0.05f, 0.11f, 0.17f, 1});
        return true;
    }
    return false;
}

// {"sky": {"_TopColor": colour, ..., "_Exposure": number}}
bool fromContent(const ContentValue& doc, SkyMaterial& sky, ContentLibrary& lib, const std::string& name) {
    if (!doc["sky"].isRecord()) {
        lib.report(name, "", "sky", "a sky file holds {\"sky\": {...}}");
        return false;
    }
    PlainContext ctx(lib);
    for (auto& [key, value] : doc["sky"].members()) {
        std::string error;
        std::string property(key);
        // The value's type decides the kind of property: a number is a float, anything else must
        // read as a colour. A bad value is reported and skipped, and the sky still counts as
        // loaded.
        if (value.isNumber()) {
            float f;
            if (FieldCodec<float>::read(value, f, ctx, error)) sky.SetFloat(property, f);
        } else {
            glm::vec4 c;
            if (FieldCodec<glm::vec4>::read(value, c, ctx, error)) sky.SetColor(property, c);
        }
        if (!error.empty()) lib.report(name, "", property, error);
    }
    return true;
}
}  // namespace

// Gives a value to each property RenderSystem and SkyPass read, so a sky file may leave out what
// it does not change.
SkyMaterial::SkyMaterial(std::string name) : name_(std::move(name)) {
    SetFloat("_Exposure", 1.0f);
    SetColor("_TopColor", {0.3f, 0.5f, 0.8f, 1});
    SetColor("_HorizonColor", {0.8f, 0.85f, 0.9f, 1});
    SetColor("_GroundColor", {0.4f, 0.4f, 0.4f, 1});
    SetColor("_SunColor", {1, 1, 1, 1});
    SetFloat("_SunSize", 0.04f);
    SetFloat("_Stars", 0.0f);
    // The light under this sky: a tint of the main light and of the ambient, and the fog's
    // colour (none: the scene's own).
    SetColor("_LightColor", {1, 1, 1, 1});
    SetColor("_AmbientColor", {1, 1, 1, 1});
    SetColor("_FogColor", {0, 0, 0, 0});
}

SkyMaterial* SkyMaterial::find(const std::string& name, ContentLibrary* library) {
    auto& all = skies();
    if (auto it = all.find(name); it != all.end()) return it->second.get();
    auto sky = std::make_unique<SkyMaterial>(name);
    bool ok = builtIn(name, *sky);
    // A built-in name wins over a content file of the same name. Once loaded, a content sky is
    // also found by calls without a library.
    if (!ok && library && library->exists(name))
        if (ContentValue doc = library->document(name)) ok = fromContent(doc, *sky, *library, name);
    if (!ok) return nullptr;
    return (all[name] = std::move(sky)).get();
}

bool FieldCodec<SkyMaterial*>::read(const ContentValue& j, SkyMaterial*& v, FieldContext& ctx, std::string& error) {
    // Null is a valid value meaning no sky; an unknown name also leaves v null, but returns false
    // with an error.
    if (j.isNull()) return v = nullptr, true;
    if (!j.isString()) return error = "expected a sky name such as \"Sky/Day\"", false;
    v = SkyMaterial::find(j.asString(), &ctx.library());
    if (!v) return error = "no sky named \"" + j.asString() + "\"", false;
    return true;
}
