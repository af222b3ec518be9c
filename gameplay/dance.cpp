#include "gameplay/dance.h"

// STAND-IN until the dance: rates every dance 0.
float dance(const std::shared_ptr<gameobj>&) { return 0.0f; }
