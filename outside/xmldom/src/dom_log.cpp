#include "dom_log.h"

#include "corekit/rumo_registry.h"

extern "C" IRumoRegistry* _GetRumoRegistry();

namespace com::kov::xml::parse::dom {

void LogError(const std::string& text) {
  constexpr int kSystemLog = 10;
  constexpr int kError = 400;
  ILogger* logger = _GetRumoRegistry()->ObtainLogger();
  if (logger == nullptr || !logger->IsEnabled(kSystemLog, kError)) return;
  const std::string line = "[xmldom] " + text + "\n";
  logger->Write(kSystemLog, kError, 0, 0, line.c_str());
}

}  // namespace com::kov::xml::parse::dom
