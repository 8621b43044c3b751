#include "settings.h"

namespace corekit {

void Settings::SetNamedInt64(const char* name, std::int64_t value) {
  if (name == nullptr) return;
  std::lock_guard lock(mutex_);
  numbers_[name] = value;
}

std::int64_t Settings::GetNamedInt64(const char* name) {
  if (name == nullptr) return 0;
  std::lock_guard lock(mutex_);
  auto it = numbers_.find(name);
  return it == numbers_.end() ? 0 : it->second;
}

const char* Settings::GetNamedString(const char* name) {
  if (name == nullptr) return nullptr;
  std::lock_guard lock(mutex_);
  auto it = texts_.find(name);
  return it == texts_.end() ? nullptr : it->second.c_str();
}

void Settings::SetNamedString(const char* name, const char* value) {
  if (name == nullptr) return;
  std::lock_guard lock(mutex_);
  if (value == nullptr)
    texts_.erase(name);
  else
    texts_[name] = value;
}

}  // namespace corekit
