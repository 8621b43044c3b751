#pragma once
// A network service: the peers of one pipe over the links of its connection.
//
// Every link starts with a hello from each end, which names the id behind
// it. A message to a peer goes over the link its hello came on, else over
// the first dialled link (the gateway), else it waits (while acknowledgement
// is on and the peer had a route) or fails. Messages carry a sequence number
// per receiver and the sender's session: the receiver delivers each once,
// in order, and acknowledges; the sender keeps what is not acknowledged and
// sends it again after pipe_conn_resend or over a new link, in order. Only
// the selector's thread runs a service.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "corekit/pipe_router.h"
#include "corekit/router_security.h"
#include "net/connection.h"
#include "net/fifo.h"
#include "net/frame.h"
#include "net/notifier.h"
#include "net/repeat_log.h"
#include "net/service_base.h"

namespace corekit::net {

class NetworkService final : public ServiceBase, public INetNotifier, public IPipeRouter, public IPipeConnectRouter {
 public:
  explicit NetworkService(int kind);

  PipeConfig* GetConfig() override { return &config_; }
  INetNotifier* GetNotifier() override { return this; }
  void AttachConnection(INetConnection* connection, bool own_thread) override;
  void SetSelfId(const ComponentUserID& id) override { self_ = id; }
  void AddGateway(const char* ip, std::uint32_t port) override { AddAddress(ip, port); }
  void RemoveGateway(const char* ip, std::uint32_t port) override;
  void AddPeerAddress(const char* ip, std::uint32_t port) override { AddAddress(ip, port); }
  void Link(INetworkService* other) override;
  void Update() override;
  bool QueryService(const ComponentUserID& peer) override;
  void ServiceHookA() override;
  void ServiceHookB() override;
  bool Listen(std::uint32_t port) override;
  std::uint32_t GetListenPort() override;
  void SetRouterSecurity(IRouterSecurity* security) override;
  void SetAccountRecord(const void* record) override { account_ = record; }
  void SetAccountSecrets(IAccountSecrets* secrets) override { accounts_ = secrets; }
  IPipeRouter* GetRouter() override;
  void Release() override;

  std::int32_t SendMessage(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) override;
  void SetChannel(PipeChannel* channel, IEventSelector* selector) override;
  void DeliverNow() override;
  void DeliverOnPass() override;
  RouteState Route(const ComponentUserID& peer) override;

  void OnLinkUp(std::uint32_t link, bool dialled, const std::string& address, std::uint16_t port) override;
  void OnLinkFrame(std::uint32_t link, const std::uint8_t* frame, std::uint32_t size) override;
  void OnLinkDown(std::uint32_t link, const std::string& reason) override;
  void OnDelivering() override;
  void OnDelivered() override;

  // The router (service_router.cpp).
  void AddListener(IPipeRouterListener* listener) override;
  void RemoveListener(IPipeRouterListener* listener) override;
  bool GetServerAddress(char* text, std::uint32_t size, std::uint32_t* port) override;
  IPipeConnectRouter* GetConnectRouter() override;
  std::int32_t NotifyConnectionLost() override;
  void RefuseLinks(std::int32_t error) override;
  bool NotifyPeer(const ComponentUserID& peer, std::int32_t error, const char* text) override;
  void ReportBadMessage(const ComponentUserID& peer, const char* why) override;
  const char* GetConnectText() override;

