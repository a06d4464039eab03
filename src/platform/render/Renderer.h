#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/object/Component.h"
#include "platform/render/Material.h"

// Anything that draws in the 3D scene with a material: meshes and sprites.
class Renderer : public Component {
public:
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    glm::vec4 color() const { return material_.color; }
    void setColor(const glm::vec4& c) { material_.color = c; }

protected:
    // Membership of a list of enabled renderers in constant time, so that tearing down thousands
    // stays quick; removal moves the last one into the gap, so the list keeps no order.
    template <class T>
    static void enlist(std::vector<T*>& list, T* renderer) {
        renderer->Renderer::slot_ = list.size();
        list.push_back(renderer);
    }
    template <class T>
    static void delist(std::vector<T*>& list, T* renderer) {
        T* last = list.back();
        list[renderer->Renderer::slot_] = last;
        last->Renderer::slot_ = renderer->Renderer::slot_;
        list.pop_back();
    }

    Material material_;

private:
    size_t slot_ = 0;
};
