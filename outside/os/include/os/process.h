#pragma once
// Processes as the system's diagnostics see them: the own process id, and
// handles through which a process's address space is inspected.
#include <cstdint>

namespace os {

std::uint32_t GetCurrentProcessId();

class Process;
using ProcessHandle = Process*;

// Opens a process for query and read access; id 0 means the calling process.
// The handle holds the layout of the address space as it was when it was
// opened: every query through it describes that moment. Null when the
// process does not exist or may not be inspected.
ProcessHandle OpenProcess(std::uint32_t process_id);
void CloseProcess(ProcessHandle process);

}  // namespace os
