#pragma once
// The engine's interfaces keep default visibility: the module converts an
// object to another of its forms at run time (dynamic_cast), and the type
// information must be one across the module and the engine.
#define ZARO_API __attribute__((visibility("default")))
