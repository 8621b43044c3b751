// The module's entry points are defined by the subsystems that own them; this
// file only gives the shared library its own translation unit.
