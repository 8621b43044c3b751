#pragma once
// The text-options interface of the login component (0x7B01): the account's
// options by key, and the host's settings reader the logic reads its own
// settings from (the same id, one interface).
#include <cstdint>

#include "module_base/wellknown.h"

namespace KOV_CLIENT {
class SettingsReader;
}

class ITextOptions : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x7B01;

  // The option's text; empty when the server sent none. flag: the server's
  // own form of the option (false: the client's).
  virtual const char* GetText(const char* key, bool flag) = 0;
  // Not owned; null lets it go.
  virtual void SetSettingsReader(KOV_CLIENT::SettingsReader* reader) = 0;

 protected:
  ~ITextOptions() = default;
};
