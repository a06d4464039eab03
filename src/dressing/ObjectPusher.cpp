/*
 * One endless coroutine looks the player up once and then copies only its z, so this object's own
 * x and y are kept.
 */
#include "dressing/ObjectPusher.h"

#include "platform/content/Fields.h"
#include "platform/object/Engine.h"
#include "platform/time/Sequence.h"

void ObjectPusher::fields(Fields& f) { f("player", player)("offset", offset)("followNow", followNow); }

void ObjectPusher::Start() { StartCoroutine(Follow()); }

Sequence ObjectPusher::Follow() {
    player = FindWithTag("Player");
    for (;;) {
        // Together with NextFrame below, this puts steps at least two frames apart even when
        // followNow is 0.
        co_await WaitForSeconds(followNow);  // resumes no sooner than the next frame
        if (player) {
            glm::vec3 p = transform().position();
            transform().setPosition({p.x, p.y, player->transform.position().z + offset});
        }
        co_await NextFrame();
    }
}
