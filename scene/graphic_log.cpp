#include "scene/graphic_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "os/process.h"
#include "os/tick.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kTag = ":GRAPHIC_LOG:";
constexpr std::size_t kMessageCut = 999;

// The local time now (on the system clock, which tests can make manual),
// with its milliseconds.
std::tm LocalNow(int* milliseconds) {
  // 100-nanosecond units since 1601 to milliseconds since 1970.
  const std::uint64_t ms = os::GetSystemTimeAsFileTime() / 10000 - 11644473600000ull;
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  if (milliseconds != nullptr) *milliseconds = static_cast<int>(ms % 1000);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) local = std::tm{};
  return local;
}

// The line into out (1024 characters): the time, the tag, then at most 999
// characters of the message.
void BuildLine(const std::tm& local_time, const char* message, char (&out)[1024]) {
  std::size_t n = std::strftime(out, 10, "%H:%M:%S", &local_time);
  out[n] = '\0';
  std::snprintf(out + n, sizeof out - n, "%s%.*s", kTag, static_cast<int>(kMessageCut),
                message != nullptr ? message : "");
}

}  // namespace

CGraphicTarget::CGraphicTarget(const std::string& path) : m_stream(path, std::ios::out | std::ios::trunc) {}

void CGraphicTarget::Write(const char* line) {
  if (line == nullptr || !m_stream.is_open()) return;
  m_stream << line << '\n';
  m_stream.flush();
}

CGraphicLog::CGraphicLog(std::string path) : m_path(std::move(path)), m_file(m_path), m_target(&m_file) {}

IGraphicLogTarget* CGraphicLog::SetTarget(IGraphicLogTarget* target) {
  IGraphicLogTarget* previous = m_target;
  m_target = target != nullptr ? target : &m_file;
  return previous;
}

void CGraphicLog::WriteMessage(const char* message) {
  BuildLine(LocalNow(nullptr), message, m_line);
  m_target->Write(m_line);
}

CGraphicLog* GetGraphicLog() {
  // Made on first use and never destroyed: callers may log until the end.
  static CGraphicLog* log = [] {
    int ms = 0;
    const std::tm now = LocalNow(&ms);
    return new CGraphicLog(GraphicLogFileName(os::GetCurrentProcessId(), now, ms));
  }();
  return log;
}

void GraphicLog(CGraphicLog* log, const char* format, ...) {
  if (log == nullptr || format == nullptr) return;
  char small[512];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) return;
  if (static_cast<std::size_t>(length) < sizeof small) {
    log->WriteMessage(small);
    return;
  }
  // Too long for the first buffer: printed again in full before the cut.
  std::vector<char> whole(static_cast<std::size_t>(length) + 1);
  va_start(args, format);
  std::vsnprintf(whole.data(), whole.size(), format, args);
  va_end(args);
  log->WriteMessage(whole.data());
}

std::string GraphicLogFileName(std::uint32_t process_id, const std::tm& t, int milliseconds) {
  char time_text[128];
  std::snprintf(time_text, sizeof time_text, "%d_%d_%d_%d_%d_%d_%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec, milliseconds);
  char name[256];
  std::snprintf(name, sizeof name, "%s_%d_%s.log", "EngineLog/GraphicLog", static_cast<int>(process_id), time_text);
  return name;
}

std::string GraphicLogLine(const std::tm& local_time, const char* message) {
  char line[1024];
  BuildLine(local_time, message, line);
  return line;
}

}  // namespace KOV_CLIENT
