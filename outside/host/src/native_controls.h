#pragma once
// The native windows of every kind the headless host builds.
#include <memory>

#include "host/headless_ui.h"

namespace headless_host {

// The window of kind, or null for a kind the host does not build.
std::unique_ptr<NativeWindow> MakeNativeWindow(WndManager& manager, int kind, int id, const KOV_CLIENT::WndData& data,
                                               NativeWindow* parent);

}  // namespace headless_host
