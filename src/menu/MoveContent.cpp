/*
 * Adds the passed value to the object's x position, so repeated calls add up and a negative value
 * moves it back.
 */
#include "menu/MoveContent.h"

#include "platform/content/Methods.h"
#include "platform/object/Object.h"

void MoveContent::MoveContentPane(float value) {
    glm::vec3 p = transform().position();
    transform().setPosition({p.x + value, p.y, p.z});
}

void MoveContent::methods(Methods& m) { m("MoveContentPane", &MoveContent::MoveContentPane); }
