#pragma once
// The logic service: the process's root of the component framework. It
// reads the framework configuration, owns the application object, settles
// the user id, hands the server addresses and the router protection to the
// network layer, loads the logic fixtures from the logic-fixture modules,
// gives each its component client and drives the framework every frame.
// Everything runs on the frame thread.
#include <cstdint>
#include <string>
#include <vector>

#include "core/signal/signal_dispatcher.h"
#include "module_base/application.h"
#include "module_base/component_impl.h"
#include "module_base/console_input.h"
#include "module_base/framework_config.h"

class IComponentClient;
class IRouterSecurity;

namespace KOV_CLIENT {
struct AccountRecord;
}

class IService {
 public:
  // Settles the user id (a non-zero id wins over the constructor's choice),
  // connects and loads the remaining fixtures.
  virtual void Init(std::int64_t user_id) = 0;
  // The per-frame step.
  virtual void Update() = 0;
  virtual bool IsStopRequested() = 0;
  // Deletes the service.
  virtual void Release() = 0;
  // The fixtures of the main UI, when the stage prepares it.
  virtual void CreateNetFixtures() = 0;
  virtual void RequestStop() = 0;
  // Emits the gateway-list signals of a configuration reload.
  virtual SignalDispatcher* GetSignals() = 0;
  // Copies of the gateway list of server_globals.xml / op/global_server.xml.
  virtual void GetGatewayList(std::vector<GatewayInfo>& out) = 0;
  virtual void GetGlobalGatewayList(std::vector<GatewayInfo>& out) = 0;
  // Kept and read by nobody.
  virtual void SetFlag(bool flag) = 0;
  // Every record of the list gets INNER_IP := address.
  virtual void SetTransmitInnerAddress(const char* address) = 0;
  virtual void SetCrossAreaInnerAddress(const char* address) = 0;
  virtual void SetGlobalTransmitInnerAddress(const char* address) = 0;
  // As above, and the address also replaces INNER_IP after every reload.
  virtual void SetGatewayInnerAddress(const char* address) = 0;
  virtual void SetGlobalGatewayInnerAddress(const char* address) = 0;
  virtual ~IService() = default;
  // The argument console commands run with (null: commands do not run).
  virtual void* GetCommandArgument() = 0;
};

// What every kind of process shares: the configuration, the application,
// the reload timers and the console.
class CServiceBase : public IService {
 public:
  // Reads the configuration (the flags as CFrameworkConfig::ReadAtStart
  // takes them) and creates the application, which keeps this service as
  // its user value and the component settings of globals.xml.
  // event_source: an outer loop that runs the registry's selector (null: none).
  CServiceBase(bool operations_logs, bool operation_log, bool reload_log_levels, bool skip_server_globals,
               IEventSelector* event_source = nullptr);
  CServiceBase(const CServiceBase&) = delete;
  CServiceBase& operator=(const CServiceBase&) = delete;
  // Releases the application, removes the reload timers, and frees the
  // console input unless its reader thread holds it.
  ~CServiceBase() override;

  // Runs the queued console commands when there is an argument for them,
  // then the selector for up to 1000 ms.
  void Update() override;
  bool IsStopRequested() override { return stop_requested_; }
  void Release() override { delete this; }
  // Only a kind of service has net fixtures: records the assertion "0".
  void CreateNetFixtures() override;
  void RequestStop() override { stop_requested_ = true; }
  SignalDispatcher* GetSignals() override { return &signals_; }
  void GetGatewayList(std::vector<GatewayInfo>& out) override;
  void GetGlobalGatewayList(std::vector<GatewayInfo>& out) override;
  void SetFlag(bool flag) override { flag_ = flag; }
  void SetTransmitInnerAddress(const char* address) override;
  void SetCrossAreaInnerAddress(const char* address) override;
  void SetGlobalTransmitInnerAddress(const char* address) override;
  void SetGatewayInnerAddress(const char* address) override;
  void SetGlobalGatewayInnerAddress(const char* address) override;
  void* GetCommandArgument() override { return nullptr; }

