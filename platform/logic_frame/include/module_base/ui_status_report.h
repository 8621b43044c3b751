#pragma once
// The UI-status report interface of the login component (0x7003): the
// login server hears which screen the client entered.
#include <cstdint>

#include "module_base/wellknown.h"

class IUIStatusReport : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x7003;

  class Remote {
   public:
    // Sent without waiting for an answer.
    virtual void ReportUIStatus(std::int32_t status, const char* text, std::int32_t value) = 0;

   protected:
    ~Remote() = default;
  };

  virtual Remote* GetRemote() = 0;

 protected:
  ~IUIStatusReport() = default;
};
