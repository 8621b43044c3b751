/*
 * Keeps the slots, signals and task bookkeeping of one remote-call table. The kind is fixed at
 * construction and decides which sides the table accepts, while the state can change and gates the
 * calls. Running, waiting and holding are recorded separately, so a task can run without holding
 * the table.
 */
#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <set>

#include "module_base/remote_call.h"

// There is no reference count: a single Release deletes the table, under however many ids it is
// entered.
class RemoteCallTable final : public IRemoteCallTable {
 public:
  explicit RemoteCallTable(std::uint32_t kind) : kind_(kind) {}

  std::uint32_t GetRunningCount() override { return static_cast<std::uint32_t>(running_.size()); }
  std::uint32_t CountDetached() override;
  bool IsOpen() override { return kind_ == rmi::kOpenTable; }
  bool IsUserTable() override { return kind_ == rmi::kUserTable; }
  bool IsOwnTable() override { return kind_ == rmi::kOwnTable; }
  // An open table accepts both sides, although IsUserTable and IsOwnTable are both false for it.
  bool AcceptsUserSide() override { return kind_ == rmi::kUserTable || kind_ == rmi::kOpenTable; }
  bool AcceptsOwnSide() override { return kind_ == rmi::kOwnTable || kind_ == rmi::kOpenTable; }
  bool HasSignal(std::uint32_t sig_id) override { return m_signals.count(sig_id) != 0; }
  void Register(std::uint32_t sig_id, IRemoteCallSlot* slot, std::int32_t mode) override;
  void Dispatch(const ComponentUserID& caller, std::uint32_t sig_id, CIStream& arguments,
                std::uint32_t call_number) override;
  // Running tasks form a set: adding a task twice counts once, and one removal clears it.
  void AddRunningTask(std::uint32_t task_id) override { running_.insert(task_id); }
  void RemoveRunningTask(std::uint32_t task_id) override { running_.erase(task_id); }
  void Release() override { delete this; }
  void SetState(std::int32_t state) override { state_ = state; }
  bool CheckFlood(std::int32_t required_state) override;
  bool SuspendTask(TaskToken& token, std::int32_t required_state) override;
  std::uint32_t ResumeTask() override;
  std::uint32_t GetOccupant() override { return occupant_; }
  std::uint32_t GetWaitingCount() override { return static_cast<std::uint32_t>(waiting_.size()); }

 private:
  ~RemoteCallTable();
  void EnterSlot(std::uint32_t SigID, IRemoteCallSlot* slot);
  void EnterSignal(std::uint32_t SigID);
  // The holder's step of ResumeTask: the oldest waiting task becomes the
  // holder and is resumed, or the table becomes free.
  void HandOn();

  const std::uint32_t kind_;
  // Owned: the destructor releases each slot.
  std::map<std::uint32_t, IRemoteCallSlot*> m_slotmap;
  std::set<std::uint32_t> m_signals;
  std::set<std::uint32_t> running_;
  // Oldest first, the order in which the table is handed on.
  std::list<std::uint32_t> waiting_;
  // The task that holds the table; 0 means free, so 0 cannot serve as a task id here.
  std::uint32_t occupant_ = 0;
  // Starts as registered, so a new user table dispatches calls until SetState lowers it.
  std::int32_t state_ = rmi::kRegistered;
};
