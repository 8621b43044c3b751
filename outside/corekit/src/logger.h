#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "corekit/logger.h"
#include "corekit/stand_in.h"

namespace corekit {

// A sink's file and console lines. File lines carry the time stamp (when
// configured), the process id, the level and the category; console lines
// the time stamp and the level. Both are UTF-8: the system's lines are
// GB18030, converted once here, where they are written.
class Sink final : public ILogSink {
 public:
  // folder: where "<name>.log" lies; rotate_bytes: a file that grew to this
  // many bytes becomes "<name>.log.1" (replacing the one before) and a new
  // one begins; 0 never.
  Sink(std::string name, std::string folder, std::uint64_t rotate_bytes);
  ~Sink();
  const char* GetName() const override { return name_.c_str(); }
  void WriteLine(int category, int level, const char* line) override;
  void Configure(int flags, int, int) override;
  void SetConsole(bool on);
  std::string FilePath() const;
  // Opens the file unless it is open: the path, or "" when it cannot be
  // opened (said once on standard error, and the file is not tried again).
  std::string OpenFile();

  static constexpr int kFile = 1, kConsole = 2, kTimeStamp = 4;

 private:
  // Under mutex_.
  bool OpenLocked();
  void WriteFileLocked(const std::string& line);
  void RotateLocked();
  // Says once on standard error that the file cannot be used, and why, and
  // leaves it.
  void GiveUpFileLocked(const char* what, int error);

  const std::string name_;
  const std::string folder_;
  const std::uint64_t rotate_bytes_;
  int flags_ = 0;
  std::FILE* file_ = nullptr;
  bool file_failed_ = false;
  std::mutex mutex_;
};

class Logger final : public ILogger {
 public:
  Logger();
  void AttachSink(int category, ILogSink* sink) override;
  void SetCategoryMode(int category, int share_default, int enabled) override;
  void SetLevel(int category, int level) override;
  void Write(int category, int level, int word1, int word2, const char* line) override;
  bool IsEnabled(int category, int level) override;
  void MirrorThresholds(std::atomic<int>* table, int count) override;
  void ForgetThresholds(std::atomic<int>* table) override;
  ILogSink* CreateSink(const char* name) override;
  ILogSink* CreateConfiguredSink(const char* config_file, int, const char* name, int) override;

  // Stand-in controls.
  void AddCapture(LogCapture* capture);
  void RemoveCapture(LogCapture* capture);
  std::vector<LoggedLine> CaptureLines(const LogCapture* capture);
  void ClearCapture(const LogCapture* capture);
  Sink& DefaultSink() { return *default_sink_; }

  static constexpr int kDefaultThreshold = 700;  // info

 private:
  static constexpr int kFastCategories = 256;
  struct CategoryState {
    std::atomic<int> threshold{-1};  // -1: the default threshold
    std::atomic<bool> enabled{true};
    std::atomic<bool> share_default{true};
  };
  CategoryState& State(int category);
  // The mirrored form of a category's threshold (see MirrorThresholds).
  static int Effective(const CategoryState& state);
  // Rewrites the category's entry of every mirror; under mutex_.
  void Publish(int category);

  std::array<CategoryState, kFastCategories> fast_;
  std::map<int, std::unique_ptr<CategoryState>> other_;  // categories outside 0..255
  std::mutex mutex_;
  std::map<int, std::vector<ILogSink*>> attached_;
  std::vector<std::unique_ptr<Sink>> sinks_;
  Sink* default_sink_ = nullptr;
  std::map<const LogCapture*, std::vector<LoggedLine>> captures_;
  struct Mirror {
    std::atomic<int>* table;
    int count;
  };
  std::vector<Mirror> mirrors_;
};

Logger& TheLogger();

}  // namespace corekit
