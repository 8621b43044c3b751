/*
 * Keeps the shared UI state in file-level variables and two tables, while the handle objects hold
 * no data of their own. A new handle therefore sees what earlier ones wrote. Values and requests
 * sit in separate tables under the same keys, and only EraseValue clears both.
 */
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"

#include <cstring>
#include <map>
#include <new>
#include <string>

#include "music/trans_center.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"

namespace KOV_CLIENT {
namespace {

int g_current_status = 0;
int g_last_status = -1;
int g_second_id = 0;
// The hub exists before any handle, from the moment the module is loaded.
ITransCenter* const g_music_hub = CTransCenter::Instance();

std::map<std::string, std::uint64_t>& Values() {
  static std::map<std::string, std::uint64_t> values;
  return values;
}

std::map<std::string, IUIShareRequest*>& Requests() {
  static std::map<std::string, IUIShareRequest*> requests;
  return requests;
}

class UIGlobalShareImpl final : public UIGlobalSharedInterface {
 public:
  int GetUIStatus() override { return g_current_status; }

  int SetUIStatus(int status) override {
    const int previous = g_current_status;
    g_current_status = status;
    // Moving from 33 through 68 to 34 leaves 33 as the last status: the first call records 33, the
    // second returns 68 but does not record it.
    if (previous != CUS_Zk2_SWICHING) g_last_status = previous;
    return previous;
  }

  int GetLastUIStatus() override { return g_last_status; }

  int SetSecondId(int value) override {
    const int previous = g_second_id;
    g_second_id = value;
    return previous;
  }

  int GetSecondId() override { return g_second_id; }
  ITransCenter* GetTransCenter() override { return g_music_hub; }
  void Release() override { delete this; }

  void SetValue(const char* key, const std::uint64_t* value) override {
    if (key == nullptr || value == nullptr) return;
    std::uint64_t copy;
    std::memcpy(&copy, value, sizeof copy);
    // An existing key is overwritten in place, so a pointer that FindValue gave earlier now reads
    // the new value. Its request is kept.
    Values()[key] = copy;
  }

  std::uint32_t GetValue(const char* key) override {
    const std::uint64_t* value = FindValue(key);
    if (value == nullptr) return 0;
    std::uint32_t first;
    // Takes the first four bytes in memory, the low half on a little-endian machine:
    // 0x0000000500000021 gives 0x21, or 33. A stored 0 and an absent key both answer 0; FindValue
    // tells them apart.
    std::memcpy(&first, value, sizeof first);
    return first;
  }

  std::uint64_t* FindValue(const char* key) override {
    if (key == nullptr) return nullptr;
    auto it = Values().find(key);
    return it == Values().end() ? nullptr : &it->second;
  }

  void EraseValue(const char* key) override {
    if (key == nullptr) return;
    Values().erase(key);
    Requests().erase(key);
  }

  void SetValueRequest(const char* key, IUIShareRequest* request) override {
    if (key == nullptr) return;
    if (request != nullptr) {
      Requests()[key] = request;
    } else {
      // A null request removes the entry, so no null is ever stored.
      Requests().erase(key);
    }
  }

  IUIShareRequest* FindValueRequest(const char* key) override {
    if (key == nullptr) return nullptr;
    auto it = Requests().find(key);
    return it == Requests().end() ? nullptr : it->second;
  }
};

}  // namespace
}  // namespace KOV_CLIENT

extern "C" __attribute__((visibility("default"))) KOV_CLIENT::UIGlobalSharedInterface* GetUIGlobalSharedInterface() {
  return new (std::nothrow) KOV_CLIENT::UIGlobalShareImpl();
}
