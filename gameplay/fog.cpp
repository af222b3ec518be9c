#include "gameplay/fog.h"

#include "engine/seams.h"

std::shared_ptr<pf::imagestrip> my_fog, fogimage;
std::shared_ptr<pf::linklist<fog>> fog::foglist;

// STAND-IN until the fog: no sprites are made, so no layer draws anything.
void fog::makeall(int) { foglist = std::make_shared<pf::linklist<fog>>(); }

void fog::updateall(int) {}

void fog_layer(int layer) { fog::updateall(layer); }
