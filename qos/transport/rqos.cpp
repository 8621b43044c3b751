#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "os/random.h"
#include "os/tick.h"
#include "qos/transport/qos_ss.h"
#include "qos/transport/rqos_internal.h"
#include "qos/transport/sock.h"

namespace {

void SetError(char* err, std::size_t size, const char* text) {
  if (err != nullptr && size > 0) std::snprintf(err, size, "%s", text);
}

void CopyText(char* out, std::size_t size, const char* text) { std::snprintf(out, size, "%s", text); }

os::Socket OpenUdp(const char* addr, unsigned port) {
  char url[256];
  if (std::snprintf(url, sizeof url, "udp://%s:%u", addr, port) >= static_cast<int>(sizeof url))
    return os::kInvalidSocket;
  return sock_open_url(url, 0);
}

}  // namespace

void qos_gettimeofday(rqos_time* now) {
  const std::uint64_t time = os::GetSystemTimeAsFileTime();
  now->sec = static_cast<std::int64_t>((time - 116444736000000000ull) / 10000000ull);
  now->usec = static_cast<std::int64_t>((time / 10) % 1000000);
}

std::int64_t rqos_elapsed_ms(const rqos_time& earlier, const rqos_time& later) {
  std::int64_t seconds = later.sec - earlier.sec;
  std::int64_t micros = later.usec - earlier.usec;
  if (micros < 0) {
    --seconds;
    micros += 1000000;
  }
  return seconds * 1000 + micros / 1000;
}

int rqos_create_protohandle(rqos_protohandle* h) {
  h->meta.cs_pkg = zpl_find_meta_by_name(&g_zpl_qos_cs, "QOSCSPkg");
  h->meta.cs_head = zpl_find_meta_by_name(&g_zpl_qos_cs, "QOSCSPkgHead");
  h->meta.cs_body = zpl_find_meta_by_name(&g_zpl_qos_cs, "QOSCSPkgBody");
  h->meta.ss_pkg = zpl_find_meta_by_name(&g_zpl_qos_ss, "QOSSSPkg");
  h->meta.ss_head = zpl_find_meta_by_name(&g_zpl_qos_ss, "QOSSSPkgHead");
  h->meta.ss_body = zpl_find_meta_by_name(&g_zpl_qos_ss, "QOSSSPkgBody");
  const rqos_meta& m = h->meta;
  return m.cs_pkg && m.cs_head && m.cs_body && m.ss_pkg && m.ss_head && m.ss_body ? 0 : -1;
}

int rqos_unpack_msg(const rqos_meta* meta, QOSCSPkg* pkg, const void* datagram, std::size_t length) {
  std::size_t host = sizeof pkg->Head;
  std::size_t in = length;
  if (const int err = zpl_unpack(meta->cs_head, &pkg->Head, &host, datagram, &in, 0)) return err;
  host = sizeof *pkg;
  in = length;
  return zpl_unpack(meta->cs_pkg, pkg, &host, datagram, &in, pkg->Head.ProtoVer);
}

int rqos_send_msg(rqos_protohandle* h, int cmd, os::Socket sock, QOSCSPkg* pkg) {
  pkg->Head.Magic = QOS_CS_MAGIC;
  pkg->Head.Cmd = static_cast<std::uint16_t>(cmd);
  pkg->Head.ProtoVer = kRqosProtoVer;
  pkg->Head.Seq = ++h->seq;
  unsigned char buffer[kRqosMsgSize];
  std::size_t size = sizeof buffer;
  if (zpl_pack(h->meta.cs_pkg, buffer, &size, pkg, sizeof *pkg, 0) != 0) return -1;
  return sock_send(sock, buffer, static_cast<int>(size), 0);
}

