#pragma once
// The game instance: the spine of the client that the host drives. init
// brings up the window manager, the UI shared state, the music hub, the
// entity cache pool and the download-resource manager, applies the volumes,
// reports start-up figures to the QoS manager and enters net mode or single
// mode; Tick advances the pool and the stage or the test room; the destructor
// takes down what the instance owns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "module_base/game_instance.h"
#include "os/module.h"

class IComponentClient;

namespace KOV_CLIENT {

class CEntityCachePool;
class HostUI;
class I_InGame_Companion;
class I_InGame_Instance_Client;
class I_UIRoom;
class UIStgage;

class CGameDemo final : public I_Game_Instance {
 public:
  CGameDemo();
  ~CGameDemo() override;
  CGameDemo(const CGameDemo&) = delete;
  CGameDemo& operator=(const CGameDemo&) = delete;

  int init(I_Game_Host* host, const char* server_list, const AccountRecord* account, void* host_context) override;
  void Release() override;
  bool Tick() override;
  int Reserved(int a, int b) override;
  void SetTuiBotBridge(ITuiBotBridge* bridge) override;
  int GetUIStatus() override;
  CService<1>* GetService() override;
  ITransCenter* GetTransCenter() override;
  void OnCloseRequest() override;
  bool QueryWndManager(int argument) override;
  void NotifyUIMain() override;
  void ShowDiskFullMessage() override;
  void NotifyFrameWindow() override;
  void SyncSharedInfo() override;
  void SetStageFlag(bool flag) override;

  // The net-mode stage; null in single mode and before net mode starts.
  UIStgage* GetStage() const { return m_stage.get(); }

  // The last step of init; both answer true and init does not look at it.
  bool GoNetMode(std::uint32_t game_handle);
  bool GoSingleMode(std::uint32_t game_handle);

 private:
  void ReportInitFailure(int code);
  void ReportAdapterInfo();
  // QoS keys 1 and 134, when there is an account record.
  void ReportAccountId();
  void ApplyVolumes();
  void ApplyMusicPlayerOptions();
  // The id after the first "-u:" of the host's command line, published as
  // the named setting "UserID"; 0 (and nothing published) without one.
  std::int64_t TakeCommandLineUserId();
  // Single mode's in-round module and its instance, for the room.
  void LoadRoundPlay();

  bool m_singleMode = false;
  IComponentClient* m_queueClient = nullptr;
  I_UIRoom* m_room = nullptr;
  os::ModuleHandle m_roundModule = nullptr;
  I_InGame_Instance_Client* m_roundInstance = nullptr;
  I_InGame_Companion* m_roundCompanion = nullptr;
  std::uint32_t m_gameHandle = 0;
  I_Game_Host* m_host = nullptr;
  HostUI* m_wndManager = nullptr;
  std::unique_ptr<UIStgage> m_stage;
  void* m_hostContext = nullptr;
  const AccountRecord* m_accountInfo = nullptr;
  CService<1>* m_service = nullptr;
  std::optional<std::string> m_serverList;
  ITuiBotBridge* m_tuiBotBridge = nullptr;
  CEntityCachePool* m_entityCachePool = nullptr;
  std::uint32_t m_syncCount = 0;
};

}  // namespace KOV_CLIENT
