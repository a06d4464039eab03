#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/object/Component.h"
#include "platform/render/Material.h"

// Anything that draws in the 3D scene with a material: meshes and sprites.
class Renderer : public Component {
public:
    // Handing out the material to change counts as a change (see changedFlag_).
    Material& material() {
        if (changedFlag_) *changedFlag_ = true;
        return material_;
    }
    const Material& material() const { return material_; }
    glm::vec4 color() const { return material_.color; }
    void setColor(const glm::vec4& c) {
        if (changedFlag_) *changedFlag_ = true;
        material_.color = c;
    }

protected:
    // Membership of a list of enabled renderers in constant time, so that tearing down thousands
    // stays quick; removal moves the last one into the gap, so the list keeps no order.
    template <class T>
    static void enlist(std::vector<T*>& list, T* renderer) {
        renderer->listSlot_ = list.size();
        list.push_back(renderer);
    }
    template <class T>
    static void delist(std::vector<T*>& list, T* renderer) {
        T* last = list.back();
        list[renderer->listSlot_] = last;
        last->listSlot_ = renderer->listSlot_;
        list.pop_back();
    }

    Material material_;
    size_t listSlot_ = 0;  // where enlist put this renderer
    // Set on every change of the material, for whoever keeps a drawing of it made earlier.
    bool* changedFlag_ = nullptr;
};
