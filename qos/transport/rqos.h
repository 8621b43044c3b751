#pragma once
// The QoS report transport: it asks a directory server for the report
// servers, asks each of them for its state, then sends each report as one
// datagram to a server it chooses. All its state is in one handle; it takes
// no locks, and a handle is used by one thread at a time.
#include <cstddef>

#include "qos/transport/qos_cs.h"

struct rqos_protohandle;

// Opens the transport through the directory server at addr:port (a dotted
// address) and hands the handle out. Blocks up to three 2 s waits for the
// list, then up to about 3 s while the servers answer. 0, or -1 with a
// message in err (cut to err_size, always terminated).
int rqos_open(rqos_protohandle** handle, int business_id, const char* addr, int port, char* err, std::size_t err_size);

// Frees everything of the handle and clears it. 0.
int rqos_close(rqos_protohandle** handle);

// Sends one report to a server chosen by the client's address (null: at
// random among the eligible ones). The bytes sent, 0 when the send would
// block (the report is lost), -1 without a server or when it does not pack.
// The last bytes of the body's CltID and ServerID are set to 0.
int rqos_send_report(rqos_protohandle* handle, const char* client_addr, QOSRep* body);
