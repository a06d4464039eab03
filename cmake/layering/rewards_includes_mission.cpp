// Built against the rewards folder: it sees the mission and the menu whose texts it refreshes.
#include "menu/LevelManager.h"
#include "mission/PlayerSpawner.h"