  // The periodic re-reads (the callbacks of the 60 s timers).
  void ReloadLogConfig(void* user_data = nullptr);
  void ReloadServerLists(void* user_data = nullptr);
  // The console's queued commands, run with argument.
  void ProcessConsoleCommands(void* argument);

  IApplication* GetApplication() const { return app_; }
  const CFrameworkConfig& GetConfig() const { return config_; }

 protected:
  // Starts the console reader and the reload timers.
  void StartConsoleAndTimers();
  // Removes the reload timers from the selector (while the application is there).
  void StopTimers();

  CFrameworkConfig config_;
  CApplication* app_ = nullptr;
  // Freed with the service unless its reader thread runs, which reads on.
  KOVTest::InputCaptureWin32* console_ = nullptr;
  std::vector<std::string> console_words_;
  IEventSelector* event_source_;
  bool stop_requested_ = false;
  bool flag_ = false;
  // Set when the gateways went to the pipe with their inner ports: only then
  // do reloads update the pipe.
  bool inner_ports_ = false;
  SignalDispatcher signals_;

 private:
  std::vector<std::uint64_t> timers_;
};

template <int Kind>
class CService;

// The client's logic service, created by the net-mode start.
template <>
class CService<1> final : public CServiceBase {
 public:
  // account: the host's record or null (not owned); security: handed to the
  // client pipe's network service (not owned); server_list: "host:port;..."
  // or null; no_wait: the selector's turn does not wait. Loads the fixtures
  // "lobby" and "queue" of lgc_min (a missing one records "m_fixture_lobby"
  // or "m_fixture_queue") and chooses the user id: the account's id, else
  // the named setting "UserID", else "UserID" of client.xml (published as
  // the setting), else the tick count.
  CService(const KOV_CLIENT::AccountRecord* account, IRouterSecurity* security, const char* server_list, bool no_wait,
           IEventSelector* event_source = nullptr);
  // Releases the application, then the fixtures it made.
  ~CService() override;

  // The application over the client pipe (kind 0) with the own id (kind 1,
  // zone the tick count's low bits, the user id); the account record and
  // the protection go to the pipe's service; the server list (shuffled) or
  // else the gateway list to the pipe; the lobby, queue and vf clients; the
  // console and the reload timers.
  void Init(std::int64_t user_id) override;
  // The console's commands, the pipe's upkeep, then the selector's turn.
  void Update() override;
  // The fixtures match, global_match, global_community (each with its
  // client) and the lobby's part, from lgc.
  void CreateNetFixtures() override;
  void* GetCommandArgument() override { return m_lobby_client; }

  std::int64_t GetUserId() const { return m_userid; }

 private:
  IComponentClient* ClientOf(IComponentImpl* fixture);

  IComponentClient* m_queue_client = nullptr;
  IComponentClient* m_match_client = nullptr;
  IComponentClient* m_lobby_client = nullptr;
  IComponentClient* m_global_match_client = nullptr;
  IComponentClient* m_global_community_client = nullptr;
  IComponentClient* m_vf_client = nullptr;
  std::int64_t m_userid = 0;
  IComponentImpl* m_fixture_lobby = nullptr;
  IComponentImpl* m_fixture_match = nullptr;
  IComponentImpl* m_fixture_queue = nullptr;
  IComponentImpl* m_fixture_global_match = nullptr;
  IComponentImpl* m_fixture_global_community = nullptr;
  IComponentImpl* m_fixture_vf = nullptr;
  const KOV_CLIENT::AccountRecord* m_account;
  IRouterSecurity* m_security;
  std::string m_server_list;
  IEventSelector* m_selector = nullptr;
  bool m_no_wait;
};

// The fixture "CreateFixture_<name>" of module "<stem>.dll" makes (the
// module stem and the export are printed first, each on a line), or null
// when the module or the export is missing. The module is never released.
IComponentImpl* g_CreateFixture(const char* name, const char* module_stem);
// The same for "CreateFixturePart_<name>", without the printing: the part
// a fixture's AddPart takes.
void* g_CreateFixturePart(const char* name, const char* module_stem);
