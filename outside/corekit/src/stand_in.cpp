#include "corekit/stand_in.h"

#include <unistd.h>

#include <algorithm>

#include "logger.h"
#include "registry.h"

namespace corekit {

LogCapture::LogCapture() { TheLogger().AddCapture(this); }
LogCapture::~LogCapture() { TheLogger().RemoveCapture(this); }

std::vector<LoggedLine> LogCapture::Lines() const { return TheLogger().CaptureLines(this); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  for (auto& line : Lines()) {
    std::string t = line.text;
    if (!t.empty() && t.back() == '\n') t.pop_back();
    texts.push_back(std::move(t));
  }
  return texts;
}

bool LogCapture::Contains(const std::string& text) const {
  const auto texts = Texts();
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

void LogCapture::Clear() { TheLogger().ClearCapture(this); }

std::string ProcessLogFile() {
  if (access("../logs", W_OK) != 0) return {};
  return TheLogger().DefaultSink().FilePath();
}

void SetConsoleLogging(bool on) { TheLogger().DefaultSink().SetConsole(on); }

std::vector<void*> RegisteredModuleHandles() { return TheRegistry().ModuleHandles(); }

int RegisteredThreadCount(const std::string& name) { return TheRegistry().ThreadCount(name); }

}  // namespace corekit
