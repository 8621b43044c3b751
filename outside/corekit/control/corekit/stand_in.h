#pragma once
// Controls of the stand-in registry that the real one does not have: what
// tests use to observe it (cmake/check_boundary.cmake keeps it out of the
// system's other code). The programs' run-time log is corekit/program_log.h.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "corekit/task_scheduler.h"

namespace corekit {

struct LoggedLine {
  int category;
  int level;
  std::string text;  // the line as written, newline included
};

// While a capture exists, every line written (to any category, once the
// category's threshold let it through) is also kept in memory.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LoggedLine> Lines() const;
  // Texts without their newline, in order.
  std::vector<std::string> Texts() const;
  bool Contains(const std::string& text) const;
  void Clear();
};

// How often the type map was asked for the class of this id.
std::uint64_t TypeMapLookupsById(int id);

// How often a factory was registered for this event class (taken or not).
std::uint32_t EventFactoryRegistrations(std::uint32_t class_id);

// The module handles registered so far.
std::vector<void*> RegisteredModuleHandles();

// Threads named through RegisterThread, by name.
int RegisteredThreadCount(const std::string& name);

// One pass of the task scheduler, as the frame loop runs it: wakes the
// sleepers whose time has come on os::GetTickCount, then runs every queued
// task until none is left. Returns the number of task runs.
int RunTaskPass();

// Tasks started and not yet ended.
int LiveTaskCount();

// Starts body as a scheduler task (it first runs in the next pass); its id.
std::uint32_t StartTask(std::function<void(TaskToken&)> body);

// Passes counted by the thread pump for threads of that name.
long ThreadPumpPasses(const std::string& name);

// Network connections not yet freed (a back thread keeps its own alive
// until it ends).
int LiveNetConnections();

}  // namespace corekit
