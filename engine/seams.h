// Where the engine calls into the game and the editor. Every such call is
// declared or included here, so the seams stay few and visible:
// - the object factory makes the game's object types by name (gameplay/object_types.cpp);
// - menus, prompts and dialogue boxes read the heroes' controls (gameplay/hero.h);
// - the path follower moves the camera when the moving object is a hero;
// - the room drawing asks the inventory, draws the fog and reads the editor
//   object (its cursor, stamps and selected switch; tile stamps take its
//   selected tile set).
#pragma once

#include <memory>
#include <string>

#include "editor/editor.h"
#include "engine/gameobj.h"
#include "gameplay/fog.h"
#include "gameplay/hero.h"
#include "gameplay/inventory.h"

// The game's object types by name: the object for "player" (the hero of that
// subtype, made on first use) and the other names, or null for any name the
// game does not have. The factory gameobj::make does the rest.
std::shared_ptr<gameobj> make_object_type(const std::string& type, int x, int y, int subtype);
