/*
 * Carries a remote call from a user's call table to the operation that serves it, and the answer
 * back. Operations are collected by Serve, and each new user gets one Slot per operation, which
 * leads into OnCall. OnCall checks the account, applies any scripted fault, runs the operation and
 * sends the result or parks it in held_, which Update empties as answers fall due. Pushes and link
 * ends go by account instead, through users_, which login and logout maintain.
 */
#include "served_logic.h"

#include <algorithm>
#include <cstring>

#include "corekit/program_log.h"
#include "module_base/component_user.h"
#include "module_base/remote_call.h"
#include "os/tick.h"

namespace kvzk2_server {

// Remembers which operation a table entry stands for, as Invoke is not told the sig_id. It keeps a
// reference to the logic and a bare pointer to the name, so both must outlive it.
class ServedLogic::Slot final : public IRemoteCallSlot {
 public:
  Slot(ServedLogic& logic, std::uint32_t sig_id, const char* name) : logic_(logic), sig_id_(sig_id), name_(name) {}
  void Invoke(const ComponentUserID& caller, CIStream& arguments, std::uint32_t call_number) override {
    logic_.OnCall(caller, sig_id_, arguments, call_number);
  }
  const char* GetName() override { return name_; }
  // Slots are made with new in OnUserCreated, so this is how their holder frees them; the slot
  // must not be touched afterwards.
  void Release() override { delete this; }

