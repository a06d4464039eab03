#pragma once
#include "platform/object/Ref.h"

class Engine;
class VehicleController;

// What the game adds to the vehicle package: the class-wide reference to the vehicle that
// started last, SantaStop for the victory sequence, and the follow camera aimed at the sleigh
// the mission created. The package offers hooks for these instead of knowing the game.
struct VehicleAdditions {
    static inline Ref<VehicleController> instance;

    // Brings the sleigh to rest with full brakes and refuses further input.
    static void SantaStop(VehicleController& vehicle);

    // Installs the hooks on the engine's vehicle package (with the game's components).
    static void Install(Engine& engine);
};
