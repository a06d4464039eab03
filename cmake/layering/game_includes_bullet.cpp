// Built against the mission folder: the game never sees the physics library's own headers.
#include <btBulletDynamicsCommon.h>