 private:
  using Key = std::pair<std::uint32_t, std::int64_t>;
  struct ReleaseLinkSecurity {
    void operator()(IRouterLinkSecurity* keys) const { keys->Release(); }
  };
  struct Pending {
    std::uint32_t sequence;
    WireFrame frame;
    std::uint32_t last_sent;
    std::int32_t resends;
    bool sent;
  };
  struct Peer {
    ComponentUserID id{ComponentUserID::kKindNone, 0, 0};
    ComponentUserID wire{ComponentUserID::kKindNone, 0, 0};  // as frames to it name it (an unproved form's hello id)
    std::uint32_t link = 0;                                  // the link its hello came on
    // Its hello came on a link this end dialled: it is a server of its own
    // address, which no other link reaches (a gateway's link reaches those
    // behind it, never seen on a link of their own).
    bool own_link = false;
    std::uint32_t last_routed = 0;
    bool ever_routed = false;
    bool failed = false;  // its messages went unacknowledged too often
    // Receiving from it.
    bool session_known = false;
    std::uint32_t session = 0;
    bool stream_started = false;  // next_expected holds
    std::uint32_t next_expected = 0;
    std::uint32_t unacknowledged = 0;
    std::deque<std::uint32_t> retired_sessions;  // its earlier runs, oldest first
    // Sending to it.
    std::uint32_t next_sequence = 0;
    std::uint32_t flushed_on = 0;  // the link its waiting messages were last sent on
    Fifo<Pending> pending;
  };
  struct LinkState {
    bool dialled;
    std::string address;
    std::uint16_t port;
    bool hello = false;
    ComponentUserID claimed{ComponentUserID::kKindNone, 0, 0};  // the id its hello named
    ComponentUserID peer{ComponentUserID::kKindNone, 0, 0};     // the id it speaks for
    std::uint32_t last_received = 0;
    std::uint32_t last_sent = 0;
    bool closing = false;
    std::uint32_t bad_in_row = 0;         // frames dropped for what they held, since the last one taken
    std::uint32_t session_changes = 0;    // new sessions in its frames since its hello
    std::uint8_t nonce[kNonceSize] = {};  // of this end's hello on it
    // Its own protection (none without a router security), agreed on in
    // the hellos.
    std::unique_ptr<IRouterLinkSecurity, ReleaseLinkSecurity> keys;
    bool keyed = false;
    // Told refused_error at refused_at; nothing it sends is taken, and it
    // is closed once its notice has had time to go.
    bool refused = false;
    std::int32_t refused_error = 0;
    std::uint32_t refused_at = 0;
  };
  struct Address {
    std::string host;
    std::uint16_t port;
    std::uint32_t link = 0;  // dialling or linked
    std::uint32_t last_attempt = 0;
    int failures = 0;
  };

  ~NetworkService();
  static Key KeyOf(const ComponentUserID& id) { return {id.FirstWord(), id.value}; }
  bool AcksOn() const { return config_.pipe_conn_ack != 0xFFFFFFFFu; }
  bool Forwards() const { return kind_ == 1 || kind_ == 2 || kind_ == 3; }
  // The peer of id, made when new. The last one asked is kept at hand: a
  // stream of messages asks for one peer over and over, inline.
  Peer& PeerOf(const ComponentUserID& id) {
    if (last_peer_ != nullptr && last_peer_key_ == KeyOf(id)) return *last_peer_;
    return LookUpPeer(id);
  }
  Peer& LookUpPeer(const ComponentUserID& id);
  // The state of a link that is up; null for another. The last one found is
  // kept at hand likewise.
  LinkState* FindLink(std::uint32_t link) {
    if (last_link_ != nullptr && last_link_id_ == link) return last_link_;
    return LookUpLink(link);
  }
  LinkState* LookUpLink(std::uint32_t link);
  std::uint32_t DefaultLink() const;
  std::uint32_t RouteOf(const Peer& peer) const;
  bool Routed(const Peer& peer) const { return RouteOf(peer) != 0; }

  void AddAddress(const char* ip, std::uint32_t port);
  void Dial(Address& address);
  // A frame to send, clear: its length and the packet.
  WireFrame MakeFrame(FrameType type, const ComponentUserID& to, std::uint32_t sequence, const std::uint8_t* body,
                      std::uint32_t length);
  // A clear frame as it goes on a link: as it is while the security's
  // switch A is off; else protected, a hello under the router key and any
  // other frame under the link's keys. Null when the protection refused.
  WireFrame OnWire(const LinkState& state, const WireFrame& clear);
  bool Protected() const { return security_ != nullptr && security_->GetSwitchA(); }
  // Sends a clear frame on link; false when it could not (no such link, or
  // the protection refused).
  bool SendOn(std::uint32_t link, const WireFrame& frame);
  bool SendOn(std::uint32_t link, const WireFrame& frame, std::uint32_t now);
  // The next number of the process's frame counter (see service.cpp).
  std::uint32_t NextFrameNumber();
  // The registry's clock, read once per delivery pass (and, between passes,
  // once per kClockUses sends).
  std::uint32_t Now();
  void SendControl(std::uint32_t link, FrameType type, const ComponentUserID& to, const std::uint8_t* body,
                   std::uint32_t length);
  void Acknowledge(Peer& peer);
  // This end's public key of the link's exchange (zero without one).
  static const std::uint8_t* OwnKey(const LinkState& state);
  // This end's hello on link: the accepting end's at once, the dialling
  // end's in answer to the other's (theirs, whose body is their_hello),
  // with its account's proof.
  void SendHello(std::uint32_t link, LinkState& state, const PacketHeader* theirs, const std::uint8_t* their_hello);
  // The far end's hello: the id the link speaks for from now on. False
  // when the link was dropped.
  bool TakeHello(std::uint32_t link, LinkState& state, const PacketHeader& h, const std::uint8_t* body);
  enum class SessionNews { kSame, kFirst, kRestarted, kReplayed };
  // Takes the session a frame or hello of peer carries: a new one starts a
  // new stream of its messages; one of its earlier runs is a replay and
  // changes nothing.
  SessionNews TakeSession(Peer& peer, std::uint32_t session) {
    if (peer.session_known && peer.session == session) return SessionNews::kSame;  // every frame but a stream's first
    return TakeNewSession(peer, session);
  }
  SessionNews TakeNewSession(Peer& peer, std::uint32_t session);
  // The peer came back under a new session: its watches hear of it as of a
  // lost peer, which is reached again at once.
  void Restarted(const Peer& peer);
  // The id a frame on an accepted link comes from: the one its hello made
  // it speak for.
  ComponentUserID SenderOf(const LinkState& state, const PacketHeader& h) const;
  // Sends every waiting message again over link, in order.
  void Flush(Peer& peer, std::uint32_t link, bool notify);
  void Lose(Peer& peer, const char* why);

