#include "core/log/log.h"

#include <cstdarg>
#include <cstdio>
#include <strings.h>

#include "core/registry/rumo_registry_access.h"
#include "core/text/str_to_number.h"

int g_SafeSprintf(char* buffer, std::size_t size, const char* format, ...) {
  if (size == 0 || buffer == nullptr) return -1;
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  if (n < 0) {
    buffer[0] = '\0';
    return -1;
  }
  return static_cast<std::size_t>(n) >= size ? -1 : n;
}

int FormatInt64(long long value, char* dst, int room) {
  return g_SafeSprintf(dst, room > 0 ? static_cast<std::size_t>(room) : 0, "%lld", value);
}

int FormatStringPiece(const std::string& value, char* dst, int room) {
  return g_SafeSprintf(dst, room > 0 ? static_cast<std::size_t>(room) : 0, "%s", value.c_str());
}

int g_ParseLogCategory(const char* name) {
  static const struct { const char* name; int number; } kCategories[] = {
      {"default", LogCat::Default},     {"SystemLog", LogCat::SystemLog},   {"NetLog", LogCat::NetLog},
      {"LoginLog", LogCat::LoginLog},   {"ProcedureLog", LogCat::ProcedureLog}, {"LogStack", LogCat::LogStack},
      {"ClientLog", LogCat::ClientLog}, {"Operation", LogCat::Operation}};
  if (name == nullptr) return 0;
  for (const auto& c : kCategories)
    if (std::strcmp(name, c.name) == 0) return c.number;
  return 0;
}

int g_ParseLogLevel(const char* name) {
  static const struct { const char* name; int number; } kLevels[] = {
      {"default", LogLevel::Default}, {"emerg", LogLevel::emerg},     {"fatal", LogLevel::fatal},
      {"critical", LogLevel::critical}, {"error", LogLevel::error},   {"warning", LogLevel::warning},
      {"notice", LogLevel::notice},   {"info", LogLevel::info},       {"debug", LogLevel::debug},
      {"debug2", LogLevel::debug2},   {"debug3", LogLevel::debug3},   {"debug4", LogLevel::debug4}};
  if (name == nullptr) return 0;
  for (const auto& l : kLevels)
    if (strcasecmp(name, l.name) == 0) return l.number;
  return g_LeadingNumberOrZero<int>(name);
}

namespace log_detail {

ILogger* Logger() {
  IRumoRegistry* registry = g_GetRumoRegistry();
  return registry != nullptr ? registry->ObtainLogger() : nullptr;
}

bool Enabled(ILogger* logger, int category, int level) {
  return logger != nullptr && logger->IsEnabled(category, level);
}

void Write(ILogger* logger, int category, int level, int word1, int word2, const char* line) {
  logger->Write(category, level, word1, word2, line);
}

}  // namespace log_detail
