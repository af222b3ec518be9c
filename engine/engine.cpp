// The engine: filled by the sprite, room and object modules.
