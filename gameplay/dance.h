// The dance: the rhythm game a character challenges the hero to, timed on the
// millisecond clock.
#pragma once

#include <memory>

class gameobj;

// Dances with npc, whose subtype picks the mode, and returns the rating: the
// sum of the press scores over the beats danced. The God's dance ends the
// program instead of returning.
float dance(const std::shared_ptr<gameobj>& npc);
