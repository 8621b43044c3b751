#pragma once
// The process's console: its input, as the console reader reads it, and
// lines written to its output.
#include <cstdint>
#include <string>

namespace os {

using ConsoleHandle = std::intptr_t;

// The standard input's handle (what GetStdHandle(-10) gave).
ConsoleHandle GetStdInputHandle();

// One read of at most size bytes, as much as is there once some input came
// (a line, on a terminal). The count read; 0 at the end of the input or on
// an error.
std::uint32_t ReadConsoleBytes(ConsoleHandle handle, void* buffer, std::uint32_t size);

// Writes a time stamp, text, in the system's narrow encoding (GB18030), and
// a line break to the standard output, in UTF-8 as the terminal shows it;
// nothing while the console output is off.
void PrintConsoleLine(const char* text);

// Whether what the process writes for a person to follow (these lines and
// the log lines' console copy) reaches the console: on, unless the
// environment says KOV_LOG_CONSOLE=0 at start. Tests switch it.
bool ConsoleOutputOn();
void SetConsoleOutput(bool on);

// "YYYY-MM-DD hh:mm:ss.mmm " in local time: what begins every line of the
// console and of the log files.
std::string LineTimeStamp();

}  // namespace os
