#include "core/stream/stream.h"

#include "core/log/log.h"

namespace stream_detail {

void LogSkipOutOfRange() { g_Log<LogCat::SystemLog, LogLevel::notice>("stream out of range in Skip()"); }

void LogInvalidString() { g_Log<LogCat::SystemLog, LogLevel::notice>("invalid string"); }

}  // namespace stream_detail
