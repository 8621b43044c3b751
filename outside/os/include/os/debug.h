#pragma once
// The debugger requests of the Windows API: the break, and the debugger
// output (what OutputDebugStringA gave), whose texts become lines of
// "debug_output.log" (in UTF-8) in the logs folder beside the program folder
// ("../logs" seen from dist/bin).

namespace os {

// Stops in the debugger when one is attached (a tracer of this process):
// raises SIGTRAP. Without one it does nothing, so the process goes on.
void DebugBreak();

// Whether a tracer is attached to this process.
bool IsDebuggerPresent();

// One line of debugger output; a null text writes nothing.
void OutputDebugString(const char* text);

}  // namespace os
