#pragma once
// The login interface of the login component (the component client of type
// 52), supplied by the logic fixtures and asked of the client by its id.
#include <cstdint>

#include "module_base/wellknown.h"

namespace KOV_CLIENT {
struct AccountRecord;
}

class ILoginInterface : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x1601;
  static constexpr int kComponentType = 52;

  // Keeps the host's account record (null: none; not owned).
  virtual void ApplyAccountInfo(const KOV_CLIENT::AccountRecord* account) = 0;
  // The record kept, null before any.
  virtual const KOV_CLIENT::AccountRecord* GetAccountInfo() = 0;

 protected:
  ~ILoginInterface() = default;
};
