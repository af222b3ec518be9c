// The enemies.
// STAND-IN until the enemies: only the enemy type that the hero looks for,
// so his walk can be blocked by one.
#pragma once

#include "engine/physics.h"

class baddie : public physicsobj {};
