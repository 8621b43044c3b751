#pragma once
// Failed assertions are recorded and execution continues.

// Appends "AssertFailed: <file>, line: <line>\nexpression: <expression>\n" to
// "../logs/assert.log" and prints it as a console line (os::PrintConsoleLine:
// after a time stamp, unless the console output is off). When the log cannot
// be opened nothing is printed and the open error is returned; otherwise the
// result of closing the file.
int g_WriteAssertFailure(const char* file, int line, const char* expression);

// The same record, then a debug break, whether or not the log opened. The
// break stops only in an attached debugger: without one the caller goes on.
void g_WriteAssertFailureAndBreak(const char* file, int line, const char* expression);

// The module's assertion: an empty file name, the tested value (0) as the
// line, and the expression's source text.
#define KOV_ASSERT(condition)                                  \
  do {                                                         \
    if (!(condition)) g_WriteAssertFailure("", 0, #condition); \
  } while (0)
