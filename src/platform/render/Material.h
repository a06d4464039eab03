#pragma once
#include <map>
#include <string>

#include <glm/glm.hpp>

// The look of one renderer: a main colour plus named extras. Every renderer owns its own copy,
// so changing one object's colour never changes another's. "_Color" (and "_BaseColor",
// "_TintColor") name the main colour.
struct Material {
    glm::vec4 color{1.0f};
    std::map<std::string, glm::vec4> colors;
    std::map<std::string, float> floats;

    static bool isMain(const std::string& name) {
        return name == "_Color" || name == "_BaseColor" || name == "_TintColor";
    }
    void SetColor(const std::string& name, const glm::vec4& c) {
        if (isMain(name))
            color = c;
        else
            colors[name] = c;
    }
    glm::vec4 GetColor(const std::string& name) const {
        if (isMain(name)) return color;
        auto it = colors.find(name);
        return it == colors.end() ? glm::vec4(0.0f) : it->second;
    }
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    float GetFloat(const std::string& name) const {
        auto it = floats.find(name);
        return it == floats.end() ? 0.0f : it->second;
    }
};
