/*
 * Gives callers outside the library a view into its process-wide logger, registry and scheduler,
 * mostly by forwarding to them. A LogCapture attaches itself to the logger by address for its
 * lifetime, and its readers build on one another: Contains searches Texts, which trims what Lines
 * returns. StartTask wraps a plain function as a closure and only queues it; a later scheduler
 * pass runs it.
 */
#include "corekit/stand_in.h"

#include <algorithm>

#include "event_factory_registry.h"
#include "logger.h"
#include "net/connection.h"
#include "registry.h"
#include "task_scheduler.h"
#include "type_map.h"

namespace corekit {

LogCapture::LogCapture() { TheLogger().AddCapture(this); }
LogCapture::~LogCapture() { TheLogger().RemoveCapture(this); }

std::vector<LoggedLine> LogCapture::Lines() const { return TheLogger().CaptureLines(this); }

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  for (auto& line : Lines()) {
    std::string t = line.text;
    // Cuts one newline at most: "a\n\n" becomes "a\n". The empty check comes first because back()
    // on an empty string is undefined.
    if (!t.empty() && t.back() == '\n') t.pop_back();
    texts.push_back(std::move(t));
  }
  return texts;
}

bool LogCapture::Contains(const std::string& text) const {
  // Each entry is searched by itself, so a text that spans two entries is not found.
  const auto texts = Texts();
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

void LogCapture::Clear() { TheLogger().ClearCapture(this); }

std::uint64_t TypeMapLookupsById(int id) { return static_cast<TypeMap*>(TheRegistry().GetTypeMap())->LookupsById(id); }

std::uint32_t EventFactoryRegistrations(std::uint32_t class_id) {
  return TheEventFactoryRegistry().Registrations(class_id);
}

std::vector<void*> RegisteredModuleHandles() { return TheRegistry().ModuleHandles(); }

int RegisteredThreadCount(const std::string& name) { return TheRegistry().ThreadCount(name); }

int LiveTaskCount() { return TheScheduler().LiveTaskCount(); }

namespace {

class FunctionClosure final : public IFuncClosure {
 public:
  explicit FunctionClosure(std::function<void(TaskToken&)> body) : body_(std::move(body)) {}
  void Run(TaskToken& token) override { body_(token); }
  void GetResult(void*) override {}

 private:
  std::function<void(TaskToken&)> body_;
};

}  // namespace

std::uint32_t StartTask(std::function<void(TaskToken&)> body) {
  // The task deletes the closure when it is destroyed, also when no stack could be mapped, in
  // which case the id is 0.
  return TheScheduler().StartTask(new FunctionClosure(std::move(body)));
}

long ThreadPumpPasses(const std::string& name) { return TheRegistry().PumpPasses(name); }

}  // namespace corekit

namespace corekit {

int LiveNetConnections() { return net::NetConnection::LiveCount(); }

}  // namespace corekit
