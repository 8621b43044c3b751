#pragma once
// Ending the own process with an exit code, as TerminateProcess on the
// current process does: at once, without the run-time's clean-up. A host
// may be told first (SetProcessEndHandler), to say so before it goes.
#include <cstdint>

namespace os {

// Ends the process with the code: the handler when there is one (it does
// not return), else _Exit. Under the test control of
// os/process_end_stand_in.h it is recorded and returns.
void EndProcess(std::uint32_t exit_code);

using ProcessEndHandler = void (*)(std::uint32_t exit_code);
// Replaces the handler (null: none).
void SetProcessEndHandler(ProcessEndHandler handler);

}  // namespace os
