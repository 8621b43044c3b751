#pragma once
// The network layer's own log lines (category NetLog, 30), from any thread.
#include <string>

namespace corekit::net {

constexpr int kNetLog = 30;
constexpr int kError = 400, kWarning = 500, kNotice = 600, kInfo = 700;

void LogNet(int level, const std::string& text);

}  // namespace corekit::net
