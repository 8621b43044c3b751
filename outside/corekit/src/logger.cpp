#include "logger.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "os/codepage.h"

namespace corekit {
namespace {

const char* LevelName(int level) {
  static const struct {
    int level;
    const char* name;
  } kLevels[] = {{100, "emerg"}, {200, "fatal"}, {300, "critical"}, {400, "error"},   {500, "warning"}, {600, "notice"},
                 {700, "info"},  {800, "debug"}, {900, "debug2"},   {1000, "debug3"}, {1100, "debug4"}};
  for (const auto& l : kLevels)
    if (l.level == level) return l.name;
  return "level";
}

// A line may begin with a colour tag such as "$HI_GREEN$". Returns the tag's
// length (0 when there is none) and the ANSI sequence it stands for.
size_t ColourTag(const char* line, const char** ansi) {
  static const struct {
    const char* tag;
    const char* ansi;
  } kTags[] = {{"$HI_RED$", "\033[1;31m"},  {"$HI_GREEN$", "\033[1;32m"}, {"$HI_YELLOW$", "\033[1;33m"},
               {"$HI_BLUE$", "\033[1;34m"}, {"$HI_CYAN$", "\033[1;36m"},  {"$HI_WHITE$", "\033[1;37m"},
               {"$RED$", "\033[31m"},       {"$GREEN$", "\033[32m"},      {"$YELLOW$", "\033[33m"}};
  if (line[0] != '$') return 0;
  for (const auto& t : kTags) {
    const size_t n = std::strlen(t.tag);
    if (std::strncmp(line, t.tag, n) == 0) {
      *ansi = t.ansi;
      return n;
    }
  }
  return 0;
}

std::string TimeStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  // Room for any int fields, so that nothing is ever cut.
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return buf;
}

// The system's lines are GB18030; the terminal speaks UTF-8.
std::string Gb18030ToUtf8(const char* text) {
  const int wide_len = os::MultiByteToWideChar(os::kCodePageGb18030, text, -1, nullptr, 0);
  if (wide_len <= 0) return text;
  std::vector<wchar_t> wide(static_cast<size_t>(wide_len));
  os::MultiByteToWideChar(os::kCodePageGb18030, text, -1, wide.data(), wide_len);
  const int len = os::WideCharToMultiByte(os::kCodePageUtf8, wide.data(), -1, nullptr, 0);
  if (len <= 0) return text;
  std::string out(static_cast<size_t>(len), '\0');
  os::WideCharToMultiByte(os::kCodePageUtf8, wide.data(), -1, out.data(), len);
  out.resize(std::strlen(out.c_str()));
  return out;
}

std::string ProgramName() {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "process";
  exe[n] = '\0';
  const char* slash = std::strrchr(exe, '/');
  return slash != nullptr ? slash + 1 : exe;
}

}  // namespace

Sink::~Sink() {
  if (file_ != nullptr) std::fclose(file_);
}

void Sink::Configure(int flags, int, int) {
  std::lock_guard lock(mutex_);
  flags_ = flags;
}

void Sink::SetConsole(bool on) {
  std::lock_guard lock(mutex_);
  flags_ = on ? (flags_ | kConsole) : (flags_ & ~kConsole);
}

std::string Sink::FilePath() const { return "../logs/" + name_ + ".log"; }

void Sink::WriteLine(int category, int level, const char* line) {
  const char* ansi = nullptr;
  const size_t tag = ColourTag(line, &ansi);
  const char* text = line + tag;
  std::lock_guard lock(mutex_);
  const std::string stamp = (flags_ & kTimeStamp) ? TimeStamp() : std::string();
  if (flags_ & kFile) {
    if (file_ == nullptr && !file_tried_) {
      file_tried_ = true;
      file_ = std::fopen(FilePath().c_str(), "a");
    }
    if (file_ != nullptr) {
      std::fprintf(file_, "%s%-7s %3d %s", stamp.c_str(), LevelName(level), category, text);
      std::fflush(file_);
    }
  }
  if (flags_ & kConsole) {
    const bool colour = ansi != nullptr && isatty(STDERR_FILENO);
    std::fprintf(stderr, "%s%s%s%s", stamp.c_str(), colour ? ansi : "", Gb18030ToUtf8(text).c_str(),
                 colour ? "\033[0m" : "");
  }
}

Logger::Logger() {
  auto sink = std::make_unique<Sink>(ProgramName());
  const char* console = std::getenv("KOV_LOG_CONSOLE");
  const bool console_on = console == nullptr || std::strcmp(console, "0") != 0;
  sink->Configure(Sink::kFile | Sink::kTimeStamp | (console_on ? Sink::kConsole : 0), 0, 0);
  default_sink_ = sink.get();
  sinks_.push_back(std::move(sink));
}