int rqos_build_server_table(rqos_protohandle* h, const QOSGetRes* res, const char* directory_addr) {
  const int n = static_cast<int>(res->ConndIPPortNum);
  h->server_num = 0;
  h->links = static_cast<rqos_server_link*>(std::calloc(n > 0 ? n : 1, sizeof(rqos_server_link)));
  h->servers = static_cast<rqos_server*>(std::calloc(n > 0 ? n : 1, sizeof(rqos_server)));
  if (h->links == nullptr || h->servers == nullptr) return -1;
  h->max_sock = 0;
  for (int i = 0; i < n; ++i) {
    const QOSConndIPPortList& entry = res->ConndIPPortList[i];
    rqos_server& server = h->servers[i];
    CopyText(server.addr, sizeof server.addr, entry.ConndIP);
    server.group_id = res->GroupID;
    server.flags = QOS_RESFLAG_CONNDIP_LIST;
    if (std::strcmp(server.addr, directory_addr) == 0) {
      const QosCSGameSvrList& list = res->GameSvrList;
      CopyText(server.mask, sizeof server.mask, list.Mask);
      server.gamesvr_num = static_cast<std::uint32_t>(list.GameSvrNum > 0 ? list.GameSvrNum : 0);
      for (std::uint32_t g = 0; g < server.gamesvr_num; ++g)
        CopyText(server.gamesvr_list[g], sizeof server.gamesvr_list[g], list.GameSvrIPList[g]);
      server.flags |= QOS_RESFLAG_GAMESVR_LIST;
    }
    rqos_server_link& link = h->links[i];
    link.sock = OpenUdp(entry.ConndIP, entry.ConndPort);
    link.server = i;
    // Counted as it goes, so that closing frees exactly the sockets opened.
    h->server_num = i + 1;
    if (link.sock == os::kInvalidSocket) return -1;
    if (link.sock > h->max_sock) h->max_sock = link.sock;
  }
  return 0;
}

int rqos_get_qosconnd_iplist(rqos_protohandle* h, const char* addr, int port) {
  const os::Socket sock = OpenUdp(addr, static_cast<unsigned>(port));
  if (sock == os::kInvalidSocket) return -1;
  // The request, the datagram and the reply in one block: each is as large
  // as a message.
  struct Exchange {
    QOSCSPkg request;
    QOSCSPkg reply;
    unsigned char datagram[kRqosMsgSize];
  };
  auto* x = static_cast<Exchange*>(std::calloc(1, sizeof(Exchange)));
  if (x == nullptr) {
    sock_close(sock);
    return -1;
  }
  QOSGetReq& req = x->request.Body.QOSGetReq;
  req.BusinessID = kRqosDirectoryBusinessId;
  req.QosResFlag = QOS_RESFLAG_GAMESVR_LIST | QOS_RESFLAG_CONNDIP_LIST;
  req.SpdFlag = 0;
  int result = -1;
  for (int attempt = 0; attempt < kRqosDirectoryAttempts; ++attempt) {
    if (rqos_send_msg(h, QOS_GET_REQ, sock, &x->request) <= 0) continue;
    os::SocketSet readable;
    readable.count = 1;
    readable.sockets[0] = sock;
    if (os::WaitSockets(&readable, nullptr, nullptr, kRqosDirectoryWaitMs) <= 0) continue;
    const int n = sock_recv(sock, x->datagram, sizeof x->datagram, 0);
    if (n <= 0) continue;
    std::memset(&x->reply, 0, sizeof x->reply);
    if (rqos_unpack_msg(&h->meta, &x->reply, x->datagram, static_cast<std::size_t>(n)) != 0) break;
    if (x->reply.Head.Seq != x->request.Head.Seq || x->reply.Head.Cmd != QOS_GET_RES) continue;
    result = rqos_build_server_table(h, &x->reply.Body.QOSGetRes, addr);
    break;
  }
  std::free(x);
  sock_close(sock);
  return result;
}

int rqos_send_get_req(rqos_protohandle* h, rqos_server_link* link) {
  QOSCSPkg* pkg = static_cast<QOSCSPkg*>(std::calloc(1, sizeof(QOSCSPkg)));
  int sent = -1;
  if (pkg != nullptr) {
    pkg->Body.QOSGetReq.BusinessID = h->business_id;
    pkg->Body.QOSGetReq.QosResFlag = static_cast<std::uint16_t>(h->res_flags);
    pkg->Body.QOSGetReq.SpdFlag = 0;
    sent = rqos_send_msg(h, QOS_GET_REQ, link->sock, pkg);
    if (sent > 0) link->seq = pkg->Head.Seq;
    std::free(pkg);
  }
  if (sent > 0) {
    link->state = RQOS_LINK_ASKED;
    link->req_time = h->now;
    return 0;
  }
  // A server that cannot be asked is given up but stays eligible.
  if (++link->send_fails >= kRqosMaxSendFailures) link->state = RQOS_LINK_DONE;
  return -1;
}

