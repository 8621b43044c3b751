#pragma once
#include <map>
#include <mutex>
#include <string>

#include "corekit/settings.h"

namespace corekit {

class Settings final : public ISettings {
 public:
  void SetNamedInt64(const char* name, std::int64_t value) override;
  std::int64_t GetNamedInt64(const char* name) override;
  const char* GetNamedString(const char* name) override;
  void SetNamedString(const char* name, const char* value) override;

 private:
  std::mutex mutex_;
  std::map<std::string, std::int64_t> numbers_;
  // Node-based, so a text handed out stays put until its name is set again.
  std::map<std::string, std::string> texts_;
};

}  // namespace corekit
