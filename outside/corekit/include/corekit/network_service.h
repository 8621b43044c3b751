#pragma once
// A network service of the registry's network layer: the peers of one pipe,
// the addresses it dials, its configuration record, and the links of the
// connection attached to it. Peers are addressed by ComponentUserID. Every
// operation runs on the selector's thread.
#include <cstdint>

#include "corekit/component_user_id.h"

class INetConnection;
class INetNotifier;
class IPipeRouter;
class IRouterSecurity;

// Accounts. The dialling end of a link proves the account its hello names
// with the account's secret (the named setting below, at least 16
// characters; without one its hello proves nothing). A service given the
// accounts' secrets (SetAccountSecrets) takes an accepted link's hello only
// for a numeric id: proved, the link speaks for that id; not proved, it
// speaks as the id's unproved form, which no account has, so that it can be
// refused like any stranger and never act as the account. Answers to the
// unproved form go back over its link under the id the hello named.
inline constexpr const char* kAccountSecretSetting = "Account.Secret";
inline constexpr std::uint16_t kUnprovedZone = 0xFFFF;
inline ComponentUserID UnprovedForm(const ComponentUserID& id) {
  return ComponentUserID(id.kind, kUnprovedZone, id.value);
}
inline bool IsUnproved(const ComponentUserID& id) { return id.zone == kUnprovedZone; }

class IAccountSecrets {
 public:
  // The secret of the account with this number, or null; valid until the
  // object changes.
  virtual const char* FindSecret(std::int64_t account) = 0;

 protected:
  ~IAccountSecrets() = default;
};

// The configuration record of a service. Times are milliseconds of the
// registry clock; the defaults are those of a fresh service. Changes take
// effect at the next upkeep.
struct PipeConfig {
  // A link on which nothing arrived for this long is closed. 30000.
  std::uint32_t pipe_conn_timeout;
  // The period of the link upkeep (acknowledgements, pings, re-sends). 100.
  std::uint32_t pipe_conn_update;
  // A message not acknowledged after this long is sent again. 3000.
  std::uint32_t pipe_conn_resend;
  // A link on which nothing was sent for this long sends a ping, which the
  // far end answers. 10000.
  std::uint32_t pipe_conn_ping;
  // A receiver acknowledges after this many messages (and on the next
  // upkeep at the latest). 0xFFFFFFFF (-1): no acknowledgements, and senders
  // keep nothing for re-sending. 16.
  std::uint32_t pipe_conn_ack;
  // A message sent this many times more without acknowledgement makes its
  // peer lost (its waiting messages are dropped). 5.
  std::int32_t pipe_conn_max_resend;
  // At most this many messages are sent again per upkeep. 256.
  std::int32_t pipe_conn_resend_num;
  // At most this many messages wait for acknowledgement per peer; a Send
  // beyond it fails. 131072.
  std::uint32_t pipe_conn_max_queue;
  // An address that is not linked is dialled again after this long. 2000.
  std::uint32_t pipe_route_reconnect;
  // The period of the route upkeep (dialling, watches). 500.
  std::uint32_t pipe_route_update;
  // A watched peer (WatchPeer) without a route for this long is reported. 30000.
  std::uint32_t pipe_route_timeout;
  // A watched user (WatchUser) without a route for this long is reported,
  // and the messages waiting for a peer without a route are dropped. 60000.
  std::uint32_t pipe_route_unregister_timeout;

