/*
 * Keeps the process-wide hub, which creates the music services on request and owns them. The
 * constructor makes the QoS manager through EnsureQosManager, while the music and download
 * managers stay null until their own Init calls. SetHost reaches only a music manager that already
 * exists, so it belongs after InitMusicManager.
 */
#include "download/music/trans_center.h"

#include <new>

#include "core/assert.h"
#include "download/music/music_download_manager.h"
#include "download/music/music_manager.h"
#include "host/account_record.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"

namespace KOV_CLIENT {

CTransCenter* CTransCenter::Instance() {
  // Never destroyed: the other game modules and the QoS reporter may use the
  // hub until the process ends.
  static CTransCenter* const hub = new CTransCenter();
  return hub;
}

CTransCenter::CTransCenter() { EnsureQosManager(); }

CTransCenter::~CTransCenter() = default;

bool CTransCenter::InitMusicManager(IHostMusicPlayer* player) {
  // A repeated call keeps the existing manager and ignores player.
  if (m_pMusicManager) return true;
  m_pMusicManager.reset(new (std::nothrow) MusicManager());
  // The nothrow new yields null when memory runs out, and the return below turns that into false.
  KOV_ASSERT(m_pMusicManager != NULL);
  return m_pMusicManager && m_pMusicManager->Init(player);
}

MusicManager* CTransCenter::GetMusicManager() { return m_pMusicManager.get(); }

MusicDownloadManager* CTransCenter::GetMusicDownloadMng() { return m_pMusicDownload.get(); }

bool CTransCenter::InitMusicDownloadMng(IHostMusicPlayer* player) {
  if (m_pMusicDownload) return true;
  m_pMusicDownload.reset(new (std::nothrow) MusicDownloadManager());
  KOV_ASSERT(m_pMusicDownload != NULL);
  return m_pMusicDownload && m_pMusicDownload->Init(player);
}

void CTransCenter::SetUserInfo(const AccountRecord* record) {
  m_userInfo = record;
  // A null record clears the kept pointer but leaves the id already given to the QoS manager in
  // place.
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

void CTransCenter::SetRunningEnvZero(bool zero) { m_runningEnvZero = zero; }

void CTransCenter::SetHost(I_Game_Host* host) {
  m_host = host;
  if (m_pMusicManager) m_pMusicManager->SetHost(host);
}

}  // namespace KOV_CLIENT
