#pragma once
// Sockets as the Windows socket API gave them to the system: small handles,
// non-blocking operations that fail with "would block", a readiness wait
// over sets of sockets, and the last error in the Windows numbering. Every
// time-out is measured on the os clock (os/tick.h), so that it follows the
// manual clock in tests.
#include <cstdint>

namespace os {

using Socket = int;
constexpr Socket kInvalidSocket = -1;

// Last-error numbers, as the callers test them.
constexpr int kWsaEInterrupted = 10004;
constexpr int kWsaEAccess = 10013;
constexpr int kWsaEInvalid = 10022;
constexpr int kWsaEWouldBlock = 10035;
constexpr int kWsaEAlready = 10037;
constexpr int kWsaENotSocket = 10038;
constexpr int kWsaEMessageSize = 10040;
constexpr int kWsaEAddressInUse = 10048;
constexpr int kWsaEAddressNotAvailable = 10049;
constexpr int kWsaENetworkUnreachable = 10051;
constexpr int kWsaEConnectionReset = 10054;
constexpr int kWsaENoBuffers = 10055;
constexpr int kWsaEIsConnected = 10056;
constexpr int kWsaENotConnected = 10057;
constexpr int kWsaETimedOut = 10060;
constexpr int kWsaEConnectionRefused = 10061;
constexpr int kWsaEHostUnreachable = 10065;
constexpr int kWsaNotInitialised = 10093;
constexpr int kWsaHostNotFound = 11001;

// Starts the socket library (counted: each start wants its stop). Sockets
// can be used only while it is started. 0.
int SocketStartup(std::uint16_t version);
int SocketCleanup();

enum class SocketKind { kStream, kDatagram, kLocalStream };

// A new IPv4 stream or datagram socket, or a local stream socket; blocking
// until SetSocketNonBlocking. kInvalidSocket on failure.
Socket OpenSocket(SocketKind kind);
int CloseSocket(Socket socket);  // 0 or -1
int SetSocketNonBlocking(Socket socket, bool non_blocking);

struct SocketAddress {
  std::uint32_t ip;  // host order: 127.0.0.1 is 0x7F000001
  std::uint16_t port;
};

// A datagram socket connects at once. A non-blocking stream socket fails
// with kWsaEWouldBlock while the connection is made; it is then reported
// writable once connected, or in the error set when it failed; connecting
// it again meanwhile fails with kWsaEAlready, and once connected with
// kWsaEIsConnected. 0 or -1.
int ConnectSocket(Socket socket, const SocketAddress& address);

struct SocketSet {
  int count = 0;
  Socket sockets[64];
};
constexpr int kSocketSetSize = 64;

// Waits until a socket of read is readable, of write writable or of error
// failed, at most timeout_ms on the os clock (-1: no limit, 0: just look).
// Each set is cut down to its ready sockets; a null set is not waited on.
// The number of ready sockets, 0 after the time-out, -1 on an error.
int WaitSockets(SocketSet* read, SocketSet* write, SocketSet* error, int timeout_ms);

// One send or receive: the byte count, or -1. A non-blocking socket that
// cannot go on fails with kWsaEWouldBlock. A datagram longer than the buffer
// fails with kWsaEMessageSize and is dropped: it is never cut silently. A
// stream socket whose peer closed receives 0.
int SendSocket(Socket socket, const void* bytes, int length);
int ReceiveSocket(Socket socket, void* bytes, int length);

// A dotted-quad text ("127.0.0.1"); false for anything else.
bool ParseIPv4(const char* text, std::uint32_t* ip);

// The first IPv4 address of a host name or dotted text; false (last error
// kWsaHostNotFound) when there is none.
bool ResolveIPv4(const char* name, std::uint32_t* ip);

// The calling thread's last socket error.
int GetLastSocketError();
void SetLastSocketError(int error);

}  // namespace os
