// The socket face over standalone Asio, as the registry's network layer is.
// Every socket lives on one io_context; a readiness wait runs that context
// (one thread at a time) with a wait per socket, so that a stream socket's
// connection, which Asio makes asynchronously, completes inside the same wait.
#include "os/socket.h"

#include <sys/socket.h>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/local/stream_protocol.hpp>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "os/socket_stand_in.h"
#include "os/tick.h"

namespace os {
namespace {

using Tcp = asio::ip::tcp;
using Udp = asio::ip::udp;
using Local = asio::local::stream_protocol;

enum class ConnectState { kIdle, kConnecting, kConnected, kFailed };

struct Entry {
  explicit Entry(SocketKind k, asio::io_context& context)
      : kind(k),
        socket(k == SocketKind::kStream     ? Any(std::in_place_type<Tcp::socket>, context)
               : k == SocketKind::kDatagram ? Any(std::in_place_type<Udp::socket>, context)
                                            : Any(std::in_place_type<Local::socket>, context)) {}
  using Any = std::variant<Tcp::socket, Udp::socket, Local::socket>;
  SocketKind kind;
  Any socket;
  bool non_blocking = false;
  // Stream sockets, guarded by the run lock: how the last connection went,
  // and whether a wait has reported it yet.
  ConnectState connect = ConnectState::kIdle;
  bool connect_news = false;
};

struct State {
  std::mutex table_mutex;
  std::map<Socket, std::shared_ptr<Entry>> table;
  Socket next = 3;
  int started = 0;
  int created[3] = {};
  std::optional<std::vector<std::pair<std::string, std::uint32_t>>> host_names;
  asio::io_context context;
  std::mutex run_mutex;  // the thread that runs the context
};

// Never destroyed: a module may close its sockets after the statics are gone.
State& TheState() {
  static State* state = new State;
  return *state;
}

thread_local int t_last_error = 0;

int Fail(int error) {
  t_last_error = error;
  return -1;
}

int ToWsa(const std::error_code& ec) {
  switch (ec.value()) {
    case EWOULDBLOCK:
    case EINPROGRESS: return kWsaEWouldBlock;
    case EALREADY: return kWsaEAlready;
    case EBADF:
    case ENOTSOCK: return kWsaENotSocket;
    case EMSGSIZE: return kWsaEMessageSize;
    case EACCES: return kWsaEAccess;
    case EINTR: return kWsaEInterrupted;
    case EADDRINUSE: return kWsaEAddressInUse;
    case EADDRNOTAVAIL: return kWsaEAddressNotAvailable;
    case ENETUNREACH: return kWsaENetworkUnreachable;
    case ECONNRESET: return kWsaEConnectionReset;
    case ENOBUFS: return kWsaENoBuffers;
    case EISCONN: return kWsaEIsConnected;
    case ENOTCONN: return kWsaENotConnected;
    case ETIMEDOUT: return kWsaETimedOut;
    case ECONNREFUSED: return kWsaEConnectionRefused;
    case EHOSTUNREACH: return kWsaEHostUnreachable;
    default: return kWsaEInvalid;
  }
}

std::shared_ptr<Entry> Find(Socket socket) {
  State& s = TheState();
  std::lock_guard lock(s.table_mutex);
  if (s.started == 0) {
    t_last_error = kWsaNotInitialised;
    return nullptr;
  }
  const auto it = s.table.find(socket);
  if (it == s.table.end()) {
    t_last_error = kWsaENotSocket;
    return nullptr;
  }
  return it->second;
}

void CloseEntry(Entry& entry) {
  std::error_code ec;
  std::visit([&](auto& socket) { socket.close(ec); }, entry.socket);
}

}  // namespace

int SocketStartup(std::uint16_t) {
  State& s = TheState();
  std::lock_guard lock(s.table_mutex);
  ++s.started;
  return 0;
}

int SocketCleanup() {
  State& s = TheState();
  std::map<Socket, std::shared_ptr<Entry>> closing;
  {
    std::lock_guard lock(s.table_mutex);
    if (s.started == 0) return Fail(kWsaNotInitialised);
    if (--s.started == 0) closing.swap(s.table);  // the last stop closes what is left
  }
  std::lock_guard run(s.run_mutex);
  for (auto& [socket, entry] : closing) CloseEntry(*entry);
  return 0;
}

Socket OpenSocket(SocketKind kind) {
  State& s = TheState();
  auto entry = std::make_shared<Entry>(kind, s.context);
  std::error_code ec;
  std::visit(
      [&](auto& socket) {
        using T = std::decay_t<decltype(socket)>;
        if constexpr (std::is_same_v<T, Tcp::socket>)
          socket.open(Tcp::v4(), ec);
        else if constexpr (std::is_same_v<T, Udp::socket>)
          socket.open(Udp::v4(), ec);
        else
          socket.open(Local(), ec);
      },
      entry->socket);
  if (ec) return Fail(ToWsa(ec));
  std::lock_guard lock(s.table_mutex);
  if (s.started == 0) return Fail(kWsaNotInitialised);
  const Socket id = s.next++;
  s.table.emplace(id, std::move(entry));
  ++s.created[static_cast<int>(kind)];
  return id;
}

int CloseSocket(Socket socket) {
  State& s = TheState();
  std::shared_ptr<Entry> entry;
  {
    std::lock_guard lock(s.table_mutex);
    const auto it = s.table.find(socket);
    if (it == s.table.end()) return Fail(kWsaENotSocket);
    entry = std::move(it->second);
    s.table.erase(it);
  }
  std::lock_guard run(s.run_mutex);
  CloseEntry(*entry);
  return 0;
}

int SetSocketNonBlocking(Socket socket, bool non_blocking) {
  const auto entry = Find(socket);
  if (!entry) return -1;
  std::error_code ec;
  std::visit([&](auto& s) { s.non_blocking(non_blocking, ec); }, entry->socket);
  if (ec) return Fail(ToWsa(ec));
  entry->non_blocking = non_blocking;
  return 0;
}

int ConnectSocket(Socket socket, const SocketAddress& address) {
  const auto entry = Find(socket);
  if (!entry) return -1;
  const asio::ip::address_v4 ip(address.ip);
  std::error_code ec;
  if (auto* udp = std::get_if<Udp::socket>(&entry->socket)) {
    udp->connect(Udp::endpoint(ip, address.port), ec);
    return ec ? Fail(ToWsa(ec)) : 0;
  }
  auto* tcp = std::get_if<Tcp::socket>(&entry->socket);
  if (tcp == nullptr) return Fail(kWsaEInvalid);
  State& s = TheState();
  std::lock_guard run(s.run_mutex);
  switch (entry->connect) {
    case ConnectState::kConnecting: return Fail(kWsaEAlready);
    case ConnectState::kConnected: return Fail(kWsaEIsConnected);
    default: break;
  }
  if (!entry->non_blocking) {
    tcp->connect(Tcp::endpoint(ip, address.port), ec);
    entry->connect = ec ? ConnectState::kFailed : ConnectState::kConnected;
    return ec ? Fail(ToWsa(ec)) : 0;
  }
  entry->connect = ConnectState::kConnecting;
  tcp->async_connect(Tcp::endpoint(ip, address.port), [entry](const std::error_code& result) {
    entry->connect = result ? ConnectState::kFailed : ConnectState::kConnected;
    entry->connect_news = true;
  });
  s.context.restart();
  s.context.poll();
  if (entry->connect == ConnectState::kConnecting) return Fail(kWsaEWouldBlock);
  entry->connect_news = false;  // told now
  return entry->connect == ConnectState::kConnected ? 0 : Fail(kWsaEConnectionRefused);
}

int WaitSockets(SocketSet* read, SocketSet* write, SocketSet* error, int timeout_ms) {
  struct Watch {
    SocketSet* set;
    std::shared_ptr<Entry> entry;
    Socket socket;
    bool by_connect = false;  // ready when its connection ends
    bool ready = false;
  };
  std::vector<Watch> watches;
  for (SocketSet* set : {read, write, error}) {
    if (set == nullptr) continue;
    if (set->count < 0 || set->count > kSocketSetSize) return Fail(kWsaEInvalid);
    for (int i = 0; i < set->count; ++i) {
      auto entry = Find(set->sockets[i]);
      if (!entry) return -1;
      watches.push_back(Watch{set, std::move(entry), set->sockets[i]});
    }
  }
  if (watches.empty()) return Fail(kWsaEInvalid);

  State& s = TheState();
  std::lock_guard run(s.run_mutex);
  // A stream socket still connecting is ready when its connection ends: in
  // the write set when it was made, in the error set when it failed.
  const auto connect_ready = [&](const Watch& w) {
    const ConnectState state = w.entry->connect;
    if (!w.by_connect || state == ConnectState::kConnecting) return false;
    if (w.set == error) return state == ConnectState::kFailed;
    return w.set == write && state == ConnectState::kConnected;
  };
  std::vector<Entry*> waiting;
  int open_waits = 0;
  for (Watch& w : watches) {
    w.by_connect = w.entry->connect == ConnectState::kConnecting || w.entry->connect_news;
    if (w.by_connect) continue;
    const auto type = w.set == read    ? asio::socket_base::wait_read
                      : w.set == write ? asio::socket_base::wait_write
                                       : asio::socket_base::wait_error;
    std::visit(
        [&](auto& socket) {
          socket.async_wait(type, [&w, &open_waits](const std::error_code& ec) {
            w.ready = !ec;
            --open_waits;
          });
        },
        w.entry->socket);
    waiting.push_back(w.entry.get());
    ++open_waits;
  }
  const auto any_ready = [&] {
    for (Watch& w : watches)
      if (w.ready || connect_ready(w)) return true;
    return false;
  };
  // Nothing can become ready any more: every wait ended in an error (a socket
  // closed meanwhile) and no connection is being made.
  const auto hopeless = [&] {
    if (open_waits > 0) return false;
    for (const Watch& w : watches)
      if (w.by_connect && w.entry->connect == ConnectState::kConnecting) return false;
    return true;
  };
  const std::uint32_t start = GetTickCount();
  s.context.restart();
  for (;;) {
    if (timeout_ms == 0) {
      s.context.poll();
    } else if (IsManualClock()) {
      s.context.run_for(std::chrono::milliseconds(1));
    } else {
      const std::uint32_t spent = GetTickCount() - start;
      const auto left = timeout_ms < 0 ? std::chrono::milliseconds(60000)
                                       : std::chrono::milliseconds(spent < static_cast<std::uint32_t>(timeout_ms)
                                                                       ? timeout_ms - static_cast<int>(spent)
                                                                       : 0);
      s.context.run_one_for(left);
      s.context.poll();
    }
    s.context.restart();
    if (any_ready() || hopeless()) break;
    if (timeout_ms >= 0 && GetTickCount() - start >= static_cast<std::uint32_t>(timeout_ms)) break;
  }
  // Cancel the waits still open and let their handlers finish before the
  // watches they point to go.
  for (Entry* entry : waiting) {
    std::error_code ec;
    std::visit([&](auto& socket) { socket.cancel(ec); }, entry->socket);
  }
  s.context.run();
  s.context.restart();

  for (Watch& w : watches)
    if (w.by_connect && w.entry->connect != ConnectState::kConnecting) w.entry->connect_news = false;
  int ready = 0;
  for (SocketSet* set : {read, write, error}) {
    if (set == nullptr) continue;
    int kept = 0;
    for (Watch& w : watches)
      if (w.set == set && (w.ready || connect_ready(w))) set->sockets[kept++] = w.socket;
    set->count = kept;
    ready += kept;
  }
  return ready;
}

int SendSocket(Socket socket, const void* bytes, int length) {
  const auto entry = Find(socket);
  if (!entry) return -1;
  if (length < 0) return Fail(kWsaEInvalid);
  std::error_code ec;
  std::size_t sent = 0;
  std::visit([&](auto& s) { sent = s.send(asio::buffer(bytes, static_cast<std::size_t>(length)), 0, ec); },
             entry->socket);
  if (ec) return Fail(ToWsa(ec));
  return static_cast<int>(sent);
}

int ReceiveSocket(Socket socket, void* bytes, int length) {
  const auto entry = Find(socket);
  if (!entry) return -1;
  if (length < 0) return Fail(kWsaEInvalid);
  std::error_code ec;
  std::size_t received = 0;
  if (auto* udp = std::get_if<Udp::socket>(&entry->socket)) {
    // MSG_TRUNC has the datagram's whole length reported, so that one longer
    // than the buffer is seen and refused.
    received = udp->receive(asio::buffer(bytes, static_cast<std::size_t>(length)), MSG_TRUNC, ec);
    if (!ec && received > static_cast<std::size_t>(length)) return Fail(kWsaEMessageSize);
  } else {
    std::visit([&](auto& s) { received = s.receive(asio::buffer(bytes, static_cast<std::size_t>(length)), 0, ec); },
               entry->socket);
    if (ec == asio::error::eof) return 0;
  }
  if (ec) return Fail(ToWsa(ec));
  return static_cast<int>(received);
}

bool ParseIPv4(const char* text, std::uint32_t* ip) {
  if (text == nullptr) return false;
  std::error_code ec;
  const auto address = asio::ip::make_address_v4(text, ec);
  if (ec) return false;
  *ip = address.to_uint();
  return true;
}

bool ResolveIPv4(const char* name, std::uint32_t* ip) {
  State& s = TheState();
  const auto found = [ip](std::uint32_t address) {
    *ip = address;
    return true;
  };
  if (name == nullptr) {
    Fail(kWsaHostNotFound);
    return false;
  }
  {
    std::lock_guard lock(s.table_mutex);
    if (s.host_names) {  // a test's table: nothing is asked of the system
      for (const auto& [known, address] : *s.host_names)
        if (known == name) return found(address);
      std::uint32_t dotted = 0;
      if (ParseIPv4(name, &dotted)) return found(dotted);
      Fail(kWsaHostNotFound);
      return false;
    }
  }
  Udp::resolver resolver(s.context);
  std::error_code ec;
  const auto results = resolver.resolve(Udp::v4(), name, "", asio::ip::resolver_base::flags(), ec);
  for (const auto& result : results) {
    const auto address = result.endpoint().address();
    if (address.is_v4()) return found(address.to_v4().to_uint());
  }
  Fail(kWsaHostNotFound);
  return false;
}

int GetLastSocketError() { return t_last_error; }
void SetLastSocketError(int error) { t_last_error = error; }

void UseHostNames(std::vector<std::pair<std::string, std::uint32_t>> names) {
  State& s = TheState();
  std::lock_guard lock(s.table_mutex);
  s.host_names = std::move(names);
}

void UseSystemNameResolution() {
  State& s = TheState();
  std::lock_guard lock(s.table_mutex);
  s.host_names.reset();
}

int OpenSocketCount() {
  State& s = TheState();
  std::lock_guard lock(s.table_mutex);
  return static_cast<int>(s.table.size());
}

int SocketsCreated(SocketKind kind) {
  State& s = TheState();
  std::lock_guard lock(s.table_mutex);
  return s.created[static_cast<int>(kind)];
}

}  // namespace os
