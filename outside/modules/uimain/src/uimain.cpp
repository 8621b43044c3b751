// The UI-main module's stand-in. It owns no main window yet, so CreateUIMain
// answers null, which the client treats as a module without an interface.
#include "uimain/ui_main.h"

extern "C" __attribute__((visibility("default"))) KOV_CLIENT::I_UIMain* CreateUIMain() { return nullptr; }
