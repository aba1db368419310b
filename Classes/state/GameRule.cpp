// TODO: remove once the game library has sources of its own.
