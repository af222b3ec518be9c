// The states the game's object types give themselves (mstate), and the kinds
// of character a map record's subtype selects. The numbers are kept in the
// room-state arrays and the save file, so they are fixed.
#pragma once

#include "engine/ids.h"

// The rooms whose number the game's rules name.
constexpr int ROOM_CHAPEL = 8;    // the Angel comes to him here once the God has been met
constexpr int ROOM_LIFT = 9;      // its heavy doors boom as the hero comes and goes
constexpr int ROOM_MORGUE = 11;   // its items wait for the last floor plan
constexpr int ROOM_THEATRE = 19;  // the God's room: enemies stand, its item is taken without asking
constexpr int ROOM_ENDING = 200;  // a door here starts the last scene instead of a room change

// The hero (player[0]); in any other state his logic does nothing of its own.
constexpr int HERO_FREE = 0;  // walks, opens the inventory screen
constexpr int HERO_HIT = 1;   // pushed back until the recoil animation comes round
constexpr int HERO_HELD = 7;  // by the outer loop, a scene, the dance or a death

// The enemies.
constexpr int ENEMY_IDLE = 0;
constexpr int ENEMY_APPROACH = 1;
constexpr int ENEMY_RECOILING = 2;
constexpr int ENEMY_STUNNED = 3;
constexpr int ENEMY_ATTACK = 4;
constexpr int ENEMY_FALLING = 5;
constexpr int ENEMY_RISING = 6;
constexpr int ENEMY_CRAWLING = 7;  // a kind that crawls only
constexpr int ENEMY_STANDING = 8;  // waiting in room 19 for the God's scene
constexpr int ENEMY_LYING = 9;
constexpr int ENEMY_DORMANT = MSTATE_DORMANT;  // elsewhere, until the God's scene
constexpr int ENEMY_DEAD = 254;                // stays as a pool of blood

// An item lying in a room (game_item).
constexpr int INOTGOT = 0;  // lying there, offered
constexpr int IGOT = 1;     // taken
constexpr int IWAIT = 2;    // held back by the story

// Character kinds: the subtype of "angel" records. The enemy kinds, the
// subtype of "enemy" records, are the rows of gameplay/enemy_kinds.h.
constexpr int KIND_PREACHER = 0;
constexpr int KIND_DEVIL = 1;
constexpr int KIND_ANGEL = 2;
constexpr int KIND_GOD = 3;
