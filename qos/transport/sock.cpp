/*
 * Turns a URL into a connected socket and then sends and receives through it, keeping no state
 * between calls. sock_open_url drives the setup: the URL is split, its scheme picks the kind of
 * socket, and the address is parsed before connecting. The socket it returns stays non-blocking,
 * so sock_send and sock_recv take their own wait, and the caller closes it with sock_close.
 */
#include "qos/transport/sock.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "os/tick.h"
#include "qos/transport/url.h"

namespace {

// The longest host accepted has 127 characters; one of 128 is refused.
constexpr std::size_t kMaxHost = 128;

// -1 on an error, 0 on a time-out, else ready.
int WaitOne(os::Socket socket, bool for_write, int wait_ms) {
  os::SocketSet set;
  set.count = 1;
  set.sockets[0] = socket;
  return os::WaitSockets(for_write ? nullptr : &set, for_write ? &set : nullptr, nullptr, wait_ms);
}

}  // namespace

os::Socket sock_create(int kind) {
  switch (kind) {
    case URL_TYPE_TCP:
    case URL_TYPE_RHTTP: return os::OpenSocket(os::SocketKind::kStream);
    case URL_TYPE_UDP: return os::OpenSocket(os::SocketKind::kDatagram);
    case URL_TYPE_UNIX: return os::OpenSocket(os::SocketKind::kLocalStream);
    default: return os::kInvalidSocket;
  }
}

os::Socket sock_open_url(const char* url, int timeout_ms) {
  url_parsed parsed;
  if (url_parse(url, &parsed) != 0) return os::kInvalidSocket;
  const int kind = url_find_scheme(parsed.scheme);
  if (kind < 0) return os::kInvalidSocket;
  const os::Socket socket = sock_create(kind);
  if (socket == os::kInvalidSocket) return os::kInvalidSocket;
  os::SocketAddress address{};
  // The tests run left to right and stop at the first failure, so the order matters: on a socket
  // still in blocking mode the connect itself could block, and timeout_ms would not bound it.
  if (sock_set_nonblock(socket, true) != 0 || (kind != URL_TYPE_TCP && kind != URL_TYPE_UDP) ||
      sock_parse_addr(parsed.address, &address) != 0 || sock_connect(socket, address, timeout_ms) != 0) {
    sock_close(socket);
    return os::kInvalidSocket;
  }
  return socket;
}

int sock_parse_addr(const char* text, os::SocketAddress* address) {
  if (text == nullptr || address == nullptr) return -1;
  const std::string_view whole(text);
  const std::size_t colon = whole.find(':');
  const std::string_view host = whole.substr(0, colon);
  if (host.size() >= kMaxHost) return -1;
  std::uint32_t port = 0;
  if (colon != std::string_view::npos) {
    const std::string_view digits = whole.substr(colon + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // from_chars stops at the first character that is no digit, so "80x" leaves end short of the
    // text and is refused, as is "host:" with nothing after the colon.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || port > 65535) return -1;
  }
  const std::string host_text(host);
  std::uint32_t ip = 0;
  const bool dotted = host.find_first_not_of("1234567890.") == std::string_view::npos;
  if (!(dotted ? os::ParseIPv4(host_text.c_str(), &ip) : os::ResolveIPv4(host_text.c_str(), &ip))) return -1;
  // Written only once host and port have both parsed; on failure the caller's address is
  // untouched.
  address->ip = ip;
  address->port = static_cast<std::uint16_t>(port);
  return 0;
}

int sock_set_nonblock(os::Socket socket, bool non_blocking) { return os::SetSocketNonBlocking(socket, non_blocking); }

int sock_connect(os::Socket socket, const os::SocketAddress& address, int timeout_ms) {
  if (os::ConnectSocket(socket, address) == 0) return 0;
  switch (os::GetLastSocketError()) {
    case os::kWsaEIsConnected: return 0;
    case os::kWsaEWouldBlock:
    case os::kWsaEAlready: return sock_wait_connect(socket, timeout_ms);
    default: return -1;
  }
}

int sock_wait_connect(os::Socket socket, int timeout_ms) {
  os::SocketSet write;
  write.count = 1;
  write.sockets[0] = socket;
  // Copied before the wait because the sets are read back after it: success needs the socket still
  // in the write set and gone from the error set.
  os::SocketSet error = write;
  const int ready = os::WaitSockets(nullptr, &write, &error, timeout_ms);
  return ready > 0 && error.count == 0 && write.count == 1 ? 0 : -1;
}

int sock_send(os::Socket socket, const void* bytes, int length, int wait_ms) {
  if (wait_ms != 0) {
    const int ready = WaitOne(socket, true, wait_ms);
    if (ready <= 0) return ready;
  }
  const int sent = os::SendSocket(socket, bytes, length);
  if (sent > 0) return sent;
  // The zero test comes first, as the last error only tells something after a failed call.
  if (sent == 0 || os::GetLastSocketError() != os::kWsaEWouldBlock) return -1;
  if (wait_ms != 0) os::SleepEx(200, true);
  return 0;
}

int sock_recv(os::Socket socket, void* bytes, int length, int wait_ms) {
  if (wait_ms != 0) {
    const int ready = WaitOne(socket, false, wait_ms);
    if (ready <= 0) return ready;
  }
  const int received = os::ReceiveSocket(socket, bytes, length);
  if (received > 0) return received;
  // A stream gives 0 bytes when the peer has closed. That becomes -1, which leaves 0 to mean that
  // nothing has arrived yet.
  if (received == 0 || os::GetLastSocketError() != os::kWsaEWouldBlock) return -1;
  if (wait_ms != 0) os::SleepEx(100, true);
  return 0;
}

int sock_close(os::Socket socket) { return os::CloseSocket(socket); }
