#pragma once
#include <string>
#include <variant>

// One stored preference: a 32-bit int, a 32-bit float or a string.
using PrefValue = std::variant<int, float, std::string>;

// What a change not yet saved does to the file: nothing; replace the value; add to the int
// there (within a range); write a starting value where the file holds none.
enum class PrefChange { None, Set, Add, IfAbsent };
