#pragma once
// The download-resource manager: fetches the packed resources of windows and
// scenes before they are shown and tells the stage how its downloads stand
// through its signals. One per process, created by the game instance and held
// by the window manager. So far it keeps the host's asset-update context; its
// resource list and downloads arrive with the resource windows.
#include "core/signal/signal_dispatcher.h"

namespace KOV_CLIENT {

class CDownloadResourceManager : public SignalDispatcher {
 public:
  // asset_update_context: the host's opaque value for the window manager.
  explicit CDownloadResourceManager(void* asset_update_context) : m_assetUpdateContext(asset_update_context) {}

  void* GetAssetUpdateContext() const { return m_assetUpdateContext; }

 private:
  void* m_assetUpdateContext;
};

}  // namespace KOV_CLIENT
