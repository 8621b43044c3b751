#pragma once
// The transport's handle and its internal operations, for the transport
// itself and its tests.
#include <cstdint>

#include "os/socket.h"
#include "qos/transport/qos_cs.h"
#include "qos/transport/rqos.h"
#include "qos/transport/zpl.h"

constexpr int kRqosMsgSize = static_cast<int>(kQosCsPkgSize);
constexpr int kRqosMaxServers = QOS_CS_MAX_CONNDIP;
constexpr std::uint32_t kRqosTimedOut = 0x80000000u;  // a server that did not answer in time
constexpr int kRqosDirectoryAttempts = 3;
constexpr int kRqosDirectoryWaitMs = 2000;
constexpr int kRqosAnswerTimeoutMs = 3000;
constexpr int kRqosPollWaitMs = 10;
constexpr int kRqosMaxSendFailures = 4;
constexpr int kRqosProtoVer = 10;
constexpr int kRqosDirectoryBusinessId = 100;
constexpr int kRqosMinScore = 21;

enum rqos_link_state { RQOS_LINK_TO_ASK = 2, RQOS_LINK_ASKED = 3, RQOS_LINK_DONE = 4 };

struct rqos_time {
  std::int64_t sec;
  std::int64_t usec;
};

struct rqos_meta {
  const zpl_meta* cs_pkg;
  const zpl_meta* cs_head;
  const zpl_meta* cs_body;
  const zpl_meta* ss_pkg;
  const zpl_meta* ss_head;
  const zpl_meta* ss_body;
};

struct rqos_server {
  char addr[128];
  std::uint32_t flags;
  std::uint16_t score;
  std::uint16_t qos_num;
  std::uint16_t group_id;
  QOSCSQos qos_list[QOS_CS_MAX_QOSLIST];
  char mask[32];
  std::uint32_t gamesvr_num;
  char gamesvr_list[QOS_CS_MAX_GAMESVR][32];
};

struct rqos_server_link {
  os::Socket sock;
  int server;
  int state;
  rqos_time req_time;
  int send_fails;
  std::uint32_t seq;  // of the request; an answer with another one is ignored
};

struct rqos_protohandle {
  rqos_meta meta;
  std::uint32_t res_flags;
  std::int32_t business_id;
  std::int32_t server_num;
  rqos_server_link* links;
  rqos_server* servers;
  rqos_time now;
  os::SocketSet sockset;
  os::Socket max_sock;
  std::uint32_t seq;
};

int rqos_create_protohandle(rqos_protohandle* h);
int rqos_get_qosconnd_iplist(rqos_protohandle* h, const char* addr, int port);
int rqos_build_server_table(rqos_protohandle* h, const QOSGetRes* res, const char* directory_addr);
void rqos_refresh_servers(rqos_protohandle* h, const char* directory_addr);
void rqos_poll_servers(rqos_protohandle* h);
void rqos_check_pending(rqos_protohandle* h);
int rqos_send_get_req(rqos_protohandle* h, rqos_server_link* link);
void rqos_recv_msg(rqos_protohandle* h, rqos_server_link* link);
void rqos_on_get_res(rqos_protohandle* h, rqos_server_link* link, const QOSCSPkg* pkg);
rqos_server_link* rqos_pick_server_by_ip(rqos_protohandle* h, const char* client_addr);
bool rqos_ip_match(const char* client_addr, const char* server_addr, const char* mask, std::uint32_t gamesvr_num,
                   const char (*gamesvr_list)[32]);
rqos_server_link* rqos_pick_server_random(rqos_protohandle* h);
int rqos_send_pkg(rqos_protohandle* h, rqos_server_link* link, const QOSRep* body);
// Fills pkg's head (Magic, Cmd, ProtoVer 10, the next Seq), packs it and
// sends it without waiting: the send's result, or -1 when it does not pack.
int rqos_send_msg(rqos_protohandle* h, int cmd, os::Socket sock, QOSCSPkg* pkg);
// The head first, then the whole package with the received ProtoVer as the
// cut-off. 0 or a packer code.
int rqos_unpack_msg(const rqos_meta* meta, QOSCSPkg* pkg, const void* datagram, std::size_t length);
void qos_gettimeofday(rqos_time* now);
// Milliseconds from earlier to later.
std::int64_t rqos_elapsed_ms(const rqos_time& earlier, const rqos_time& later);
