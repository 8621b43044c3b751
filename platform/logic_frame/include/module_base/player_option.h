#pragma once
// The player-option interface of the login component (33540): the
// account's numbered options as the login server sent them.
#include <cstdint>

#include "module_base/wellknown.h"

class IPlayerOption : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 33540;

  // The option's text; empty for an option the server did not send.
  virtual const char* GetOptionText(std::int32_t number) = 0;

 protected:
  ~IPlayerOption() = default;
};