void rqos_on_get_res(rqos_protohandle* h, rqos_server_link* link, const QOSCSPkg* pkg) {
  if (link->state != RQOS_LINK_ASKED || pkg->Head.Seq != link->seq) return;
  const QOSGetRes& res = pkg->Body.QOSGetRes;
  rqos_server& server = h->servers[link->server];
  link->state = RQOS_LINK_DONE;
  server.group_id = res.GroupID;
  if (res.QosResFlag & QOS_RESFLAG_SCORE) {
    server.flags |= QOS_RESFLAG_SCORE;
    server.score = res.Score;
  }
  if (res.QosResFlag & QOS_RESFLAG_GAMESVR_LIST) {
    server.flags |= QOS_RESFLAG_GAMESVR_LIST;
    CopyText(server.mask, sizeof server.mask, res.GameSvrList.Mask);
    server.gamesvr_num = static_cast<std::uint32_t>(res.GameSvrList.GameSvrNum > 0 ? res.GameSvrList.GameSvrNum : 0);
    for (std::uint32_t g = 0; g < server.gamesvr_num; ++g)
      CopyText(server.gamesvr_list[g], sizeof server.gamesvr_list[g], res.GameSvrList.GameSvrIPList[g]);
  }
  if (res.QosResFlag & QOS_RESFLAG_QOSLIST) {
    server.flags |= QOS_RESFLAG_QOSLIST;
    server.qos_num = res.QosNum;
    std::memcpy(server.qos_list, res.QosList, sizeof(QOSCSQos) * res.QosNum);
  }
}

void rqos_recv_msg(rqos_protohandle* h, rqos_server_link* link) {
  struct Received {
    unsigned char datagram[kRqosMsgSize];
    QOSCSPkg pkg;
  };
  auto* r = static_cast<Received*>(std::calloc(1, sizeof(Received)));
  if (r == nullptr) return;
  const int n = sock_recv(link->sock, r->datagram, sizeof r->datagram, 0);
  if (n > 0 && rqos_unpack_msg(&h->meta, &r->pkg, r->datagram, static_cast<std::size_t>(n)) == 0 &&
      r->pkg.Head.Cmd == QOS_GET_RES)
    rqos_on_get_res(h, link, &r->pkg);
  std::free(r);
}

void rqos_check_pending(rqos_protohandle* h) {
  for (int i = 0; i < h->server_num; ++i) {
    rqos_server_link& link = h->links[i];
    if (link.state == RQOS_LINK_TO_ASK) {
      rqos_send_get_req(h, &link);
    } else if (link.state == RQOS_LINK_ASKED && rqos_elapsed_ms(link.req_time, h->now) > kRqosAnswerTimeoutMs) {
      link.state = RQOS_LINK_DONE;
      h->servers[link.server].flags |= kRqosTimedOut;
    }
  }
}

void rqos_poll_servers(rqos_protohandle* h) {
  const auto pending = [h] {
    for (int i = 0; i < h->server_num; ++i)
      if (h->links[i].state != RQOS_LINK_DONE) return true;
    return false;
  };
  while (pending()) {
    rqos_check_pending(h);
    qos_gettimeofday(&h->now);
    h->sockset.count = 0;
    for (int i = 0; i < h->server_num && h->sockset.count < os::kSocketSetSize; ++i) {
      const os::Socket sock = h->links[i].sock;
      bool present = false;
      for (int k = 0; k < h->sockset.count; ++k) present = present || h->sockset.sockets[k] == sock;
      if (!present) h->sockset.sockets[h->sockset.count++] = sock;
    }
    os::SocketSet readable = h->sockset;
    if (os::WaitSockets(&readable, nullptr, nullptr, kRqosPollWaitMs) <= 0) continue;
    for (int i = 0; i < h->server_num; ++i)
      for (int k = 0; k < readable.count; ++k)
        if (readable.sockets[k] == h->links[i].sock) rqos_recv_msg(h, &h->links[i]);
  }
}

void rqos_refresh_servers(rqos_protohandle* h, const char* directory_addr) {
  h->res_flags = QOS_RESFLAG_GAMESVR_LIST;
  for (int i = 0; i < h->server_num; ++i)
    h->links[i].state =
        std::strcmp(h->servers[h->links[i].server].addr, directory_addr) == 0 ? RQOS_LINK_DONE : RQOS_LINK_TO_ASK;
  qos_gettimeofday(&h->now);
  rqos_poll_servers(h);
}

namespace {

// A text that is no dotted address reads as all ones, as the system's
// address conversion gives it: under the default mask it still matches.
std::uint32_t DottedOrNone(const char* text) {
  std::uint32_t ip = 0;
  return os::ParseIPv4(text, &ip) ? ip : 0xFFFFFFFFu;
}

}  // namespace

