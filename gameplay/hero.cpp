#include "gameplay/hero.h"

void avatar::init(int x_, int y_, int subtype, int spawned) { gameobj::init(x_, y_, subtype, spawned); }

void avatar::logic() {}
