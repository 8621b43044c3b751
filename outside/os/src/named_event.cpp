#include "os/named_event.h"

#include <sys/stat.h>
#include <unistd.h>

#include "os/tick.h"

namespace os {
namespace {

constexpr std::uint32_t kPollMs = 10;

// The objects' folder is the user's alone, or nothing is made in it.
bool FolderIsOwn() {
  struct stat info {};
  const std::string folder = NamedObjectFolder();
  if (::lstat(folder.c_str(), &info) != 0) return true;  // made with 0700 at the first creation
  return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

}  // namespace

NamedEventHandle CreateNamedEvent(const char* name, NamedEventCreation* how) {
  NamedEventCreation result = NamedEventCreation::kFailed;
  NamedEventHandle event = nullptr;
  if (FolderIsOwn()) {
    event = CreateNamedMutex(name);
    if (event != nullptr && !FolderIsOwn()) {
      CloseNamedMutex(event);
      event = nullptr;
    } else if (event != nullptr) {
      result = NamedEventCreation::kCreated;
    } else if (NamedMutexExists(name)) {
      result = NamedEventCreation::kExists;
    }
  }
  if (how != nullptr) *how = result;
  return event;
}

NamedEventHandle WaitForNamedEvent(const char* name, std::uint32_t ms) {
  const std::uint32_t start = GetTickCount();
  for (;;) {
    NamedEventCreation how = NamedEventCreation::kFailed;
    if (NamedEventHandle event = CreateNamedEvent(name, &how)) return event;
    if (how == NamedEventCreation::kFailed || GetTickCount() - start >= ms) return nullptr;
    Sleep(kPollMs);
  }
}

void CloseNamedEvent(NamedEventHandle event) { CloseNamedMutex(event); }

}  // namespace os
