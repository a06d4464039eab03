#pragma once
#include <initializer_list>

#include "core/PrefKeys.h"

// The settings as they are read back from the store: whatever a damaged or hand-edited store
// holds, the panel gets a value it can show and apply, and the log gets one line saying what was
// wrong and what is used instead.
namespace StoredSettings {

// A volume or an opacity, 0 to `top` (at most 1: a slider may stop short of it). Absent: `absent`.
// Outside 0 to `top`: clamped. Not a number, or a value of another type: `absent`.
float unit(const PrefKeys::FloatKey& key, float absent, float top = 1.0f);
inline float unit(const PrefKeys::FloatKey& key) { return unit(key, key.absent); }

// A whole number that must be one of `allowed`. Absent: the key's absent value. Anything else,
// or a value of another type: the key's absent value.
int choice(const PrefKeys::IntKey& key, std::initializer_list<int> allowed);

// A whole number from `lo` to `hi`. Absent: the key's absent value. Anything else, or a value of
// another type: the key's absent value.
int whole(const PrefKeys::IntKey& key, int lo, int hi);

// 0 to 1, whatever comes in (NaN included): what the panel writes.
float clampUnit(float value, float fallback);

}  // namespace StoredSettings