 private:
  ServedLogic& logic_;
  std::uint32_t sig_id_;
  const char* name_;
};

std::string IdText(const ComponentUserID& id) {
  if (id.IsNumeric()) return std::to_string(id.value);
  return "kind " + std::to_string(id.kind) + " value " + std::to_string(id.value);
}

ServedLogic::ServedLogic(World& world, std::string name, std::int32_t kind)
    : CComponentImplBase(kind), world_(world), name_(std::move(name)) {}

void ServedLogic::Log(int level, const std::string& text) const {
  corekit::ProgramLog("kvzk2_server", level, text + " (" + name_ + ")");
}

// The three conditions are kept apart only for the log. The id must be numeric before its value
// means an account.
bool ServedLogic::CheckCredential(const ComponentUserID& from) {
  const char* refusal = nullptr;
  if (!from.IsNumeric() || world_.Account(from.value) == nullptr) {
    refusal = "not a test account";
  } else if (IsUnproved(from)) {
    refusal = "its link did not prove the account";
  }
  if (refusal != nullptr) {
    Log(LogLevel::warning, "refused the request of " + IdText(from) + ": " + refusal);
    return false;
  }
  Log(LogLevel::info, "accepted the request of user " + IdText(from));
  return true;
}

// Has to run before users are created, since a table gets only the operations known at that
// moment. Serving the same sig_id again later would replace the name that existing slots point to.
void ServedLogic::Serve(std::uint32_t sig_id, const char* operation, Operation serve) {
  operations_[sig_id] = Served{operation, std::move(serve)};
}

void ServedLogic::OnUserCreated(IComponentUser* user) {
  IRemoteCallTable* table = user->GetCallTable();
  for (const auto& [sig_id, served] : operations_)
    table->Register(sig_id, new Slot(*this, sig_id, served.name.c_str()), 0);
}

void ServedLogic::OnUserLogin(IComponentUser* user, IInterfaceCenter*, std::int32_t) {
  user->Login();
  const ComponentUserID id = *user->GetPrimaryId();
  // One entry per account: a later login under the same value replaces the earlier id, and pushes
  // then go to the newer one.
  users_[id.value] = id;
  corekit::ProgramLog("kvzk2_server", LogLevel::info, "user " + IdText(id) + " logged in to " + name_);
}

void ServedLogic::OnUserLogout(TaskToken&, IComponentUser* user, IInterfaceCenter*, std::int32_t) {
  const ComponentUserID id = *user->GetPrimaryId();
  // Erases only if the entry still holds this very id. When a later login has put a different id
  // there, the logout of the old one leaves it in place.
  if (auto it = users_.find(id.value); it != users_.end() && it->second == id) users_.erase(it);
  corekit::ProgramLog(
      "kvzk2_server", LogLevel::info,
      "user " + IdText(id) + " left " + name_ + " (reason " + std::to_string(user->LogoutReason()) + ")");
}

void ServedLogic::OnCall(const ComponentUserID& caller, std::uint32_t sig_id, CIStream& arguments,
                         std::uint32_t call_number) {
  const Served& served = operations_.at(sig_id);
  AccountState* state = world_.Account(caller.value);
  // A refused caller gets no answer at all, not even an error code.
  if (!caller.IsNumeric() || state == nullptr) {
    Log(LogLevel::warning, "refused " + served.name + " of " + IdText(caller) + ": not a test account");
    return;
  }
  const std::uint32_t n = arguments.Remaining();
  const std::uint8_t* bytes = arguments.Buffer().At(arguments.Position(), n);
  // When the buffer cannot give the bytes, In gets length 0 instead of a count with nothing behind
  // it.
  In in(bytes, bytes != nullptr ? n : 0);
  Call call{caller, caller.value, *state};
  Out answer;
  answer.I32(0);
  Out rest;
  std::int32_t result = 0;
  // Taken only after the account check, so callers refused above do not draw on the scripted
  // faults.
  const std::optional<CallFault> fault = world_.GetFaults().Take(sig_id);
  // A scripted refusal skips the operation altogether, so the account's state stays as it was.
  if (fault && fault->refusal) {
    result = *fault->refusal;
    // A queue's refusal has no code of its own: the link's end says it.
    Log(LogLevel::notice, "refused " + served.name + " of " + IdText(caller) +
                              (result != 0 ? " with " + std::to_string(result) : std::string()) + " (scripted)");
  } else {
    try {
      result = served.serve(call, in, rest);
    } catch (const CodecError& error) {
      Log(LogLevel::warning,
          "refused " + served.name + " of " + IdText(caller) + ": bad arguments (" + error.what + ")");
      result = -100;
      // Drops what the operation had written before the bad argument, so that -100 is not followed
      // by half an answer.
      rest = Out();
    }
    Log(result == 0 ? LogLevel::info : LogLevel::notice,
        (result == 0 ? "accepted " : "answered ") + served.name + " of " + IdText(caller) +
            (result == 0 ? std::string() : " with " + std::to_string(result)));
  }
  // Replaces only the number. The operation has already run and its data stays: a result of 0 with
  // 12 bytes, scripted to 5, is sent as 16 bytes that start with 5.
  if (fault && fault->result) {
    Log(LogLevel::info, "scripted result " + std::to_string(*fault->result) + " for " + served.name);
    result = *fault->result;
  }
  // The result, then the rest; sized first, as GCC's overflow check misreads
  // an insert of the result's four bytes into a reserved vector.
  std::vector<std::uint8_t> bytes_out(4 + rest.Bytes().size());
  std::memcpy(bytes_out.data(), &result, 4);
  std::copy(rest.Bytes().begin(), rest.Bytes().end(), bytes_out.begin() + 4);
  const std::int32_t end_link = fault ? fault->end_link_reason : 0;
  // Call number 0 means that the caller waits for no answer. Both cases still go on to the router
  // notice and the link's end below.
  if (call_number == 0 || (fault && fault->unanswered)) {
    if (call_number != 0) Log(LogLevel::info, "left " + served.name + " of " + IdText(caller) + " unanswered");
  } else if (fault && fault->delay_ms > 0) {
    // The reason to end the link travels with the held answer, because ending it now would leave
    // no link to answer on.
    held_.push_back(
        HeldAnswer{caller, call_number, std::move(bytes_out), os::GetTickCount() + fault->delay_ms, end_link});
    return;
  } else {
    Answer(caller, call_number, bytes_out);
  }
  if (fault) TellRouter(caller, *fault, served.name);
  // Comes after the answer, which needs the link's record to be sent.
  if (end_link != 0) EndLink(caller.value, end_link);
}

void ServedLogic::TellRouter(const ComponentUserID& caller, const CallFault& fault, const std::string& operation) {
  // Nothing to do without a router, or when the fault scripts neither an error nor the too-large
  // text.
  if (router_ == nullptr || (fault.router_error == 0 && !fault.too_large)) return;
  const std::string text =
      fault.too_large ? std::string(kPacketTooLargeText) + ": the answer to " + operation + " (scripted)" : "";
  Log(LogLevel::info, "scripted router notice" +
                          (fault.router_error != 0 ? " error " + std::to_string(fault.router_error) : std::string()) +
                          (fault.too_large ? " \"" + text + "\"" : std::string()) + " to " + IdText(caller));
  router_->NotifyPeer(caller, fault.router_error, text.c_str());
}

void ServedLogic::Answer(const ComponentUserID& caller, std::uint32_t call_number,
                         const std::vector<std::uint8_t>& bytes) {
  CComponentServer::ClientHelper* record = server_ != nullptr ? server_->FindUser(caller) : nullptr;
  // The link may be gone by now, above all for a held answer; the answer is then dropped without a
  // log line.
  if (record == nullptr) return;
  CDynamicStreamBuf buffer(static_cast<std::uint32_t>(bytes.size()));
  buffer.Write(bytes.data(), 0, static_cast<std::uint32_t>(bytes.size()));
  record->SendResult(caller, call_number, buffer);
}

void ServedLogic::Update(IInterfaceCenter*) {
  const std::uint32_t now = os::GetTickCount();
  for (auto it = held_.begin(); it != held_.end();) {
    // The signed difference keeps working when the tick count wraps. An answer held at 0xFFFFFF00
    // for 500 ms is due at 0xF4: at 0xFFFFFFF0 the difference is -260 and it waits, at 0x100 it is
    // 12 and it goes out. This holds for delays below 2^31 ms.
    if (static_cast<std::int32_t>(now - it->due) < 0) {
      ++it;
      continue;
    }
    // Moved out and erased first, so the iterator already stands on the next entry and the list no
    // longer holds this one while Answer and EndLink run.
    const HeldAnswer held = std::move(*it);
    it = held_.erase(it);
    Answer(held.caller, held.call_number, held.bytes);
    if (held.end_link_reason != 0) EndLink(held.caller.value, held.end_link_reason);
  }
}

// Goes from account to the id of its login and from there to the server's record. The result is
// null when the account is not logged in here, so callers must check it.
CComponentServer::ClientHelper* ServedLogic::Record(std::int64_t account) const {
  auto it = users_.find(account);
  return server_ != nullptr && it != users_.end() ? server_->FindUser(it->second) : nullptr;
}

void ServedLogic::Push(std::int64_t account, std::uint32_t sig_id, const Out& arguments) {
  CComponentServer::ClientHelper* record = Record(account);
  if (record == nullptr) return;
  // One byte more than is written, so that a push without arguments, such as the queue's kRetry,
  // does not ask for a buffer of size 0.
  CDynamicStreamBuf buffer(static_cast<std::uint32_t>(arguments.Bytes().size() + 1));
  buffer.Write(arguments.Bytes().data(), 0, static_cast<std::uint32_t>(arguments.Bytes().size()));
  // Call number 0 marks a call that expects no answer.
  record->SendCall(sig_id, 0, buffer);
}

// False means the account had no link here to end. users_ is not changed in this method; removing
// the entry is left to OnUserLogout.
bool ServedLogic::EndLink(std::int64_t account, std::int32_t reason) {
  CComponentServer::ClientHelper* record = Record(account);
  if (record == nullptr) return false;
  Log(LogLevel::info, "ends the link of " + std::to_string(account) + " with reason " + std::to_string(reason));
  record->user.Logout(reason, "ended by the server");
  return true;
}

}  // namespace kvzk2_server
