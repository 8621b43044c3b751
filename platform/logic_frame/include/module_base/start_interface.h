#pragma once
// The start interface of the login component (0x400): the component's
// logic starts when the client's stage starts.
#include <cstdint>

#include "module_base/wellknown.h"

class IStartInterface : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x400;

  virtual void Start() = 0;

 protected:
  ~IStartInterface() = default;
};
