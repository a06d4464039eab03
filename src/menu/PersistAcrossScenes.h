#pragma once
#include "platform/object/Component.h"

// Keeps its object (and everything under it) alive through every scene load of the run. A
// later copy, from a scene opened again, removes itself so the first one stays the only one.
class PersistAcrossScenes : public Component {
public:
    void Awake() override;
};
