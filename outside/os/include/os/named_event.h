#pragma once
// Named events as the level file store uses them (CreateEventA of a name,
// never signalled): markers that a process holds from their creation until
// it closes them or ends. They are the named mutexes' lock files
// (os/named_mutex.h), so a crash leaves none; they are made only in a
// folder of the user's own (mode 0700, not a link), so that no other user
// can hold one first.
#include <cstdint>

#include "os/named_mutex.h"

namespace os {

using NamedEventHandle = NamedMutexHandle;

enum class NamedEventCreation {
  kCreated,  // this process holds it now (or held it already)
  kExists,   // another live process holds it
  kFailed,   // the name or the folder was refused
};

// The marker of the name and how its creation went; null unless kCreated.
NamedEventHandle CreateNamedEvent(const char* name, NamedEventCreation* how);
// Waits up to ms on the tick clock for the other holder to let go, then
// holds the marker: its handle, or null when the wait ran out.
NamedEventHandle WaitForNamedEvent(const char* name, std::uint32_t ms);
// Null is accepted.
void CloseNamedEvent(NamedEventHandle event);

}  // namespace os
