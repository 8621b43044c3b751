#pragma once
// Test control of the socket face: name resolution from a table instead of
// the system's (so that nothing is asked of a name server), and counts of
// the sockets made. The module never includes this.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "os/socket.h"

namespace os {

// From now on ResolveIPv4 answers from names (and dotted texts) only.
void UseHostNames(std::vector<std::pair<std::string, std::uint32_t>> names);
void UseSystemNameResolution();

int OpenSocketCount();
// Sockets of that kind made since the process started.
int SocketsCreated(SocketKind kind);

}  // namespace os
