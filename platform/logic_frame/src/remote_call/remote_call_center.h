#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "core/log/repeated_lines.h"
#include "module_base/framework_events.h"
#include "module_base/remote_call.h"

class CRemoteCallCenter final : public IRemoteCallCenter {
 public:
  // own_id: the process's own id.
  explicit CRemoteCallCenter(const ComponentUserID& own_id);

  // No other face is handed out: always 1.
  std::int32_t QueryInterface(std::uint32_t, void**) override { return 1; }
  // The centre lives as long as its application.
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }

  void OnEvent(const ComponentUserID& from, IEvent* event) override;
  IRemoteCallTable* CreateTable(const ComponentUserID& id) override;
  std::uint32_t DestroyTable(const ComponentUserID& id) override;
  IRemoteCallTable* GetOwnTable() override;
  IRemoteCallTable* AliasTable(const ComponentUserID& new_id, const ComponentUserID& existing_id) override;
  IRemoteCallTable* RemoveTable(const ComponentUserID& id) override;
  std::int32_t QueryCall(std::uint32_t call_number, void* argument, void** value, void* result_argument) override;
  void RemoveCall(std::uint32_t call_number) override;
  std::uint32_t AddCall(IPendingCall* pending) override;
  void LogPerf() override;
  void Dispose() override;

  // Told the sender of every illegal request or result, after its line:
  // the application counts it against the sender's link.
  void OnIllegal(std::function<void(const ComponentUserID&)> sink) { illegal_sink_ = std::move(sink); }

  // A request for the table of its target id.
  void HandleCallRequest(const ComponentUserID& from, CEventRemoteCall& call);
  // A result for the pending call of its call number.
  void HandleCallResult(const ComponentUserID& from, CEventCallResult& result);

 private:
  // Releases every table and pending call still kept.
  ~CRemoteCallCenter();

  ComponentUserID own_id_;
  std::map<ComponentUserID, IRemoteCallTable*> m_tables;
  std::uint32_t call_counter_ = 0;
  std::map<std::uint32_t, IPendingCall*> m_calls;
  std::uint32_t server_requests_ = 0;
  std::uint32_t client_requests_ = 0;
  std::uint32_t results_ = 0;
  std::uint32_t last_perf_log_;
  // A peer that keeps calling illegally writes a line a second, not one a call.
  CRepeatedLines repeated_;
  std::function<void(const ComponentUserID&)> illegal_sink_;

  // The line of kind (the event's class), bounded, then the sink.
  void Illegal(const ComponentUserID& from, int kind, const char* line);
};
