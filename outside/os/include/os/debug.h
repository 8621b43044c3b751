#pragma once
// The debug-break request of the Windows API.

namespace os {

// Stops in the debugger when one is attached (a tracer of this process):
// raises SIGTRAP. Without one it does nothing, so the process goes on.
void DebugBreak();

// Whether a tracer is attached to this process.
bool IsDebuggerPresent();

}  // namespace os
