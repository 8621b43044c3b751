/*
 * Owns the managers behind the hub and lends them out as raw pointers, which callers must not
 * delete. The out-of-match queue and the QoS manager are made with the hub, the music and download
 * managers only by their Init methods. Update steps all but the QoS manager from one shared timer.
 * No method here takes a lock.
 */
#include "music/trans_center.h"

#include <new>

#include "core/assert.h"
#include "core/owner.h"
#include "host/account_record.h"
#include "music/music_download_manager.h"
#include "music/music_manager.h"
#include "music/out_match_music_download_mng.h"
#include "os/tick.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"

namespace KOV_CLIENT {

CTransCenter* CTransCenter::Instance() {
  // Never destroyed: the other game modules and the QoS reporter may use the
  // hub until the process ends.
  static const gsl::owner<CTransCenter*> hub = new CTransCenter();
  return &*hub;  // lent: the static keeps it
}

// The queue gets a function, not a pointer, because the download manager does not exist yet: each
// call reads the member afresh and gives null until InitMusicDownloadMng has made it.
CTransCenter::CTransCenter()
    : m_pOutMatchDownload(std::make_unique<COutMatchMusicDownloadMng>(
          [this]() -> IMusicDownaLoadManager* { return m_pMusicDownload.get(); })) {
  EnsureQosManager();
}

// Defined here, where the managers' types are complete; the header only declares them, and
// unique_ptr cannot delete an incomplete type.
CTransCenter::~CTransCenter() = default;

bool CTransCenter::InitMusicManager(IHostMusicPlayer* player) {
  if (m_pMusicManager) return true;
  m_pMusicManager = std::unique_ptr<MusicManager>(new (std::nothrow) MusicManager());
  KOV_ASSERT(m_pMusicManager != NULL);
  return m_pMusicManager && m_pMusicManager->Init(player);
}

MusicManager* CTransCenter::GetMusicManager() { return m_pMusicManager.get(); }

MusicDownloadManager* CTransCenter::GetMusicDownloadMng() { return m_pMusicDownload.get(); }

COutMatchMusicDownloadMng* CTransCenter::GetOutMatchMusicDownloadMng() { return m_pOutMatchDownload.get(); }

bool CTransCenter::InitMusicDownloadMng(IHostMusicPlayer* player) {
  if (m_pMusicDownload) return true;
  m_pMusicDownload = std::unique_ptr<MusicDownloadManager>(new (std::nothrow) MusicDownloadManager());
  KOV_ASSERT(m_pMusicDownload != NULL);
  return m_pMusicDownload && m_pMusicDownload->Init(player);
}

void CTransCenter::SetUserInfo(const AccountRecord* record) {
  // Only the pointer is kept, so the record must stay alive until another call replaces it. Null
  // stops here and leaves the values already given to the QoS manager.
  m_userInfo = record;
  if (record == nullptr) return;
  CRQosManger* manager = EnsureQosManager();
  manager->SetIntValue(qos::kAccountId, static_cast<int>(record->account_id));
  manager->SetValue(qos::kAccountText, std::to_string(record->account_id));
}

CRQosManger* CTransCenter::EnsureQosManager() {
  if (!m_pQosManager) {
    m_pQosManager = CreateQosManager();
    m_pQosManager->Init(0);
  }
  return m_pQosManager.get();
}

std::unique_ptr<CRQosManger> CTransCenter::CreateQosManager() {
  return std::unique_ptr<CRQosManger>(new CRQosManger());
}

void CTransCenter::SetSongInfoHttpUrl(const char* url) { m_songInfoHttpUrl = url != nullptr ? url : ""; }
void CTransCenter::SetSongInfoP2PUrl(const char* url) { m_songInfoP2PUrl = url != nullptr ? url : ""; }
const char* CTransCenter::GetOggFolder() { return m_oggFolder.c_str(); }
void CTransCenter::SetOggFolder(const char* folder) { m_oggFolder = folder != nullptr ? folder : ""; }
const char* CTransCenter::GetLevelFolder() { return m_levelFolder.c_str(); }
void CTransCenter::SetLevelFolder(const char* folder) { m_levelFolder = folder != nullptr ? folder : ""; }

void CTransCenter::Update() {
  // Kept for the process, as the hub is.
  static bool s_started = false;
  static std::uint32_t s_lastTick = 0;
  const std::uint32_t now = os::GetTickCount();
  if (!s_started) {
    s_started = true;
    s_lastTick = now;
  }
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x64 it gives
  // 116, over 100, so the managers step. A gap of exactly 100 still waits.
  if (now - s_lastTick <= kUpdateIntervalMs) return;
  // Set to now, so a long gap gives one step and no catching up.
  s_lastTick = now;
  if (m_pMusicManager) m_pMusicManager->Update();
  if (m_pMusicDownload) m_pMusicDownload->Update();
  if (m_pOutMatchDownload) m_pOutMatchDownload->Update();
}

void CTransCenter::SetHost(I_Game_Host* host) {
  m_host = host;
  if (m_pMusicManager) m_pMusicManager->SetHost(host);
}

}  // namespace KOV_CLIENT
