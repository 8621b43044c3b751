/*
 * Takes log lines by category and level and passes them to captures, to the sinks attached to the
 * category and, if the category shares it, to a default sink named after the program. A sink turns
 * the GB18030 line into UTF-8 and writes it to an appended, size-rotated file, to standard error,
 * or both. Category settings are atomics read without a lock, and their effective thresholds are
 * copied into tables that callers register. The logger's mutex is taken before a sink's own;
 * methods ending in Locked expect the sink's mutex to be held.
 */
#include "logger.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "os/codepage.h"
#include "os/console.h"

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
  // Levels are matched exactly, so one between the steps, such as 650, shows as "level".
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
  // ansi is left untouched when no tag matches, so the caller sets it to null first.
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

std::string ProgramName() {
  char exe[4096];
  // readlink writes no terminating 0; the byte kept back leaves room for it even when the path
  // fills the buffer.
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "process";
  exe[n] = '\0';
  const char* slash = std::strrchr(exe, '/');
  return slash != nullptr ? slash + 1 : exe;
}

// The sinks' folder: KOV_LOG_DIR, else "../logs" (dist/logs from dist/bin).
std::string LogFolder() {
  const char* folder = std::getenv("KOV_LOG_DIR");
  return folder != nullptr && *folder != '\0' ? folder : "../logs";
}

// KOV_LOG_MAX_BYTES: the size at which a log file is rotated (0: never).
std::uint64_t ReadRotateBytes() {
  constexpr std::uint64_t kDefault = 64u << 20;
  const char* text = std::getenv("KOV_LOG_MAX_BYTES");
  if (text == nullptr || *text == '\0') return kDefault;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
  // The whole text must be digits: "1000" is taken, but "64M" stops at the M, and a sign, a
  // leading space or a number beyond 64 bits is refused too.
  if (error != std::errc() || *end != '\0') {
    std::fprintf(stderr, "%s: KOV_LOG_MAX_BYTES='%s' is no number of bytes; log files rotate at %llu\n",
                 ProgramName().c_str(), text, static_cast<unsigned long long>(kDefault));
    return kDefault;
  }
  return value;
}

// Read once, so that a bad setting is said once.
std::uint64_t RotateBytes() {
  static const std::uint64_t bytes = ReadRotateBytes();
  return bytes;
}

// A path as a person finds it from anywhere: the working directory's
// relative paths made absolute.
std::string Shown(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

Sink::Sink(std::string name, std::string folder, std::uint64_t rotate_bytes)
    : name_(std::move(name)), folder_(std::move(folder)), rotate_bytes_(rotate_bytes) {}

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

std::string Sink::FilePath() const { return folder_ + "/" + name_ + ".log"; }

std::string Sink::OpenFile() {
  std::lock_guard lock(mutex_);
  return OpenLocked() ? FilePath() : std::string();
}

// Opens the file at the first line or OpenFile call, so a sink that is never written to creates
// none. After a failure it is not tried again.
bool Sink::OpenLocked() {
  if (file_ != nullptr) return true;
  if (file_failed_) return false;
  file_ = std::fopen(FilePath().c_str(), "a");
  if (file_ == nullptr) GiveUpFileLocked("open", errno);
  return file_ != nullptr;
}

// Ends file output for the life of the sink. file_failed_ makes later writes return at once, so
// the complaint appears once and not for every line. error is passed in because fclose may change
// errno.
void Sink::GiveUpFileLocked(const char* what, int error) {
  file_failed_ = true;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  std::fprintf(stderr, "%s: cannot %s the log file %s: %s; %s\n", ProgramName().c_str(), what,
               Shown(FilePath()).c_str(), std::strerror(error),
               (flags_ & kConsole) ? "its lines go to the console only" : "its lines are not kept");
}

void Sink::WriteFileLocked(const std::string& line) {
  if (!OpenLocked()) return;
  // The flush hands each line to the system at once, which also lets the size read below include
  // it.
  if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) return GiveUpFileLocked("write", errno);
  if (rotate_bytes_ == 0) return;
  struct stat own {};
  // The size is checked after the write, so a file may pass the limit by its last line: with a
  // limit of 100, a 90-byte file takes a 20-byte line, is rotated at 110, and the next line starts
  // a new file.
  if (fstat(fileno(file_), &own) == 0 && static_cast<std::uint64_t>(own.st_size) >= rotate_bytes_) RotateLocked();
}

// Several processes may append to one file: only the one that still finds
// its own file under the name renames it; the others open the new one.
void Sink::RotateLocked() {
  struct stat own {
  }, named{};
  const std::string path = FilePath();
  // Device and inode together identify a file. If they differ, another process has already renamed
  // this one, and a second rename would push the new file over the ".1" just made. Rename replaces
  // an earlier ".1", so one older file is kept.
  if (fstat(fileno(file_), &own) == 0 && stat(path.c_str(), &named) == 0 && own.st_ino == named.st_ino &&
      own.st_dev == named.st_dev)
    std::rename(path.c_str(), (path + ".1").c_str());
  std::fclose(file_);
  file_ = nullptr;
  // Reopened at once; if that fails, the sink gives up its file as at a first open.
  OpenLocked();
}

