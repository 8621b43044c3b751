/*
 * Logs and throws the reader's range and text failures, kept out of line so the inlined reads hold
 * only a call.
 */
#include "core/stream/stream.h"

#include "core/log/log.h"

namespace stream_detail {

void ThrowSkipOutOfRange() {
  g_Log<LogCat::SystemLog, LogLevel::notice>("stream out of range in Skip()");
  throw stream_error{stream_error::kOutOfRange};
}

void ThrowInvalidString() {
  g_Log<LogCat::SystemLog, LogLevel::notice>("invalid string");
  throw stream_error{stream_error::kInvalidString};
}

}  // namespace stream_detail
