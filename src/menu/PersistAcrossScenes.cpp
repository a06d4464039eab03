/*
 * On waking, looks among the root objects for a live, persistent one of the same name, and either
 * destroys its own object or marks it persistent.
 */
#include "menu/PersistAcrossScenes.h"

#include "platform/object/Engine.h"

void PersistAcrossScenes::Awake() {
    Object& self = gameObject();
    for (auto& root : self.engine().roots())
        if (root.get() != &self && root->alive() && root->persistent() && root->name == self.name) {
            Destroy(self);
            return;
        }
    DontDestroyOnLoad(self);
}
