// The operations of the host's UILock record (host/host_ui.h).
#include <string>

#include "core/log/log.h"
#include "host/host_ui.h"

namespace KOV_CLIENT {
namespace {

void ShowLocked(HostUI* host) {
  if (host == nullptr) return;
  host->SetCursor(L"LoadingCursor", 0);
  host->SetInputBlocked(true);
}

void ShowUnlocked(HostUI* host) {
  if (host == nullptr) return;
  host->SetInputBlocked(false);
  host->SetCursor(L"NormalCursor", 0);
}

void TrulyUnlock(UILock& lock) {
  if (!lock.locked || !lock.held_keys.empty()) return;
  g_LogInfo1("$HI_GREEN$UIKEY: TRULY UNLOCK UI...");
  // In quiet mode the host shows no lock, so there is nothing to take back.
  if (!lock.quiet) ShowUnlocked(lock.host_ui);
  lock.locked = false;
}

}  // namespace

// Keys form a set and are not counted: after two locks of one key, a single Unlock frees it.
void UILock::Lock(const char* key, std::uint32_t value) {
  if (key == nullptr || *key == '\0') return;
  const std::string name(key);
  if (value != 0) {
    if (held_keys.count(name) != 0) return;
    valued_keys[name] = value;
  } else if (valued_keys.count(name) != 0) {
    return;
  }
  g_Log<LogCat::SystemLog, LogLevel::emerg>("$HI_GREEN$UIKEY: use ", key, " lock");
  // Only the first key blocks the host. With A and B locked, unlocking A changes nothing on
  // screen; unlocking B then restores input.
  if (!locked && held_keys.empty()) {
    g_LogInfo1("$HI_GREEN$UIKEY: TRULY LOCK UI...");
    if (!quiet) ShowLocked(host_ui);
    locked = true;
  }
  held_keys.insert(name);
}

void UILock::Unlock(const char* key) {
  if (key == nullptr || *key == '\0') return;
  const std::string name(key);
  if (!locked || held_keys.count(name) == 0) return;
  g_Log<LogCat::SystemLog, LogLevel::emerg>("$HI_GREEN$UIKEY: use ", key, " unlock");
  held_keys.erase(name);
  valued_keys.erase(name);
  TrulyUnlock(*this);
}

void UILock::ClearAll() {
  if (!locked) return;
  g_LogInfo1("$HI_GREEN$UIKEY: clear all ui lock");
  held_keys.clear();
  valued_keys.clear();
  // The keys must be emptied first, since TrulyUnlock does nothing while one is held.
  TrulyUnlock(*this);
}

// Changes only what the host shows. The keys and the locked flag stay, so leaving quiet mode
// during a lock blocks input again.
void UILock::SetCursorForLock(bool quiet_mode) {
  quiet = quiet_mode;
  if (host_ui == nullptr) return;
  if (!quiet && locked) {
    host_ui->LockHook(0);
    ShowLocked(host_ui);
  } else {
    ShowUnlocked(host_ui);
  }
}

}  // namespace KOV_CLIENT
