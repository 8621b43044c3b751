#pragma once
// The login interface of the login component (the component client of type
// 52), supplied by the logic fixtures and asked of the client by its id: the
// account record the host gave, and the remote calls of the account's login.
#include <cstdint>

#include "corekit/task_scheduler.h"
#include "module_base/wellknown.h"

namespace KOV_CLIENT {
struct AccountRecord;
}
class CBasicStreamBuf;
class ISerializable;

class ILoginInterface : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x1601;
  static constexpr int kComponentType = 52;

  // Calls to the login server. Those with a token suspend the calling task
  // until the answer and return the server's 32-bit result (0 success); a
  // transport failure returns rmi::kTransportFailure, the rmi error left as
  // the registry's last remote-call error.
  class Remote {
   public:
    // payload: the 844-byte account record, sent as it is.
    virtual std::int32_t AccountLogin(TaskToken& token, std::uint64_t user_id, const CBasicStreamBuf& payload) = 0;
    // Enters the login server the component registered with last.
    virtual std::int32_t EnterServer(TaskToken& token, std::int64_t entry_number) = 0;
    // One line of the operations log (a VersionKvGamePlogData), sent
    // without waiting for an answer.
    virtual void SendPlogReport(const ISerializable& record) = 0;

   protected:
    ~Remote() = default;
  };

  // Keeps the host's account record (null: none; not owned).
  virtual void ApplyAccountInfo(const KOV_CLIENT::AccountRecord* account) = 0;
  // The record kept, null before any.
  virtual const KOV_CLIENT::AccountRecord* GetAccountInfo() = 0;
  virtual Remote* GetRemote() = 0;

 protected:
  ~ILoginInterface() = default;
};