  void Drop(std::uint32_t link, LinkState& state, const std::string& why);
  // A frame dropped for what it held: one warning of its kind a second, and
  // the link closed at pipe_conn_max_bad_frames in a row (or at once, while
  // it has not said its hello).
  void Bad(std::uint32_t link, LinkState& state, const char* kind, const std::string& why);
  // One more bad frame of the link's row; false when that closed it.
  bool CountBad(std::uint32_t link, LinkState& state, const std::string& why);
  // A clear packet for somebody else, sent on over the link that reaches
  // them (under that link's keys); false when none does.
  bool Forward(const PacketHeader& header, const std::uint8_t* packet, std::uint32_t size);
  // False when the frame was dropped as bad. A frame handed on ends the
  // link's row of bad frames unless the application found it bad while it
  // heard it (ReportBadMessage).
  bool Deliver(std::uint32_t link, LinkState& state, const PacketHeader& header, const std::uint8_t* body);
  void Acknowledged(const ComponentUserID& from, const std::uint8_t* body);

  void SendNotice(std::uint32_t link, const ComponentUserID& to, std::int32_t error, const std::string& text);
  // A notice on a dialled link, told to the listeners; false when dropped.
  bool TakeNotice(std::uint32_t link, LinkState& state, const PacketHeader& h, const std::uint8_t* body);
  void TellError(std::int32_t error);
  void TellText(const std::string& text);
  void CloseRefused(std::uint32_t now);

  void LinkUpkeep(std::uint32_t now);
  void RouteUpkeep(std::uint32_t now);

  const int kind_;
  PipeConfig config_;
  ComponentUserID self_{ComponentUserID::kKindNone, 0, 0};
  std::uint32_t session_;
  NetConnection* connection_ = nullptr;
  PipeChannel* channel_ = nullptr;
  IEventSelector* selector_ = nullptr;
  IRouterSecurity* security_ = nullptr;
  const void* account_ = nullptr;
  IAccountSecrets* accounts_ = nullptr;
  bool no_secret_logged_ = false;
  NetworkService* linked_ = nullptr;
  std::vector<Address> addresses_;
  std::map<std::uint32_t, LinkState> links_;
  std::map<Key, Peer> peers_;
  Key last_peer_key_{};
  Peer* last_peer_ = nullptr;  // into peers_, forgotten when its entry goes
  std::uint32_t last_link_id_ = 0;
  LinkState* last_link_ = nullptr;  // into links_, forgotten when an entry goes
  std::uint32_t last_link_upkeep_, last_route_upkeep_;
  bool refused_protection_logged_ = false;
  bool key_mismatch_logged_ = false;
  std::vector<std::uint8_t> clear_packet_;  // a packet before its protection
  bool delivering_ = false;
  std::uint32_t pass_now_ = 0;
  static constexpr std::uint32_t kClockUses = 64;
  std::uint32_t send_now_ = 0;
  std::uint32_t clock_uses_ = 0;
  std::uint32_t next_frame_number_ = 0;
  std::uint32_t frame_numbers_left_ = 0;  // of the block next_frame_number_ is in
  RepeatLog repeats_;
  std::vector<std::uint8_t> clear_;  // the last protected packet received, unprotected
  std::vector<IPipeRouterListener*> listeners_;
  std::int32_t refuse_error_ = 0;
  std::string connect_text_;
};

}  // namespace corekit::net
