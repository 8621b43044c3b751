#pragma once
// The socket layer of the QoS transport, over the socket face of outside/os.
// Sockets are os::Socket handles; every operation returns -1 on failure.
#include "os/socket.h"

// A socket of a URL kind (1 and 7 stream, 2 datagram, 3 local stream).
os::Socket sock_create(int kind);

// Parses url, makes its socket non-blocking and, for the tcp and udp kinds,
// connects it to the URL's address within timeout_ms (-1: no limit). The
// socket, or -1 with nothing left open; every other kind fails.
os::Socket sock_open_url(const char* url, int timeout_ms);

// "host[:port]": a host of "1234567890." only is a dotted address, any other
// is resolved by name (its first address). The port is a decimal below
// 65536, 0 without a colon. 0 or -1.
int sock_parse_addr(const char* text, os::SocketAddress* address);

int sock_set_nonblock(os::Socket socket, bool non_blocking);

// Connects, waiting up to timeout_ms while the connection is made; already
// connected counts as success. 0 or -1.
int sock_connect(os::Socket socket, const os::SocketAddress& address, int timeout_ms);
int sock_wait_connect(os::Socket socket, int timeout_ms);

// One send or receive. A wait other than 0 first waits that long (-1: no
// limit) to be able to: -1 on an error, 0 when the time runs out. Then a
// positive count; -1 for 0 bytes or an error; 0 when it would block, after
// a pause (200 ms sending, 100 ms receiving) when the wait was not 0.
int sock_send(os::Socket socket, const void* bytes, int length, int wait_ms);
int sock_recv(os::Socket socket, void* bytes, int length, int wait_ms);

int sock_close(os::Socket socket);
