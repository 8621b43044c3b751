#pragma once
// The registry's logger: categories with level thresholds, sinks per category.
// A smaller level number is more severe; a message is written when its level
// is at or below the category's threshold.
#include <atomic>

// The categories and levels the module and the stand-ins write with.
namespace LogCat {
constexpr int Default = 0;
constexpr int SystemLog = 10;
constexpr int NetLog = 30;
constexpr int LoginLog = 10;
constexpr int ProcedureLog = 40;
constexpr int LogStack = 50;
constexpr int ClientLog = 70;
constexpr int Operation = 250;
}  // namespace LogCat

namespace LogLevel {
constexpr int Default = -1;
constexpr int emerg = 100;
constexpr int fatal = 200;
constexpr int critical = 300;
constexpr int error = 400;
constexpr int warning = 500;
constexpr int notice = 600;
constexpr int info = 700;
constexpr int debug = 800;
constexpr int debug2 = 900;
constexpr int debug3 = 1000;
constexpr int debug4 = 1100;
}  // namespace LogLevel

// A destination of finished lines. Sinks belong to the logger and live as
// long as the process.
class ILogSink {
 public:
  virtual const char* GetName() const = 0;
  virtual void WriteLine(int category, int level, const char* line) = 0;
  // Flags: 1 a file "<name>.log" in the log folder (the stand-in's: KOV_LOG_DIR,
  // else "../logs"), 2 the console, 4 a time stamp before each line. A new
  // sink has none of them until configured.
  virtual void Configure(int flags, int reserved1, int reserved2) = 0;

 protected:
  ~ILogSink() = default;
};

class ILogger {
 public:
  // Adds a sink to the category's own sinks.
  virtual void AttachSink(int category, ILogSink* sink) = 0;
  // share_default: whether the category's lines also reach the default sinks
  // (the process log file and the console); enabled: whether it is written at all.
  virtual void SetCategoryMode(int category, int share_default, int enabled) = 0;
  // Threshold of a category; -1 gives it back the default threshold.
  virtual void SetLevel(int category, int level) = 0;
  // line is one finished line ending in a newline. word1 and word2 are passed
  // through to the sinks' bookkeeping untouched (callers pass 0).
  virtual void Write(int category, int level, int word1, int word2, const char* line) = 0;
  virtual bool IsEnabled(int category, int level) = 0;
  // Keeps table[c], for each category 0 <= c < count (at most 256), equal
  // from now on to the level at or below which the category is written: its
  // threshold (the default one for -1), or INT_MIN while it is not enabled.
  // The entries are filled before this returns and rewritten on every change
  // of a threshold or mode, so that a caller can test a level with one load.
  // Giving the same table again changes nothing.
  virtual void MirrorThresholds(std::atomic<int>* table, int count) = 0;
  // Stops rewriting a table given to MirrorThresholds.
  virtual void ForgetThresholds(std::atomic<int>* table) = 0;
  virtual ILogSink* CreateSink(const char* name) = 0;
  // A sink named name, described by an operations-log configuration file;
  // the stand-in writes it as a time-stamped file "<name>.log" in the log folder.
  virtual ILogSink* CreateConfiguredSink(const char* config_file, int reserved1, const char* name, int reserved2) = 0;

 protected:
  ~ILogger() = default;
};
