// The game: start-up, loops and game objects.
