#pragma once
#include <functional>
#include <string>
#include <vector>

// The recipes of the game's sounds, synthesised instead of shipped as files.
struct SoundRecipe {
    std::string name;
    std::function<std::vector<float>()> make;
};

const std::vector<SoundRecipe>& gameSoundRecipes();
int gameSoundRate();
