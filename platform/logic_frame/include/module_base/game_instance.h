#pragma once
// The game instance as the host drives it: created by the module's export
// create_game_instance, initialised once, ticked once per frame and released
// at the end. Everything runs on the host's frame thread.
#include <cstdint>

template <int Kind>
class CService;

namespace KOV_CLIENT {

struct AccountRecord;
class I_Game_Host;
class ITransCenter;
class ITuiBotBridge;

class I_Game_Instance {
 public:
  virtual ~I_Game_Instance() = default;
  // host: the host root, kept and not owned; server_list: gateway addresses
  // or null; account: the host's account record or null (not owned);
  // host_context: handed back to the host with the window manager's creation.
  // 0 on success, else the failure code (also reported to the QoS server).
  virtual int init(I_Game_Host* host, const char* server_list, const AccountRecord* account, void* host_context) = 0;
  // Deletes the instance.
  virtual void Release() = 0;
  // The per-frame step; always true.
  virtual bool Tick() = 0;
  // Does nothing; -1.
  virtual int Reserved(int a, int b) = 0;
  // Keeps the bridge and attaches it to the window manager at once (null
  // before init; init attaches it then).
  virtual void SetTuiBotBridge(ITuiBotBridge* bridge) = 0;
  // The UI stage's current client UI status; 0 while there is no stage.
  virtual int GetUIStatus() = 0;
  // The logic service; null in single mode and before init.
  virtual CService<1>* GetService() = 0;
  // The process-wide music hub; null while no UI shared-state handle is held.
  virtual ITransCenter* GetTransCenter() = 0;
  // The forwarders below reach the UI stage and do nothing without one.
  virtual void OnCloseRequest() = 0;
  // The window manager's answer to a host question; false without a stage.
  virtual bool QueryWndManager(int argument) = 0;
  virtual void NotifyUIMain() = 0;
  virtual void ShowDiskFullMessage() = 0;
  virtual void NotifyFrameWindow() = 0;
  // Refreshes what the instance reports about itself to the QoS server and
  // the window manager.
  virtual void SyncSharedInfo() = 0;
  virtual void SetStageFlag(bool flag) = 0;
};

}  // namespace KOV_CLIENT

// The module's export: registers the UI data records, then creates the game
// instance (null when it cannot be allocated).
extern "C" KOV_CLIENT::I_Game_Instance* create_game_instance();
using CreateGameInstanceProc = KOV_CLIENT::I_Game_Instance* (*)();
