#pragma once
#include <cstdio>
#include <string>

// Loads every scene and every template under `contentRoot` in a headless engine with all its
// systems, as the game would, and prints each content error (file, object path, field, what is
// wrong) to `out`, then one summary line. Returns the number of errors.
int checkContent(const std::string& contentRoot, std::FILE* out);