void Sink::WriteLine(int category, int level, const char* line) {
  const char* ansi = nullptr;
  const size_t tag = ColourTag(line, &ansi);
  // The tag is cut off before the conversion, so neither the file nor the console shows it. The
  // conversion runs before the lock to keep other writers waiting less.
  const std::string text = os::Utf8FromGb18030(line + tag);
  static const int pid = static_cast<int>(getpid());
  std::lock_guard lock(mutex_);
  const std::string stamp = (flags_ & kTimeStamp) ? os::LineTimeStamp() : std::string();
  char head[64];
  if (flags_ & kFile) {
    // Process 1234 writing an error in category 5 gets the head "1234 error     5 " after the
    // stamp.
    std::snprintf(head, sizeof head, "%d %-7s %3d ", pid, LevelName(level), category);
    WriteFileLocked(stamp + head + text);
  }
  if (flags_ & kConsole) {
    // Escape sequences are sent to a terminal only, so redirected output stays plain text.
    const bool colour = ansi != nullptr && isatty(STDERR_FILENO);
    std::snprintf(head, sizeof head, "%-7s ", LevelName(level));
    const std::string shown = stamp + head + (colour ? ansi : "") + text + (colour ? "\033[0m" : "");
    std::fputs(shown.c_str(), stderr);
  }
}

Logger::Logger() {
  auto sink = std::make_unique<Sink>(ProgramName(), LogFolder(), RotateBytes());
  sink->Configure(Sink::kFile | Sink::kTimeStamp | (os::ConsoleOutputOn() ? Sink::kConsole : 0), 0, 0);
  default_sink_ = sink.get();
  sinks_.push_back(std::move(sink));
}

// Categories in the fast range index an array without a lock. Others are created on first use
// under mutex_, so call this before taking that lock. They are held by pointer, so the returned
// reference stays good when other_ grows.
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
  // A threshold of -1 stands for the default. Lower levels are more severe: at a threshold of 500,
  // an error (400) passes and a notice (600) does not.
  if (threshold == -1) threshold = kDefaultThreshold;
  return level <= threshold;
}

int Logger::Effective(const CategoryState& state) {
  // No ordinary level is at or below INT_MIN, so a reader of a mirrored table needs just the one
  // comparison to see that a category is off.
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

// Fills the table and registers it under one lock, so no change made in between is lost. A table
// given again is refilled but not listed twice. The table must stay alive until ForgetThresholds,
// since Publish stores through the pointer.
void Logger::MirrorThresholds(std::atomic<int>* table, int count) {
  if (table == nullptr) return;
  count = std::clamp(count, 0, kFastCategories);
  std::lock_guard lock(mutex_);
  for (int c = 0; c < count; ++c) table[c].store(Effective(fast_[static_cast<size_t>(c)]), std::memory_order_relaxed);
  for (const Mirror& mirror : mirrors_)
    if (mirror.table == table) return;
  mirrors_.push_back({table, count});
}

// Publish stores under the same lock, so once this returns the table is no longer written and may
// be freed.
void Logger::ForgetThresholds(std::atomic<int>* table) {
  std::lock_guard lock(mutex_);
  std::erase_if(mirrors_, [table](const Mirror& mirror) { return mirror.table == table; });
}

// Checks that the category is enabled but not the level; filtering by level is left to the caller,
// through IsEnabled or a mirrored table.
void Logger::Write(int category, int level, int, int, const char* line) {
  if (line == nullptr) return;
  CategoryState& s = State(category);
  if (!s.enabled.load(std::memory_order_relaxed)) return;
  // Held across all the deliveries, so captures and sinks see lines in the same order. A sink
  // attached here therefore must not call back into the logger.
  std::lock_guard lock(mutex_);
  // Captures receive the line as given, with its colour tag and in its original encoding, even
  // when the category does not share the default sink.
  for (auto& [capture, lines] : captures_) lines.push_back({category, level, line});
  if (auto it = attached_.find(category); it != attached_.end())
    for (ILogSink* sink : it->second) sink->WriteLine(category, level, line);
  if (s.share_default.load(std::memory_order_relaxed)) default_sink_->WriteLine(category, level, line);
}

ILogSink* Logger::CreateSink(const char* name) {
  auto sink = std::make_unique<Sink>(name != nullptr && *name != '\0' ? name : "sink", LogFolder(), RotateBytes());
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
  // The logger owns the sink. Growing sinks_ moves the owning pointers and not the sinks, so the
  // address handed out stays valid.
  return sinks_.back().get();
}

ILogSink* Logger::CreateConfiguredSink(const char*, int, const char* name, int) {
  ILogSink* sink = CreateSink(name);
  // File and time stamp without the console; the other arguments are not used.
  sink->Configure(Sink::kFile | Sink::kTimeStamp, 0, 0);
  return sink;
}

void Logger::AddCapture(LogCapture* capture) {
  std::lock_guard lock(mutex_);
  // The lookup itself creates an empty list; a capture added twice keeps the lines it has.
  captures_[capture];
}

void Logger::RemoveCapture(LogCapture* capture) {
  std::lock_guard lock(mutex_);
  captures_.erase(capture);
}

// Returns a copy, so the caller can go through it while other threads keep logging; an unknown
// capture gives an empty list.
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
