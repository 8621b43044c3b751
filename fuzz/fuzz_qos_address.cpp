// Random texts as the addresses of a directory reply, through url_parse and
// sock_parse_addr. Names are resolved from a fixed table, so that nothing is
// asked of a name server. What parses must lie within its fields.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "os/socket_stand_in.h"
#include "qos/transport/sock.h"
#include "qos/transport/url.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool table = [] {
    os::UseHostNames({{"localhost", 0x7F000001}});
    return true;
  }();
  (void)table;
  // The parsers read texts: up to the first 0.
  const std::string text(std::string(reinterpret_cast<const char*>(data), size).c_str());

  url_parsed url;
  if (url_parse(text.c_str(), &url) == 0) {
    const std::size_t scheme = strnlen(url.scheme, sizeof url.scheme);
    Check(scheme >= 1 && scheme < sizeof url.scheme);
    Check(strnlen(url.address, sizeof url.address) < sizeof url.address);
    Check(url.pair_count >= 0 && url.pair_count <= URL_MAX_PAIRS);
    for (int i = 0; i < url.pair_count; ++i) {
      Check(strnlen(url.pairs[i].key, sizeof url.pairs[i].key) < sizeof url.pairs[i].key);
      Check(strnlen(url.pairs[i].value, sizeof url.pairs[i].value) < sizeof url.pairs[i].value);
    }
    Check(std::strstr(text.c_str(), url.address) != nullptr);
  }

  os::SocketAddress address{};
  if (sock_parse_addr(text.c_str(), &address) == 0) {
    const std::size_t colon = text.find(':');
    Check(text.substr(0, colon).size() < 128);
    if (colon == std::string::npos) Check(address.port == 0);
  }
  return 0;
}
