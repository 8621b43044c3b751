#pragma once
// The network layer's own log lines (category NetLog), from any thread.
#include <string>

#include "corekit/logger.h"

namespace corekit::net {

void LogNet(int level, const std::string& text);

}  // namespace corekit::net
