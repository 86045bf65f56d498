// The SDL2 host.
