#pragma once
// The download queue for songs outside a match. So far it holds no queue:
// the hub creates it and steps it, and it has nothing to download yet.

namespace KOV_CLIENT {

class COutMatchMusicDownloadMng {
 public:
  // The hub's step (at most ten times a second); nothing is queued yet.
  void Update();
};

}  // namespace KOV_CLIENT
