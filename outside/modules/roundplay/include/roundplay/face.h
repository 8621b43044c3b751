#pragma once
// The in-round module's interfaces are implemented in libroundplay.so and
// converted by run-time type in the client: their type information must be
// one across the modules.
#define ROUNDPLAY_FACE __attribute__((visibility("default")))
