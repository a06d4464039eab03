#pragma once
#include "platform/object/Object.h"

// Small helpers for scene references that may be empty or already destroyed.
inline void SetActiveIfPresent(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}
