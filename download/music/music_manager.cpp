/*
 * Owns the music player and forwards the host root to it. Init comes before SetHost, as it does
 * not give a new player the host kept earlier.
 */
#include "download/music/music_manager.h"

#include "download/music/music_player.h"
#include "host/game_host.h"

namespace KOV_CLIENT {

MusicManager::MusicManager() = default;
MusicManager::~MusicManager() = default;

bool MusicManager::Init(IHostMusicPlayer* host_player) {
  m_player = std::make_unique<KvMuicPlayer>(this, host_player);
  return true;
}

void MusicManager::ReleasePlayer() {
  if (m_player) m_player->ReleaseHostPlayer();
}

void MusicManager::SetHost(I_Game_Host* host) {
  m_host = host;
  if (m_player) m_player->SetHost(host);
  // A null host leaves m_newPlayer as last read.
  if (host == nullptr) return;
  bool flag = false;
  host->GetOptions()->GetNamedBool(&flag, "options.use_new_music_player");
  m_newPlayer = flag;
}

}  // namespace KOV_CLIENT
