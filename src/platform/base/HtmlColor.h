#pragma once
#include <glm/glm.hpp>
#include <string>

// "#RRGGBB" or "#RRGGBBAA" into a colour with 0..1 channels; false (colour untouched) otherwise.
bool ParseHtmlColor(const std::string& html, glm::vec4& color);