  // The budgets of the connection's links, which hold against peers that
  // never prove anything, never read, or send slowly.
  // At most this many links at once. 1024.
  std::uint32_t pipe_max_links;
  // The share (percent) of pipe_max_links that accepted links may hold
  // while they have not proved themselves (their hello taken, with the
  // account's proof where the service asks for one). A link accepted past
  // the share, or past the limit, takes the slot of the oldest link that has
  // not proved itself; with none, it is closed at once. So a proved link
  // never waits for slots that unproved links hold. 25.
  std::uint32_t pipe_unproved_share;
  // An accepted link that has not proved itself this long after it came up
  // is closed. 10000.
  std::uint32_t pipe_prove_timeout;
  // The longest frame (the bytes after its length) a link may send until it
  // has proved itself (its hello taken, with the account's proof where the
  // service asks for one); nothing more is read from it until then. 4096.
  std::uint32_t pipe_unproved_frame;
  // A frame must be whole this long after its first bytes arrived, and a
  // link's hello this long after the link came up; else the link is closed.
  // 10000.
  std::uint32_t pipe_frame_timeout;
  // The bytes that may wait to be written on one link (a frame alone always
  // goes). What is sent beyond it waits, and the sender with it (a task
  // sleeps from pass to pass, a thread other than the one the connection's
  // sockets run on waits); a link that has not proved itself is closed
  // instead. 4 MiB.
  std::uint32_t pipe_link_send_queue;
  // A link with frames waiting whose writes make no progress for this long
  // is closed (its peer does not read). 10000.
  std::uint32_t pipe_link_send_timeout;
  // The bytes the connection holds for all its links together: receive
  // buffers, frames waiting for delivery and send queues. Reading pauses
  // while deliveries fill it; a link whose buffers would pass it is closed.
  // 128 MiB.
  std::uint32_t pipe_buffer_total;
  // After a failed accept, accepting waits this long, doubling with every
  // further failure up to pipe_accept_retry_max; one success ends the wait.
  // 10 and 1000.
  std::uint32_t pipe_accept_retry_min;
  std::uint32_t pipe_accept_retry_max;
  // A link whose frames fail their digest, their protection or their
  // envelope, or name a receiver that is not here, this many times in a row
  // is closed. 8.
  std::uint32_t pipe_conn_max_bad_frames;
};

class INetworkService {
 public:
  // The record, owned by the service; changes take effect on the next upkeep.
  virtual PipeConfig* GetConfig() = 0;
  // What the service's connection reports to (CreateNetConnection).
  virtual INetNotifier* GetNotifier() = 0;
  // The connection whose links the service uses (one; a later one replaces
  // it, null lets it go). own_thread: a back thread pumps it; the stand-in
  // needs not know, since the connection wakes the selector itself.
  virtual void AttachConnection(INetConnection* connection, bool own_thread) = 0;
  // The id the service's links announce and its messages are sent from.
  virtual void SetSelfId(const ComponentUserID& id) = 0;
  // Addresses to dial and keep linked: gateways (client and outer server
  // services) and peers (inner server services). ip is a numeric address or
  // a host name. Adding a known address or removing an unknown one does nothing.
  virtual void AddGateway(const char* ip, std::uint32_t port) = 0;
  virtual void RemoveGateway(const char* ip, std::uint32_t port) = 0;
  virtual void AddPeerAddress(const char* ip, std::uint32_t port) = 0;
  // The two sides of a gateway: a message one side cannot deliver goes out
  // through the other when that one links its receiver.
  virtual void Link(INetworkService* other) = 0;
  // The upkeep, when it is due.
  virtual void Update() = 0;
  // Whether a link to the peer is up now.
  virtual bool QueryService(const ComponentUserID& peer) = 0;
  // Dials every address that is not linked now, without waiting for the
  // reconnect period.
  virtual void ServiceHookA() = 0;
  // Closes every link; dialled addresses are dialled again as configured.
  virtual void ServiceHookB() = 0;
  // Starts accepting links through the attached connection (no connect
  // parameter: 127.0.0.1); port 0 picks a free port. False without a
  // connection or when the port cannot be bound.
  virtual bool Listen(std::uint32_t port) = 0;
  // The port the attached connection listens on, 0 while it does not.
  virtual std::uint32_t GetListenPort() = 0;
  // The protection of routed packets, kept by the caller (null: none). With
  // switch A on, every packet sent is protected (Protect, then the keyed
  // digest after it); a received protected packet is accepted only when its
  // digest holds and Unprotect takes it. With switch B on, a received packet
  // that is not protected is accepted only when IsRouteAllowed.
  virtual void SetRouterSecurity(IRouterSecurity* security) = 0;
  // The host's account record, kept for the network layer (not read by the
  // stand-in's links).
  virtual void SetAccountRecord(const void* record) = 0;
  // The secrets the hellos of accepted links must prove, kept by the caller
  // (null: none is asked for).
  virtual void SetAccountSecrets(IAccountSecrets* secrets) = 0;
  // The service's router (corekit/pipe_router.h), which lives as long as it.
  virtual IPipeRouter* GetRouter() = 0;
  virtual void Release() = 0;

 protected:
  ~INetworkService() = default;
};
