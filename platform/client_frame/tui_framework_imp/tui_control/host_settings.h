#pragma once
// The host's settings as the toolkit reads them.
#include "host/host_ui.h"

namespace KOV_CLIENT {

// The settings reader of host's configuration source; null without a host,
// a source or a reader.
inline SettingsReader* g_SettingsOf(HostUI* host) {
  IUIConfigSource* config = host != nullptr ? host->GetConfigSource() : nullptr;
  return config != nullptr ? config->GetSettings() : nullptr;
}

}  // namespace KOV_CLIENT
