#pragma once
// The start-up interface of the login component (0xFF02): the steps of a
// login's start and of a change of login server, and the record that enters
// the next server. The component's logic enters it under the id its user
// answers when the centre has nothing (component_user.h).
#include <cstdint>

#include "module_base/wellknown.h"

class IStartupPlayer : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0xFF02;

  // The start-up's resource loading begins.
  virtual void OnStartup() = 0;
  virtual void NotifyServerChangeBegin() = 0;
  virtual void NotifyServerChangeEnd() = 0;
  // The entry record of the login: bytes 4 to 11 hold the 64-bit entry
  // number. *size is its length (at least 12), the record null when none.
  virtual const std::uint8_t* GetEntryRecord(std::uint32_t* size) = 0;

 protected:
  ~IStartupPlayer() = default;
};
