#include "gameplay/characters.h"

// STAND-IN until the conversations: a character neither shows nor talks.
void angel::init(int, int, int, int) {}
void angel::logic() {}
