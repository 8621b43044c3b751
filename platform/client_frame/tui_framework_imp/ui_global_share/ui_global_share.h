#pragma once
// The process-wide UI state that the module and the UI-main module share: the
// current and last client UI status, a second id, the music hub and a table of
// 8-byte values under text keys. Every handle reaches the same state; all
// callers run on the host's frame thread.
#include <cstdint>

namespace KOV_CLIENT {

class ITransCenter;

// A request that waits for a client UI status, kept beside the keyed value
// that names the status: told once, when the status is reached.
class IUIShareRequest {
 public:
  virtual ~IUIShareRequest() = default;
  virtual void OnStatusReached() = 0;
};

class UIGlobalSharedInterface {
 public:
  virtual int GetUIStatus() = 0;
  // Stores status and returns the previous one, which becomes the last status
  // unless it was 68 (CUS_Zk2_SWICHING).
  virtual int SetUIStatus(int status) = 0;
  // -1 before the first SetUIStatus.
  virtual int GetLastUIStatus() = 0;
  // Stores value and returns the one it replaces.
  virtual int SetSecondId(int value) = 0;
  virtual int GetSecondId() = 0;
  // The module's music hub.
  virtual ITransCenter* GetTransCenter() = 0;
  // Deletes this handle; the shared state stays.
  virtual void Release() = 0;
  // Stores a copy of the 8 bytes at value under key (keys compare byte-wise).
  virtual void SetValue(const char* key, const std::uint64_t* value) = 0;
  // The first 32-bit word of the value under key, or 0.
  virtual std::uint32_t GetValue(const char* key) = 0;
  // The stored value, valid until the key is erased; null when absent.
  virtual std::uint64_t* FindValue(const char* key) = 0;
  // Erases the value and its request.
  virtual void EraseValue(const char* key) = 0;
  // The request of the value under key (not owned; null: none). A value's
  // second 32-bit word cannot hold an address here, so the request is kept
  // beside it, whole.
  virtual void SetValueRequest(const char* key, IUIShareRequest* request) = 0;
  virtual IUIShareRequest* FindValueRequest(const char* key) = 0;

 protected:
  ~UIGlobalSharedInterface() = default;
};

}  // namespace KOV_CLIENT

// The module's export: a new handle on the shared UI state, or null when none
// can be allocated. The caller releases it with Release.
extern "C" KOV_CLIENT::UIGlobalSharedInterface* GetUIGlobalSharedInterface();
