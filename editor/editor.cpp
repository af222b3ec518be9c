// The level editor.
