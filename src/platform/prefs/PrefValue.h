#pragma once
#include <string>
#include <variant>

// One stored preference: a 32-bit int, a 32-bit float or a string.
using PrefValue = std::variant<int, float, std::string>;
