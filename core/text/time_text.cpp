/*
 * Turns seconds since 1970 into local calendar fields and those into text; the formatter goes
 * through the converter's one-entry cache, so formatting a time can also change what an earlier
 * g_LocalTime reference shows.
 */
#include "core/text/time_text.h"

#include <cstdio>
#include <cstring>

#include "core/text/text_utils.h"

const std::tm& g_LocalTime(std::int64_t time) {
  static bool cached = false;
  static std::int64_t last = 0;
  static std::tm result{};
  if (cached && time == last) return result;
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm fresh{};
  // A failed conversion becomes all zeros and is cached like any other result; the formatter would
  // print it as 1900-01-00 00:00:00.
  if (localtime_r(&t, &fresh) == nullptr) fresh = std::tm{};
  result = fresh;
  last = time;
  cached = true;
  return result;
}

const char* g_TimeToString(std::int64_t time) {
  static char buffer[20];
  if (time <= 0) return "1970-01-01 08:00:00";
  const std::tm& tm = g_LocalTime(time);
  char text[80];
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  // Cut to 19 characters: years past 9999 would not fit.
  g_SafeStrCopy(buffer, sizeof buffer, text, sizeof buffer - 1);
  return buffer;
}
