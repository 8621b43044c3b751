/*
 * Does the out-of-line work behind the inline log calls: bounded printf formatting, turning
 * category and level names into numbers, and finding the logger. A line that passes the inline
 * threshold test comes to Logger(), which fetches the logger on first need and hands it the
 * threshold table; Enabled() then tests the level again, and Write() passes the finished line on.
 * The table and the kept logger pointer are shared by all callers, hence atomic.
 */
#include "core/log/log.h"

#include <strings.h>
#include <cstdarg>
#include <cstdio>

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
  // vsnprintf returns the length the whole text needs, so "abcd" into size 4 gives 4 and answers
  // -1, while the buffer still holds "abc".
  return static_cast<std::size_t>(n) >= size ? -1 : n;
}

int FormatInt64(long long value, char* dst, int room) { return log_detail::Piece(dst, room, value); }

int FormatStringPiece(const std::string& value, char* dst, int room) {
  // Up to the first 0 byte, as "%s" prints it.
  return log_detail::CopyPiece(dst, room, value.c_str(), std::strlen(value.c_str()));
}

int g_ParseLogCategory(const char* name) {
  static const struct {
    const char* name;
    int number;
  } kCategories[] = {
      {"default", LogCat::Default},     {"SystemLog", LogCat::SystemLog},       {"NetLog", LogCat::NetLog},
      {"LoginLog", LogCat::LoginLog},   {"ProcedureLog", LogCat::ProcedureLog}, {"LogStack", LogCat::LogStack},
      {"ClientLog", LogCat::ClientLog}, {"Operation", LogCat::Operation}};
  if (name == nullptr) return 0;
  for (const auto& c : kCategories)
    if (std::strcmp(name, c.name) == 0) return c.number;
  return 0;
}

int g_ParseLogLevel(const char* name) {
  static const struct {
    const char* name;
    int number;
  } kLevels[] = {{"default", LogLevel::Default},   {"emerg", LogLevel::emerg},   {"fatal", LogLevel::fatal},
                 {"critical", LogLevel::critical}, {"error", LogLevel::error},   {"warning", LogLevel::warning},
                 {"notice", LogLevel::notice},     {"info", LogLevel::info},     {"debug", LogLevel::debug},
                 {"debug2", LogLevel::debug2},     {"debug3", LogLevel::debug3}, {"debug4", LogLevel::debug4}};
  if (name == nullptr) return 0;
  for (const auto& l : kLevels)
    if (strcasecmp(name, l.name) == 0) return l.number;
  // Reached by names outside the table, so a level may also be given as a number: "7" gives 7.
  return g_LeadingNumberOrZero<int>(name);
}

namespace log_detail {

ThresholdTable<std::make_index_sequence<kMirroredCategories>> g_thresholds;

namespace {

std::atomic<ILogger*> g_logger{nullptr};

// The logger stops writing into the table when this module goes away.
struct TableRelease {
  ~TableRelease() {
    if (ILogger* logger = g_logger.load(std::memory_order_acquire)) logger->ForgetThresholds(g_thresholds.level);
  }
} g_table_release;

}  // namespace

// A null result is not kept, so each later call asks the registry again until it has a logger.
ILogger* Logger() {
  ILogger* logger = g_logger.load(std::memory_order_acquire);
  if (logger != nullptr) return logger;
  IRumoRegistry* registry = g_GetRumoRegistry();
  logger = registry != nullptr ? registry->ObtainLogger() : nullptr;
  if (logger == nullptr) return nullptr;
  logger->MirrorThresholds(g_thresholds.level, kMirroredCategories);
  // Stored only after the table is handed over: whoever loads this pointer with acquire also sees
  // the effects of MirrorThresholds.
  g_logger.store(logger, std::memory_order_release);
  return logger;
}

bool Enabled(ILogger* logger, int category, int level) {
  if (logger == nullptr) return false;
  // The unsigned compare also catches negative categories: -1 becomes the largest unsigned value
  // and goes to the logger instead of indexing before the table.
  if (static_cast<unsigned>(category) >= static_cast<unsigned>(kMirroredCategories))
    return logger->IsEnabled(category, level);
  const int threshold = g_thresholds.level[category].load(std::memory_order_relaxed);
  // INT_MIN stands for a category that is off; the logger has the last word.
  return threshold == INT_MIN ? logger->IsEnabled(category, level) : level <= threshold;
}

void Write(ILogger* logger, int category, int level, int word1, int word2, const char* line) {
  logger->Write(category, level, word1, word2, line);
}

int FloatPiece(char* dst, int room, double value) {
  char text[64];
  const int n = g_SafeSprintf(text, sizeof text, "%g", value);
  return CopyPiece(dst, room, text, n < 0 ? 0 : static_cast<std::size_t>(n));
}

int PointerPiece(char* dst, int room, const void* pointer) {
  if (pointer == nullptr) return CopyPiece(dst, room, "(nil)", 5);
  // Room for "0x" and the 16 hex digits of a 64-bit address; to_chars adds no terminator, so the
  // length comes from end: 0x1f gives 4.
  char text[2 + 16] = {'0', 'x'};
  const char* end = std::to_chars(text + 2, text + sizeof text, reinterpret_cast<std::uintptr_t>(pointer), 16).ptr;
  return CopyPiece(dst, room, text, static_cast<std::size_t>(end - text));
}

}  // namespace log_detail
