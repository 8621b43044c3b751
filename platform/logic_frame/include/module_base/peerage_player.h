#pragma once
// The peerage interface of the login component (0x7903): the player's
// peerage data at the login server, and the reports of the client's steps
// (a report is its keyed texts and values, sent as one).
#include <cstdint>

#include "corekit/task_scheduler.h"
#include "module_base/wellknown.h"

class IPeeragePlayer : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x7903;

  // Calls that suspend the task until the server's answer (0 success; a
  // transport failure: rmi::kTransportFailure, the rmi error left as the
  // registry's last remote-call error).
  class Remote {
   public:
    virtual std::int32_t InitPeerageLevel(TaskToken& token) = 0;
    virtual std::int32_t InitPeerageDecs(TaskToken& token) = 0;
    virtual std::int32_t GetPeerageDetailList(TaskToken& token) = 0;

   protected:
    ~Remote() = default;
  };

  // The report being built: a text or a value under a key (a later one
  // replaces it).
  virtual void SetReportText(std::int32_t key, const char* text) = 0;
  virtual void SetReportValue(std::int32_t key, std::int32_t value) = 0;
  // Sends what was set as a report of the type, without waiting, and
  // starts a new one.
  virtual void SendReport(std::int32_t type) = 0;
  virtual Remote* GetRemote() = 0;

 protected:
  ~IPeeragePlayer() = default;
};
