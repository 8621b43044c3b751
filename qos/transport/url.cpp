/*
 * Cuts a URL into fixed, zero-terminated buffers without allocating. url_parse takes the scheme
 * and address, then hands the text after the first "?" to url_parse_query. An unknown scheme still
 * parses; it is url_find_scheme that turns it down.
 */
#include "qos/transport/url.h"

#include <cstring>
#include <string_view>

namespace {

struct Scheme {
  const char* name;
  int kind;
};
constexpr Scheme kSchemes[] = {
    {"tcp", URL_TYPE_TCP},   {"udp", URL_TYPE_UDP}, {"unix", URL_TYPE_UNIX},   {"pipe", URL_TYPE_PIPE},
    {"file", URL_TYPE_FILE}, {"shm", URL_TYPE_SHM}, {"rhttp", URL_TYPE_RHTTP},
};

bool CopyPart(std::string_view part, char* out, std::size_t size) {
  // Equal size is refused too, to keep room for the terminator: a 16-byte scheme buffer takes 15
  // characters.
  if (part.size() >= size) return false;
  if (!part.empty()) std::memcpy(out, part.data(), part.size());
  out[part.size()] = '\0';
  return true;
}

}  // namespace

int url_parse(const char* url, url_parsed* out) {
  if (url == nullptr || out == nullptr) return -1;
  std::memset(out, 0, sizeof *out);
  std::string_view rest(url);
  const std::size_t separator = rest.find("://");
  std::string_view scheme = "tcp";
  if (separator != std::string_view::npos) {
    scheme = rest.substr(0, separator);
    rest.remove_prefix(separator + 3);
  }
  if (scheme.empty() || !CopyPart(scheme, out->scheme, sizeof out->scheme)) return -1;
  const std::size_t question = rest.find('?');
  if (!CopyPart(rest.substr(0, question), out->address, sizeof out->address)) return -1;
  if (question == std::string_view::npos) return 0;
  // The view's end is the end of url itself, so this pointer is still zero-terminated.
  return url_parse_query(rest.data() + question + 1, out);
}

int url_parse_query(const char* query, url_parsed* out) {
  if (query == nullptr || out == nullptr) return -1;
  out->pair_count = 0;
  std::string_view rest(query);
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    // With "a=1&&b=2" the loop stops here after one pair, and b is dropped without an error.
    if (pair.empty()) break;
    if (out->pair_count == URL_MAX_PAIRS) return -1;
    url_pair& slot = out->pairs[out->pair_count];
    const std::size_t equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    if (!CopyPart(key, slot.key, sizeof slot.key) || !CopyPart(value, slot.value, sizeof slot.value)) return -1;
    // Counted only after both copies succeed, so a pair that is too long is not included in
    // pair_count.
    ++out->pair_count;
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return 0;
}

int url_find_scheme(const char* scheme) {
  if (scheme == nullptr) return -1;
  for (const Scheme& s : kSchemes)
    if (std::strcmp(s.name, scheme) == 0) return s.kind;
  return -1;
}
