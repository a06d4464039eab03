#pragma once
#include <string>

#include <glm/glm.hpp>

// Saves what has been drawn into the current frame buffer as a PNG file. False (logged) on failure.
bool saveScreenshot(const std::string& path, glm::ivec2 size);