Logger::CategoryState& Logger::State(int category) {
  if (category >= 0 && category < kFastCategories) return fast_[static_cast<size_t>(category)];
  std::lock_guard lock(mutex_);
  auto& slot = other_[category];
  if (!slot) slot = std::make_unique<CategoryState>();
  return *slot;
}

void Logger::AttachSink(int category, ILogSink* sink) {
  if (sink == nullptr) return;
  std::lock_guard lock(mutex_);
  attached_[category].push_back(sink);
}

void Logger::SetCategoryMode(int category, int share_default, int enabled) {
  CategoryState& s = State(category);
  s.share_default.store(share_default != 0);
  s.enabled.store(enabled != 0);
  Publish(category);
}

void Logger::SetLevel(int category, int level) {
  State(category).threshold.store(level);
  Publish(category);
}

bool Logger::IsEnabled(int category, int level) {
  CategoryState& s = State(category);
  if (!s.enabled.load(std::memory_order_relaxed)) return false;
  int threshold = s.threshold.load(std::memory_order_relaxed);
  if (threshold == -1) threshold = kDefaultThreshold;
  return level <= threshold;
}

int Logger::Effective(const CategoryState& state) {
  if (!state.enabled.load(std::memory_order_relaxed)) return INT_MIN;
  const int threshold = state.threshold.load(std::memory_order_relaxed);
  return threshold == -1 ? kDefaultThreshold : threshold;
}

void Logger::Publish(int category) {
  if (category < 0 || category >= kFastCategories) return;
  // The value is read under the lock, so that the last change also writes last.
  std::lock_guard lock(mutex_);
  const int value = Effective(fast_[static_cast<size_t>(category)]);
  for (const Mirror& mirror : mirrors_)
    if (category < mirror.count) mirror.table[category].store(value, std::memory_order_relaxed);
}

void Logger::MirrorThresholds(std::atomic<int>* table, int count) {
  if (table == nullptr) return;
  count = std::clamp(count, 0, kFastCategories);
  std::lock_guard lock(mutex_);
  for (int c = 0; c < count; ++c) table[c].store(Effective(fast_[static_cast<size_t>(c)]), std::memory_order_relaxed);
  for (const Mirror& mirror : mirrors_)
    if (mirror.table == table) return;
  mirrors_.push_back({table, count});
}

void Logger::ForgetThresholds(std::atomic<int>* table) {
  std::lock_guard lock(mutex_);
  std::erase_if(mirrors_, [table](const Mirror& mirror) { return mirror.table == table; });
}

void Logger::Write(int category, int level, int, int, const char* line) {
  if (line == nullptr) return;
  CategoryState& s = State(category);
  if (!s.enabled.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(mutex_);
  for (auto& [capture, lines] : captures_) lines.push_back({category, level, line});
  if (auto it = attached_.find(category); it != attached_.end())
    for (ILogSink* sink : it->second) sink->WriteLine(category, level, line);
  if (s.share_default.load(std::memory_order_relaxed)) default_sink_->WriteLine(category, level, line);
}

ILogSink* Logger::CreateSink(const char* name) {
  auto sink = std::make_unique<Sink>(name != nullptr && *name != '\0' ? name : "sink");
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
  return sinks_.back().get();
}

ILogSink* Logger::CreateConfiguredSink(const char*, int, const char* name, int) {
  ILogSink* sink = CreateSink(name);
  sink->Configure(Sink::kFile | Sink::kTimeStamp, 0, 0);
  return sink;
}

void Logger::AddCapture(LogCapture* capture) {
  std::lock_guard lock(mutex_);
  captures_[capture];
}

void Logger::RemoveCapture(LogCapture* capture) {
  std::lock_guard lock(mutex_);
  captures_.erase(capture);
}

std::vector<LoggedLine> Logger::CaptureLines(const LogCapture* capture) {
  std::lock_guard lock(mutex_);
  auto it = captures_.find(capture);
  return it == captures_.end() ? std::vector<LoggedLine>{} : it->second;
}

void Logger::ClearCapture(const LogCapture* capture) {
  std::lock_guard lock(mutex_);
  if (auto it = captures_.find(capture); it != captures_.end()) it->second.clear();
}

Logger& TheLogger() {
  static Logger* logger = new Logger;  // lives as long as the process; sinks are used until exit
  return *logger;
}

}  // namespace corekit
