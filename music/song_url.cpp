/*
 * Rewrites a song address to https by matching its scheme and joining the remainder to a fixed
 * prefix.
 */
#include "music/song_url.h"

#include <strings.h>
#include <cstring>

namespace KOV_CLIENT {
namespace {

// strncasecmp stops at the terminator, so a text shorter than the prefix simply does not match.
bool StartsWithNoCase(const char* text, const char* prefix) {
  return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

bool MakeHttpsSongUrl(const char* url, std::string* out) {
  if (url == nullptr || out == nullptr) return false;
  const char* rest = nullptr;
  if (StartsWithNoCase(url, "https://"))
    rest = url + 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = url + 7;
  if (rest == nullptr || *rest == '\0') return false;
  *out = "https://";
  *out += rest;
  return true;
}

}  // namespace KOV_CLIENT
