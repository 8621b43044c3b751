#include "download/music/music_player.h"

#include "host/music_player.h"

namespace KOV_CLIENT {

void KvMuicPlayer::Stop() {
  m_state = 3;
  if (m_hostPlayer != nullptr) m_hostPlayer->Stop();
}

void KvMuicPlayer::SetMute(bool mute) {
  m_mute = mute;
  if (m_hostPlayer == nullptr) return;
  if (mute)
    m_hostPlayer->Mute();
  else
    m_hostPlayer->Unmute();
}

void KvMuicPlayer::SetVolume(int volume) {
  m_volume = volume;
  if (m_hostPlayer != nullptr) m_hostPlayer->SetVolume(volume);
}

void KvMuicPlayer::ReleaseHostPlayer() {
  if (m_hostPlayer == nullptr) return;
  m_hostPlayer->Release();
  // A released host object is gone: later calls must not reach it.
  m_hostPlayer = nullptr;
}

}  // namespace KOV_CLIENT