bool rqos_ip_match(const char* client_addr, const char* server_addr, const char* mask, std::uint32_t gamesvr_num,
                   const char (*gamesvr_list)[32]) {
  const std::uint32_t bits = DottedOrNone(mask);
  if ((DottedOrNone(client_addr) & bits) == (DottedOrNone(server_addr) & bits)) return true;
  for (std::uint32_t g = 0; g < gamesvr_num && g < QOS_CS_MAX_GAMESVR; ++g)
    if (std::strcmp(client_addr, gamesvr_list[g]) == 0) return true;
  return false;
}

rqos_server_link* rqos_pick_server_by_ip(rqos_protohandle* h, const char* client_addr) {
  if (h->server_num <= 0) return nullptr;  // nothing to start from, nor to divide by
  const int start = os::Rand15() % h->server_num;
  for (int k = 0; k < h->server_num; ++k) {
    const int i = (start + k) % h->server_num;
    const rqos_server& server = h->servers[h->links[i].server];
    if ((server.flags & QOS_RESFLAG_GAMESVR_LIST) &&
        rqos_ip_match(client_addr, server.addr, server.mask, server.gamesvr_num, server.gamesvr_list))
      return &h->links[i];
  }
  return nullptr;
}

rqos_server_link* rqos_pick_server_random(rqos_protohandle* h) {
  int eligible[kRqosMaxServers];
  int n = 0;
  for (int i = 0; i < h->server_num && n < kRqosMaxServers; ++i) {
    const rqos_server& server = h->servers[h->links[i].server];
    const bool scored = (server.flags & QOS_RESFLAG_SCORE) != 0;
    if ((!scored && !(server.flags & kRqosTimedOut)) || (scored && server.score >= kRqosMinScore)) eligible[n++] = i;
  }
  if (n == 0) return nullptr;
  return &h->links[eligible[os::Rand15() % n]];
}

int rqos_send_pkg(rqos_protohandle* h, rqos_server_link* link, const QOSRep* body) {
  auto* pkg = static_cast<QOSCSPkg*>(std::calloc(1, sizeof(QOSCSPkg)));
  if (pkg == nullptr) return -1;
  pkg->Body.QOSRep = *body;
  const int result = rqos_send_msg(h, QOS_REP, link->sock, pkg);
  std::free(pkg);
  return result;
}

int rqos_open(rqos_protohandle** handle, int business_id, const char* addr, int port, char* err, std::size_t err_size) {
  auto* h = static_cast<rqos_protohandle*>(std::calloc(1, sizeof(rqos_protohandle)));
  if (h == nullptr) {
    SetError(err, err_size, "calloc err");
    return -1;
  }
  rqos_time now;
  qos_gettimeofday(&now);
  os::SeedRand15(static_cast<unsigned>(now.sec));
  // The answers are told apart by their Seq, so it must not be guessable.
  if (!os::GenRandom(&h->seq, sizeof h->seq)) h->seq = static_cast<std::uint32_t>(os::Rand15());
  h->business_id = business_id;
  os::SocketStartup(0x0002);
  if (rqos_create_protohandle(h) != 0) {
    SetError(err, err_size, "rqos_create_protohandle err");
    rqos_close(&h);
    return -1;
  }
  if (rqos_get_qosconnd_iplist(h, addr, port) != 0) {
    SetError(err, err_size, "rqos_get_qosconnd_iplist fail");
    rqos_close(&h);
    return -1;
  }
  rqos_refresh_servers(h, addr);
  *handle = h;
  return 0;
}

int rqos_close(rqos_protohandle** handle) {
  rqos_protohandle* h = handle != nullptr ? *handle : nullptr;
  if (h == nullptr) return 0;
  h->meta = rqos_meta{};
  for (int i = 0; i < h->server_num; ++i)
    if (h->links[i].sock != os::kInvalidSocket) sock_close(h->links[i].sock);
  os::SocketCleanup();
  std::free(h->links);
  std::free(h->servers);
  std::free(h);
  *handle = nullptr;
  return 0;
}

int rqos_send_report(rqos_protohandle* h, const char* client_addr, QOSRep* body) {
  if (h == nullptr || body == nullptr) return -1;
  body->CltID[sizeof body->CltID - 1] = '\0';
  body->ServerID[sizeof body->ServerID - 1] = '\0';
  rqos_server_link* link = client_addr != nullptr ? rqos_pick_server_by_ip(h, client_addr) : rqos_pick_server_random(h);
  if (link == nullptr) return -1;
  return rqos_send_pkg(h, link, body);
}
