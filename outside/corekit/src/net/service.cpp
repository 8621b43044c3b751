/*
 * Carries messages between this service and its peers over links that may come and go. The
 * connection reports links and frames through the OnLink methods; a link must pass its hello
 * before other frames count, and the hello binds it to a peer. Peers outlive links: each keeps its
 * sequence numbers, sessions and unacknowledged messages, which Flush sends again on a new link.
 * OnDelivered ends a pass with Update, whose upkeep pings, re-sends, redials and forgets. Link id
 * 0 stands for no link throughout.
 */
#include "net/service.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <random>

#include "net/account_proof.h"
#include "net/channel.h"
#include "net/net_log.h"
#include "os/tick.h"
#include "registry.h"

namespace corekit::net {
namespace {

using namespace routed_packet;

// Signed distance on the wrapping tick count: now 5 and t 4294967291 gives 10.
std::int32_t Since(std::uint32_t now, std::uint32_t t) { return static_cast<std::int32_t>(now - t); }
// A stamp slightly ahead of now counts as not elapsed. With now 1000 and t 1005 the plain unsigned
// difference would be 4294967291 and exceed any usual period; the callers do mix times taken at
// different moments.
bool Elapsed(std::uint32_t now, std::uint32_t t, std::uint32_t period) {
  return Since(now, t) >= 0 && static_cast<std::uint32_t>(Since(now, t)) >= period;
}

// Sessions and sequence starts differ between runs, so that a restarted
// sender is told apart.
std::uint32_t RandomWord() {
  // The generator changes its state on every draw, and services on several threads may draw at
  // once.
  static std::mutex mutex;
  static std::mt19937 generator{std::random_device{}()};
  std::lock_guard lock(mutex);
  return static_cast<std::uint32_t>(generator());
}

// The frame number is half of the router protection's nonce: every service
// of the process numbers its frames from this one counter, so that two
// connections sending as one id (the dual client pipe) never repeat one.
// A service takes the numbers a block at a time: a locked instruction per
// frame would wait for the stores of the frame before it to drain.
constexpr std::uint32_t kFrameNumberBlock = 256;
// Returns the first number of a block that belongs to the caller alone. The atomic add is what
// keeps blocks apart; relaxed order is enough, as no other data is published with the number.
std::uint32_t TakeFrameNumbers() {
  static std::atomic<std::uint32_t> next{RandomWord()};
  return next.fetch_add(kFrameNumberBlock, std::memory_order_relaxed);
}

// How many of a peer's earlier sessions a receiver remembers.
constexpr std::size_t kRetiredSessions = 16;
// How often the sessions on one link may change without a hello.
constexpr std::uint32_t kMaxSessionChanges = 3;
constexpr std::size_t kMinSecretLength = 16;

bool Same(const ComponentUserID& a, const ComponentUserID& b) {
  return a.FirstWord() == b.FirstWord() && a.value == b.value;
}

std::string Text(const ComponentUserID& id) {
  return std::to_string(id.kind) + ":" + std::to_string(id.zone) + ":" + std::to_string(id.value);
}

}  // namespace

PipeConfig DefaultPipeConfig() {
  PipeConfig c;
  c.pipe_conn_timeout = 30000;
  c.pipe_conn_update = 100;
  c.pipe_conn_resend = 3000;
  // A third of pipe_conn_timeout, so a quiet link is pinged more than once before its silence gets
  // it dropped.
  c.pipe_conn_ping = 10000;
  c.pipe_conn_ack = 16;
  c.pipe_conn_max_resend = 5;
  c.pipe_conn_resend_num = 256;
  c.pipe_conn_max_queue = 131072;
  c.pipe_route_reconnect = 2000;
  c.pipe_route_update = 500;
  c.pipe_route_timeout = 30000;
  c.pipe_route_unregister_timeout = 60000;
  c.pipe_max_links = 1024;
  c.pipe_unproved_share = 25;
  c.pipe_prove_timeout = 10000;
  c.pipe_unproved_frame = 4096;
  c.pipe_frame_timeout = 10000;
  c.pipe_link_send_queue = 4u << 20;
  c.pipe_link_send_timeout = 10000;
  c.pipe_buffer_total = 128u << 20;
  c.pipe_accept_retry_min = 10;
  c.pipe_accept_retry_max = 1000;
  c.pipe_conn_max_bad_frames = 8;
  return c;
}

ServiceBase* AsServiceBase(INetworkService* service) { return dynamic_cast<ServiceBase*>(service); }

// Setting the lowest bit keeps the session from being 0. Both upkeep times start at now, so the
// first upkeep comes one period later; last_route_upkeep_ copies last_link_upkeep_, which must
// therefore be declared before it in the class.
NetworkService::NetworkService(int kind)
    : kind_(kind),
      config_(DefaultPipeConfig()),
      session_(RandomWord() | 1),
      last_link_upkeep_(os::GetTickCount()),
      last_route_upkeep_(last_link_upkeep_) {}

NetworkService::~NetworkService() = default;

// Ends the object, so whoever still points at it is told first: the connection's notifier and
// waker, the channel, and a linked service that points back. The service must not be touched after
// this call.
void NetworkService::Release() {
  if (connection_ != nullptr) {
    connection_->SetNotifier(nullptr);
    connection_->SetWaker(nullptr);
    connection_->Unref();
  }
  if (channel_ != nullptr) channel_->ServiceGone();
  if (linked_ != nullptr && linked_->linked_ == this) linked_->linked_ = nullptr;
  delete this;
}

// Replaces the connection and takes a reference to the new one. A null pointer, or a connection of
// another class, detaches. Peers and addresses survive the change; the links do not, since their
// ids belong to the old connection.
void NetworkService::AttachConnection(INetConnection* connection, bool) {
  auto* c = dynamic_cast<NetConnection*>(connection);
  if (c == connection_) return;
  if (connection_ != nullptr) {
    connection_->SetNotifier(nullptr);
    connection_->Unref();
  }
  // Points into links_, so it must be cleared along with the map or FindLink's shortcut would
  // dangle.
  last_link_ = nullptr;
  links_.clear();
  for (auto& [key, peer] : peers_) peer.link = 0;
  for (Address& a : addresses_) a.link = 0;
  connection_ = c;
  if (c == nullptr) return;
  c->AddRef();
  c->SetNotifier(this);
  c->SetWaker(selector_);
  // The budgets are handed over before the first dial, so that new links start under the
  // configured limits.
  c->Upkeep(os::GetTickCount(), LinkBudgets::Of(config_));
  for (Address& a : addresses_) Dial(a);
}

void NetworkService::SetRouterSecurity(IRouterSecurity* security) {
  if (security == security_) return;
  security_ = security;
  // The links' keys came of the one before: the links start over, and what
  // is sent meanwhile waits for them.
  if (links_.empty()) return;
  // Marking the links before CloseAll makes OnLinkFrame ignore frames that still arrive, and
  // DefaultLink pass them over. With the keys gone, OnWire has nothing to send ordinary frames
  // under.
  for (auto& [id, state] : links_) {
    state.keys.reset();
    state.keyed = false;
    state.closing = true;
  }
  for (auto& [key, peer] : peers_) peer.link = 0;
  if (connection_ != nullptr) connection_->CloseAll("the router security changed");
}

// Works in either order with AttachConnection: a connection already there gets the waker now, a
// later one takes it from selector_.
void NetworkService::SetChannel(PipeChannel* channel, IEventSelector* selector) {
  channel_ = channel;
  selector_ = selector;
  if (connection_ != nullptr) connection_->SetWaker(selector);
}

void NetworkService::DeliverNow() {
  if (connection_ == nullptr) return;
  char more = 0;
  connection_->Deliver(&more);
}

// A connection that is a source of this selector is served by the selector's own pass, so it is
// left out here.
void NetworkService::DeliverOnPass() {
  if (connection_ != nullptr && !connection_->IsSourceOf(selector_)) DeliverNow();
}

// The port is checked before it is narrowed to 16 bits, where 65536 would turn into 0. An address
// already listed is ignored, as a second entry would dial a second link to the same place. Without
// a connection the address waits for AttachConnection to dial it.
void NetworkService::AddAddress(const char* ip, std::uint32_t port) {
  if (ip == nullptr || port == 0 || port > 0xFFFF) {
    LogNet(LogLevel::warning,
           std::string("address ") + (ip != nullptr ? ip : "(null)") + ":" + std::to_string(port) + " refused");
    return;
  }
  for (const Address& a : addresses_)
    if (a.host == ip && a.port == port) return;
  addresses_.push_back(Address{ip, static_cast<std::uint16_t>(port)});
  if (connection_ != nullptr) Dial(addresses_.back());
}

void NetworkService::RemoveGateway(const char* ip, std::uint32_t port) {
  if (ip == nullptr) return;
  auto it = std::find_if(addresses_.begin(), addresses_.end(),
                         [&](const Address& a) { return a.host == ip && a.port == port; });
  if (it == addresses_.end()) return;
  // Closed while the entry still holds the link's id; once the entry is erased, RouteUpkeep has
  // nothing left to redial.
  if (it->link != 0 && connection_ != nullptr) connection_->Close(it->link, "address removed");
  addresses_.erase(it);
}

// Does nothing for an address that has a link, so callers may run it over the whole list. The time
// of the attempt is noted first: if no link comes of it, RouteUpkeep tries again after
// pipe_route_reconnect ms.
void NetworkService::Dial(Address& a) {
  if (connection_ == nullptr || a.link != 0) return;
  a.last_attempt = os::GetTickCount();
  // The link is held to the record as it stands, not as it stood at the last upkeep.
  connection_->Upkeep(a.last_attempt, LinkBudgets::Of(config_));
  a.link = connection_->Dial(a.host, a.port);
}

// Sets this side only; for forwarding both ways the other service must be linked too. A link to
// itself is cleared, since Forward already searches its own peers.
void NetworkService::Link(INetworkService* other) {
  linked_ = dynamic_cast<NetworkService*>(other);
  if (linked_ == this) linked_ = nullptr;
}

// An unknown peer counts as reachable while a default link is up, and asking does not create an
// entry for it.
bool NetworkService::QueryService(const ComponentUserID& peer) {
  auto it = peers_.find(KeyOf(peer));
  return it != peers_.end() ? Routed(it->second) : DefaultLink() != 0;
}

// Dials the addresses without a link at once, without waiting out the reconnect period.
void NetworkService::ServiceHookA() {
  for (Address& a : addresses_) Dial(a);
}

// The addresses stay listed, so RouteUpkeep dials them again after the reconnect period.
void NetworkService::ServiceHookB() {
  if (connection_ != nullptr) connection_->CloseAll("links closed on request");
}

bool NetworkService::Listen(std::uint32_t port) {
  if (connection_ == nullptr) return false;
  connection_->Upkeep(os::GetTickCount(), LinkBudgets::Of(config_));
  return connection_->Listen(port, 0, nullptr);
}

std::uint32_t NetworkService::GetListenPort() { return connection_ != nullptr ? connection_->GetListenPort() : 0; }

// Creates the peer on first use. The random first sequence sets a new run's stream apart, and
// last_routed starts at now because a zero could make RouteUpkeep forget the entry at once. The
// cached pointer must be cleared wherever this entry is erased.
NetworkService::Peer& NetworkService::LookUpPeer(const ComponentUserID& id) {
  const Key key = KeyOf(id);
  auto [it, added] = peers_.try_emplace(key);
  if (added) {
    it->second.id = it->second.wire = id;
    it->second.next_sequence = RandomWord();
    it->second.last_routed = os::GetTickCount();
  }
  last_peer_key_ = key;
  last_peer_ = &it->second;
  return it->second;
}

// Unlike LookUpPeer this creates nothing: null means the link is gone. The cached pointer is valid
// until the entry is erased, which is why OnLinkDown and AttachConnection clear it.
NetworkService::LinkState* NetworkService::LookUpLink(std::uint32_t link) {
  auto it = links_.find(link);
  if (it == links_.end()) return nullptr;
  last_link_id_ = link;
  last_link_ = &it->second;
  return last_link_;
}

// The gateway route: the first link in the map's order that this end dialled, whose hello was
// taken and which is not closing. Accepted links do not qualify, since they lead to one peer or
// are relayed by it.
std::uint32_t NetworkService::DefaultLink() const {
  for (const auto& [id, state] : links_)
    if (state.dialled && state.hello && !state.closing) return id;
  return 0;
}

// The order of the checks matters: a failed peer is unrouted even while links are up, its own link
// goes before the gateway's, and the gateway serves peers that this end has not dialled directly.
std::uint32_t NetworkService::RouteOf(const Peer& peer) const {
  if (peer.failed) return 0;
  if (peer.link != 0) return peer.link;
  // Its own link is down: until it is back the peer is unrouted, so that its
  // watch counts the route time-out.
  return peer.own_link ? 0 : DefaultLink();
}

RouteState NetworkService::Route(const ComponentUserID& id) {
  auto it = peers_.find(KeyOf(id));
  if (it == peers_.end()) return {DefaultLink() != 0, false, 0};
  return {Routed(it->second), it->second.ever_routed, it->second.last_routed};
}

// Lays out a size prefix, which does not count itself, then header and payload. The result is
// clear; OnWire turns it into what a particular link carries.
WireFrame NetworkService::MakeFrame(FrameType type, const ComponentUserID& to, std::uint32_t sequence,
                                    const std::uint8_t* body, std::uint32_t length) {
  PacketHeader h;
  h.sequence = sequence;
  h.session = session_;
  h.type = type;
  h.from = self_;
  h.to = to;
  h.frame_number = NextFrameNumber();
  h.payload_length = length;
  const std::uint32_t packet_size = PacketSize(h);
  WireFrame wire = WireFrame::Make(kPrefixSize + packet_size);
  Put32(wire.data(), packet_size);
  WritePacket(h, body, wire.data() + kPrefixSize);
  return wire;
}

// Makes the form of a clear frame that one link carries. An empty frame means refusal, which
// callers must treat as not sent; the refusal is logged once per service, as each later send would
// repeat it.
WireFrame NetworkService::OnWire(const LinkState& state, const WireFrame& clear) {
  if (!Protected()) return clear;
  const std::uint8_t* p = clear.data() + kPrefixSize;
  // A hello goes under the router key because the link's keys come out of the hellos. Any other
  // frame needs the link's agreed keys and is refused until they exist.
  const bool hello = Get16(p + kField10Offset) == kHello;
  IRouterLinkSecurity* keys = state.keyed ? state.keys.get() : nullptr;
  if (!(hello ? security_->Protect(p) : keys != nullptr && keys->Protect(p))) {
    if (!refused_protection_logged_) LogNet(LogLevel::error, "the router security refused to protect a packet");
    refused_protection_logged_ = true;
    return {};
  }
  // The length is read from the packet as Protect left it, so that field must stay readable. The
  // digest is taken after protection and appended low word first, which lets the receiver check it
  // before it unprotects anything. The copy has to be made here, since the next Protect reuses the
  // work buffer.
  const auto size = static_cast<std::uint32_t>(kHeaderSize + PaddedLength(Get32(p + kLengthOffset)));
  const std::uint64_t digest = hello ? security_->Digest(p) : keys->SentDigest(p);
  WireFrame wire = WireFrame::Make(kPrefixSize + size + kDigestSize);
  std::uint8_t* w = wire.data();
  Put32(w, size + kDigestSize);
  std::memcpy(w + kPrefixSize, p, size);
  Put32(w + kPrefixSize + size, static_cast<std::uint32_t>(digest));
  Put32(w + kPrefixSize + size + 4, static_cast<std::uint32_t>(digest >> 32));
  return wire;
}

bool NetworkService::SendOn(std::uint32_t link, const WireFrame& frame) { return SendOn(link, frame, Now()); }

// True means that the frame was handed to the connection, not that the link had room: Send's
// answer is dropped here, while SendMessage looks at it. last_sent moves with every frame, so a
// busy link needs no pings.
bool NetworkService::SendOn(std::uint32_t link, const WireFrame& frame, std::uint32_t now) {
  LinkState* state = FindLink(link);
  if (state == nullptr || connection_ == nullptr || !frame) return false;
  WireFrame wire = OnWire(*state, frame);
  if (!wire) return false;
  state->last_sent = now;
  connection_->Send(link, std::move(wire));
  return true;
}

// Uses up a block before taking another: a block that starts at 1000 gives 1000 to 1255, then the
// shared counter is asked again.
std::uint32_t NetworkService::NextFrameNumber() {
  if (frame_numbers_left_ == 0) {
    next_frame_number_ = TakeFrameNumbers();
    frame_numbers_left_ = kFrameNumberBlock;
  }
  --frame_numbers_left_;
  return next_frame_number_++;
}

// The cheap clock of the send and receive paths. During a delivery it is the pass's own time, so a
// burst of frames costs one reading.
std::uint32_t NetworkService::Now() {
  if (delivering_) return pass_now_;
  // The frame's sends between two passes take the last pass's time for a few
  // messages, and a fresh one after that or after a wait for room: what they
  // time (a re-send, a ping) can only come early, by that much at most.
  if (clock_uses_ == 0) {
    send_now_ = os::GetTickCount();
    clock_uses_ = kClockUses;
  }
  --clock_uses_;
  return send_now_;
}

void NetworkService::OnDelivering() {
  pass_now_ = send_now_ = os::GetTickCount();
  clock_uses_ = kClockUses;
  delivering_ = true;
}

// delivering_ ends before Update, so the sends that follow use the time Update reads rather than
// the pass's older one.
void NetworkService::OnDelivered() {
  delivering_ = false;
  Update();
}

void NetworkService::SendControl(std::uint32_t link, FrameType type, const ComponentUserID& to,
                                 const std::uint8_t* body, std::uint32_t length) {
  SendOn(link, MakeFrame(type, to, 0, body, length));
}

// Returns 0 when the message was sent or kept, 1 without a route, 2 when the peer's queue is full,
// 3 for a length or pointer that cannot be sent, 4 without a connection and 5 when the frame could
// not be made for the link. A refused message uses up no sequence number, so the receiver sees no
// gap.
std::int32_t NetworkService::SendMessage(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) {
  if (connection_ == nullptr) return 4;
  if (length > kMaxMessage) {
    TellText(std::string(kPacketTooLargeText) + ": " + std::to_string(length) + " bytes to " + Text(to) + ", at most " +
             std::to_string(kMaxMessage));
    return 3;
  }
  if (length > 0 && bytes == nullptr) return 3;
  Peer& peer = PeerOf(to);
  const std::uint32_t link = RouteOf(peer);
  const bool keep = AcksOn();
  // With no link a message is still accepted if acknowledgements are on and the peer was reached
  // before and has not failed: it waits in pending for the next link. Without acknowledgements
  // nothing would send it later.
  if (link == 0 && !(keep && peer.ever_routed && !peer.failed)) return 1;
  if (keep && peer.pending.size() >= config_.pipe_conn_max_queue) return 2;
  // Kept clear: a re-send over another link goes under that link's keys.
  WireFrame frame = MakeFrame(kData, peer.wire, peer.next_sequence, bytes, length);
  WireFrame wire;
  LinkState* state = nullptr;
  if (link != 0) {
    state = FindLink(link);
    // Two frames are needed, as the clear one moves into pending and the wire one into the
    // connection.
    if (state != nullptr) wire = Protected() ? OnWire(*state, frame) : frame.Twin();
    if (!wire) return 5;
  }
  const std::uint32_t sequence = peer.next_sequence++;
  // Older messages must go first on a new link. If 8 arrived before 7, the receiver would expect 9
  // next and take 7 for a repeat. The new message is not in pending yet, so this does not send it
  // twice.
  if (link != 0 && link != peer.flushed_on) Flush(peer, link, true);
  const std::uint32_t now = Now();
  // The last field says whether it has gone out. One kept without a link is marked unsent, so
  // LinkUpkeep does not make it wait for the re-send period or count the first send as a re-send.
  if (keep) peer.pending.push_back(Pending{sequence, std::move(frame), now, 0, link != 0});
  if (link != 0) {
    state->last_sent = now;
    // A burst must not outrun its reader: the sender waits while the link drains.
    if (!connection_->Send(link, std::move(wire))) {
      connection_->AwaitRoom(link, selector_);
      clock_uses_ = 0;
    }
  }
  return 0;
}

// Sends everything unacknowledged again, in order, and restarts the re-send period without adding
// to the resends count. flushed_on is set even when nothing waits, so that the next message does
// not flush again.
void NetworkService::Flush(Peer& peer, std::uint32_t link, bool notify) {
  peer.flushed_on = link;
  if (peer.pending.empty()) return;
  const std::uint32_t now = os::GetTickCount();
  for (Pending& p : peer.pending) {
    p.sent = true;
    p.last_sent = now;
    SendOn(link, p.frame);
  }
  if (notify && channel_ != nullptr) channel_->ReSent(peer.id);
}

// One number covers all before it: with next_expected 43 the body says 42. The peer's session goes
// along, so that a restarted peer can tell an answer meant for its earlier run. If there is no
// route the count is still cleared; the peer's re-sends raise it again.
void NetworkService::Acknowledge(Peer& peer) {
  peer.unacknowledged = 0;
  const std::uint32_t link = RouteOf(peer);
  if (link == 0) return;
  std::uint8_t body[kAckSize];
  Put32(body, peer.session);
  Put32(body + 4, peer.next_expected - 1);
  SendControl(link, kAck, peer.wire, body, kAckSize);
}

// Gives up on the peer and its waiting messages. failed holds until a hello, message or
// acknowledgement comes from it, and SendMessage returns 1 meanwhile. A peer reached through the
// gateway has link 0, finds no entry here and so leaves the shared link up.
void NetworkService::Lose(Peer& peer, const char* why) {
  LogNet(LogLevel::warning, "peer " + Text(peer.id) + " lost: " + why);
  peer.pending.clear();
  peer.failed = true;
  // last_routed stays: the watches of the peer count from it.
  // Its link carries nothing it answers: start over, dialling again if ours.
  auto it = links_.find(peer.link);
  if (it != links_.end() && !it->second.closing) Drop(peer.link, it->second, why);
}

// Starts the link from a fresh state. The accepting end speaks first; the dialling end answers
// from TakeHello, since its proof needs the other's nonce and key. Resetting failures makes the
// next failed dial a warning again.
void NetworkService::OnLinkUp(std::uint32_t link, bool dialled, const std::string& address, std::uint16_t port) {
  const std::uint32_t now = os::GetTickCount();
  LinkState& state = links_[link] = LinkState{};
  state.dialled = dialled;
  state.address = address;
  state.port = port;
  state.last_received = state.last_sent = now;
  if (dialled) {
    for (Address& a : addresses_)
      if (a.link == link) a.failures = 0;
  }
  LogBounded(LogLevel::info, std::string(dialled ? "linked to " : "accepted ") + address + ":" + std::to_string(port));
  if (!FreshNonce(state.nonce)) return Drop(link, state, "no random nonce for the hello");
  if (security_ != nullptr) state.keys.reset(security_->NewLink(dialled));
  if (!dialled) SendHello(link, state, nullptr, nullptr);
}

// Without link keys the bytes come from a static buffer, so a hello has the same layout and length
// either way.
const std::uint8_t* NetworkService::OwnKey(const LinkState& state) {
  static const std::uint8_t kNoKey[kLinkKeySize] = {};
  return state.keys != nullptr ? state.keys->GetPublicKey() : kNoKey;
}

// With theirs null this is the opening hello, addressed to nobody and without a proof. An
// answering hello appends a proof over both ends' ids, sessions, nonces and keys, which ties it to
// this one exchange. If no usable secret is set the proof is left off, and the receiver tells that
// by the length.
void NetworkService::SendHello(std::uint32_t link, LinkState& state, const PacketHeader* theirs,
                               const std::uint8_t* their_hello) {
  std::uint8_t body[kHelloSize + kProofSize];
  std::memcpy(body, state.nonce, kNonceSize);
  std::memcpy(body + kNonceSize, OwnKey(state), kLinkKeySize);
  std::uint32_t length = kHelloSize;
  if (theirs != nullptr) {
    const char* secret = TheRegistry().GetSettings()->GetNamedString(kAccountSecretSetting);
    std::uint8_t proof[kProofSize];
    if (secret == nullptr || std::strlen(secret) < kMinSecretLength) {
      if (!no_secret_logged_)
        LogNet(LogLevel::info, std::string("the setting ") + kAccountSecretSetting +
                                   " holds no secret of 16 characters or more: hellos prove no account");
      no_secret_logged_ = true;
    } else if (MakeAccountProof(secret,
                                HelloPair{self_, theirs->from, session_, theirs->session, state.nonce, their_hello,
                                          OwnKey(state), their_hello + kNonceSize},
                                proof)) {
      std::memcpy(body + kHelloSize, proof, kProofSize);
      length += kProofSize;
    }
  }
  SendControl(link, kHello, theirs != nullptr ? theirs->from : ComponentUserID{ComponentUserID::kKindNone, 0, 0}, body,
              length);
}

// Binds the link to a peer, in this order: keys, refusal, identity, session, then the route. True
// means the link is admitted; on false it was dropped or refused and the caller must stop.
bool NetworkService::TakeHello(std::uint32_t link, LinkState& state, const PacketHeader& h, const std::uint8_t* body) {
  if (state.hello) {
    Drop(link, state, "a second hello");
    return false;
  }
  // The link's keys, of both hellos' keys and nonces; the hellos themselves
  // went under the router key.
  const std::uint8_t* their_key = body + kNonceSize;
  if (state.keys != nullptr) {
    // Both ends must pass the nonces in the same order: the dialler gives its own first, the
    // accepting end gives the one it received first, so both put the dialler's before the
    // accepter's.
    if (!state.keys->Agree(their_key, state.dialled ? state.nonce : body, state.dialled ? body : state.nonce)) {
      Drop(link, state, "the hello's link key gives no shared secret");
      return false;
    }
    state.keyed = true;
  }
  // Comes after the key agreement, because the notice is no hello and goes under the link's keys.
  // The link is left open so that the notice can go out, while OnLinkFrame ignores whatever else
  // arrives on it.
  if (!state.dialled && refuse_error_ != 0) {
    SendNotice(link, h.from, refuse_error_, "");
    state.refused = true;
    state.refused_error = refuse_error_;
    state.refused_at = state.last_received;
    return false;
  }
  ComponentUserID speaks_for = h.from;
  std::uint32_t max_frame = kMaxFrame;
  bool proved = true;  // unless the service asks for a proof and it fails
  if (state.dialled) {
    // Must be the first frame sent on the link: the accepting end drops a link that sends a
    // message before its hello, and the Flush below would send some.
    SendHello(link, state, &h, body);
  } else if (accounts_ != nullptr) {
    if (!h.from.IsNumeric()) {
      Drop(link, state, "the hello names no account (" + Text(h.from) + ")");
      return false;
    }
    const char* secret = accounts_->FindSecret(h.from.value);
    // The length is compared before the proof is read, as a hello without one ends at kHelloSize.
    // An id already in the unproved form cannot be proved. The pair names the sender first, as
    // SendHello did, so both ends compute over the same order.
    const bool account_proved =
        secret != nullptr && h.payload_length == kHelloSize + kProofSize && !IsUnproved(h.from) &&
        AccountProofHolds(secret,
                          HelloPair{h.from, self_, h.session, session_, body, state.nonce, their_key, OwnKey(state)},
                          body + kHelloSize);
    // The link is kept, but under a separate id: the account's own peer entry, with its route and
    // waiting messages, is not touched. Its frames are limited to pipe_unproved_frame, 4096 by
    // default.
    if (!account_proved) {
      proved = false;
      speaks_for = UnprovedForm(h.from);
      max_frame = config_.pipe_unproved_frame;
      LogBounded(LogLevel::warning, "link " + state.address + ":" + std::to_string(state.port) + ": the hello of " +
                                        Text(h.from) + " does not prove the account; it speaks as an unproved user");
    }
  }
  Peer& peer = PeerOf(speaks_for);
  // Asked before the route is changed, so that a hello from a session the peer has left cannot
  // move its messages to this link.
  const SessionNews news = TakeSession(peer, h.session);
  if (news == SessionNews::kReplayed) {
    Drop(link, state, "hello of an earlier session of " + Text(speaks_for));
    return false;
  }
  state.hello = true;
  // claimed is the id the frames on this link carry, peer the one it is known by here; SenderOf
  // maps the first to the second, and peer.wire addresses answers to the claimed id.
  state.claimed = h.from;
  state.peer = speaks_for;
  if (connection_ != nullptr) connection_->Admit(link, max_frame, proved);
  peer.wire = h.from;
  // The newest link wins. When the older one goes down, OnLinkDown sees that the peer has moved on
  // and leaves this route alone.
  peer.link = link;
  peer.own_link = peer.own_link || state.dialled;
  peer.failed = false;
  peer.ever_routed = true;
  peer.last_routed = state.last_received;
  if (!peer.pending.empty()) Flush(peer, link, true);
  if (state.dialled) {
    // A new gateway route: what waited for it goes now.
    for (auto& [key, other] : peers_)
      if (other.link == 0 && !other.own_link && !other.pending.empty()) Flush(other, link, true);
  }
  // Told once the new link is in place, so that whatever the channel sends in answer finds a
  // route.
  if (news == SessionNews::kRestarted) Restarted(peer);
  // The client's login is told why it acts as a stranger here.
  if (!proved) SendNotice(link, h.from, router_error::kProofRefused, "");
  return true;
}

// Takes the peer over to another session: after A, session B retires A and gives kRestarted, and a
// later frame of A gives kReplayed. The newest 16 retired sessions are remembered. With
// stream_started off, the next message sets where counting begins, as the new run starts at a
// sequence of its own.
NetworkService::SessionNews NetworkService::TakeNewSession(Peer& peer, std::uint32_t session) {
  // A frame of a run the peer has left must not take its stream back there.
  const auto& retired = peer.retired_sessions;
  if (std::find(retired.begin(), retired.end(), session) != retired.end()) return SessionNews::kReplayed;
  const bool restarted = peer.session_known;
  if (restarted) {
    if (peer.retired_sessions.size() == kRetiredSessions) peer.retired_sessions.pop_front();
    peer.retired_sessions.push_back(peer.session);
  }
  peer.session_known = true;
  peer.session = session;
  peer.stream_started = false;
  peer.unacknowledged = 0;
  return restarted ? SessionNews::kRestarted : SessionNews::kFirst;
}

void NetworkService::Restarted(const Peer& peer) {
  LogBounded(LogLevel::warning, "peer " + Text(peer.id) + " came back under a new session: reported lost");
  if (channel_ != nullptr) channel_->PeerRestarted(peer.id);
}

// On an accepted link the claimed id becomes the peer the hello was admitted as, which may be its
// unproved form. Relayed senders and those on dialled links keep the id in their header.
ComponentUserID NetworkService::SenderOf(const LinkState& state, const PacketHeader& h) const {
  return !state.dialled && Same(h.from, state.claimed) ? state.peer : h.from;
}

// Covers a dial that failed as well as a link that was up. Peers stay, with their messages; their
// last_routed is set to now so that the route time-outs count from the loss.
void NetworkService::OnLinkDown(std::uint32_t link, const std::string& reason) {
  const std::uint32_t now = os::GetTickCount();
  for (Address& a : addresses_) {
    if (a.link != link) continue;
    a.link = 0;
    a.last_attempt = now;
    // No entry means OnLinkUp was not called for it, so there is no peer or state to undo.
    if (links_.count(link) == 0) {
      // A dial that failed: said once per streak, then quietly.
      LogNet(a.failures++ == 0 ? LogLevel::warning : LogLevel::debug, reason);
      return;
    }
  }
  auto it = links_.find(link);
  if (it == links_.end()) return;
  repeats_.Forget(link);
  LogBounded(LogLevel::info, "link " + it->second.address + ":" + std::to_string(it->second.port) + " down: " + reason);
  // Asked while the entry still exists, since DefaultLink walks links_.
  const bool was_default = DefaultLink() == link;
  if (it->second.hello) {
    auto p = peers_.find(KeyOf(it->second.peer));
    // The peer may have come back on a newer link already; its route must not be cleared for the
    // old one.
    if (p != peers_.end() && p->second.link == link) {
      p->second.link = 0;
      p->second.last_routed = now;
    }
  }
  last_link_ = nullptr;
  links_.erase(it);
  if (was_default) {
    for (auto& [key, peer] : peers_)
      if (peer.link == 0 && !peer.failed) peer.last_routed = now;
  }
}

// Before the hello one bad frame ends the link. After it, bad frames are tolerated up to the limit
// in CountBad and logged through repeats_, which groups them by link and kind.
void NetworkService::Bad(std::uint32_t link, LinkState& state, const char* kind, const std::string& why) {
  // The first frame of a link this end dialled is the other end's hello: if
  // its protection does not hold, the two ends hold different router keys.
  if (!state.hello && state.dialled && !key_mismatch_logged_ &&
      (std::strcmp(kind, "digest") == 0 || std::strcmp(kind, "protection") == 0)) {
    key_mismatch_logged_ = true;
    LogNet(LogLevel::error, "link " + state.address + ":" + std::to_string(state.port) +
                                ": the router key does not match: the hello of the other end fails its protection "
                                "here (" +
                                why + "); both ends need the same Router.SecurityKey");
  }
  if (!state.hello) return Drop(link, state, why);
  if (!CountBad(link, state, why)) return;
  repeats_.Warn(link, kind, [&] { return "link " + state.address + ":" + std::to_string(state.port) + ": " + why; });
}

// With the default limit of 8, seven bad frames in a row return true and the eighth drops the
// link. False tells the caller that the link is closing. A configured 0 counts as 1.
bool NetworkService::CountBad(std::uint32_t link, LinkState& state, const std::string& why) {
  const std::uint32_t limit = std::max<std::uint32_t>(config_.pipe_conn_max_bad_frames, 1);
  if (++state.bad_in_row < limit) return true;
  Drop(link, state, why + " (" + std::to_string(limit) + " bad frames in a row)");
  return false;
}

// Marks the link closing before Close, so it is no longer picked as default link and its further
// frames are ignored. The entry is not erased here; OnLinkDown does that.
void NetworkService::Drop(std::uint32_t link, LinkState& state, const std::string& why) {
  LogBounded(LogLevel::warning, "link " + state.address + ":" + std::to_string(state.port) + " dropped: " + why);
  state.closing = true;
  if (connection_ != nullptr) connection_->Close(link, why);
}

// Takes a frame through ordered gates: link state, hello first, claimed sender, digest,
// unprotection, envelope, addressee, then its type. Frames refused on the way go to Bad or Drop; a
// frame that reaches the end of the switch ends the row of bad ones.
void NetworkService::OnLinkFrame(std::uint32_t link, const std::uint8_t* frame, std::uint32_t size) {
  LinkState* found = FindLink(link);
  if (found == nullptr || found->closing || found->refused) return;
  LinkState& state = *found;
  state.last_received = Now();
  const PacketHeader raw = ReadHeader(frame);

  // Every link starts with its hello; an accepted link speaks for the id of
  // its hello only, unless relaying.
  if (raw.type != kHello && !state.hello) return Drop(link, state, "message before the hello");
  if (raw.type != kHello && !state.dialled && !Same(raw.from, state.claimed) &&
      !(connection_ != nullptr && connection_->Relay()))
    return Drop(link, state, "sender does not match the link's hello");

  // The hello comes under the router key, everything after it under the
  // link's own.
  const std::uint8_t* packet = frame;
  std::uint32_t packet_size = size;
  PacketHeader unprotected;
  if ((raw.flags & kProtected) != 0) {
    if (security_ == nullptr) return Bad(link, state, "protection", "protected packet without a router security");
    const bool hello = raw.type == kHello;
    IRouterLinkSecurity* keys = state.keyed ? state.keys.get() : nullptr;
    if (!hello && keys == nullptr) return Bad(link, state, "protection", "protected packet before the link's keys");
    // The digest is the frame's last part and not part of the packet. It is checked before
    // Unprotect, so a packet altered on the way is not unprotected at all.
    packet_size = size - kDigestSize;
    const std::uint64_t digest = Get32(frame + packet_size) | std::uint64_t{Get32(frame + packet_size + 4)} << 32;
    if ((hello ? security_->Digest(frame) : keys->ReceivedDigest(frame)) != digest)
      return Bad(link, state, "digest", "packet digest does not hold");
    if (!(hello ? security_->Unprotect(packet, packet_size) : keys->Unprotect(packet, packet_size)))
      return Bad(link, state, "protection", "packet refused by the router security");
    // The clear packet lies in the security's work buffer, which the next
    // Protect (of an acknowledgement, or of the receiver's answer) reuses.
    clear_.assign(packet, packet + kHeaderSize + std::min(Get32(packet + kLengthOffset), packet_size - kHeaderSize));
    // From here on the size counts header and payload without padding, which is what Forward
    // copies and prefixes.
    packet = clear_.data();
    packet_size = static_cast<std::uint32_t>(clear_.size());
  } else if (security_ != nullptr && security_->GetSwitchB() && !security_->IsRouteAllowed(frame)) {
    return Bad(link, state, "route", "unprotected packet on a route that is not allowed");
  }
  if (!EnvelopeMatches(packet)) return Bad(link, state, "envelope", "packet header does not match its envelope");
  const PacketHeader& h = packet == frame ? raw : (unprotected = ReadHeader(packet));
  // Messages and acknowledgements may be for someone beyond this service; hellos, notices and
  // pings concern the link itself and are handled here whatever their addressee.
  if ((h.type == kData || h.type == kAck) && !Same(h.to, self_)) {
    if (!Forwards())
      return Bad(link, state, "misaddressed", "message for " + Text(h.to) + ", who is not here, dropped");
    if (!Forward(h, packet, packet_size))
      repeats_.Warn(link, "no route", [&] { return "no route to " + Text(h.to) + "; message dropped"; });
    return;
  }
  const std::uint8_t* body = Payload(packet);

  switch (h.type) {
    case kHello:
      if (!TakeHello(link, state, h, body)) return;
      break;
    case kData:
      // Deliver ends the row of bad frames, or not.
      Deliver(link, state, h, body);
      return;
    case kAck: Acknowledged(SenderOf(state, h), body); break;
    case kNotice:
      if (!TakeNotice(link, state, h, body)) return;
      break;
    case kPing:
      // A request (0) is answered, so that each end hears from the other at
      // the shorter of the two ping periods.
      // A peer that does not read its answers gets no more than a few.
      if (h.sequence == 0 && connection_ != nullptr) {
        // The answer carries sequence 1 and only 0 is answered, so two ends cannot keep answering
        // each other.
        WireFrame answer = MakeFrame(kPing, h.from, 1, nullptr, 0);
        // As it goes on the wire: padded and digested at most.
        if (connection_->HasRoomForAnswer(link, answer.size() + 7 + kDigestSize)) SendOn(link, answer);
      }
      break;
  }
  state.bad_in_row = 0;
}

// Looks for the addressee among its own peers, then among those of the linked service, and takes
// only a peer with a link of its own: the default link is not tried. True means a route was found,
// even if the send on it then fails.
bool NetworkService::Forward(const PacketHeader& header, const std::uint8_t* packet, std::uint32_t size) {
  for (NetworkService* side : {this, linked_}) {
    if (side == nullptr || side->connection_ == nullptr) continue;
    auto p = side->peers_.find(KeyOf(header.to));
    if (p == side->peers_.end() || p->second.link == 0) continue;
    WireFrame clear = WireFrame::Make(kPrefixSize + size);
    Put32(clear.data(), size);
    std::memcpy(clear.data() + kPrefixSize, packet, size);
    // Numbered anew from this process's counter: under the next link's keys
    // a nonce of the sender's could meet one of another sender's.
    Put32(clear.data() + kPrefixSize + kField36Offset, NextFrameNumber());
    side->SendOn(p->second.link, clear);
    return true;
  }
  return false;
}

// Decides whether a message is new, repeated or from a left session, and passes new ones to the
// channel. False means it was refused or its link dropped; a repeat gives true but is not passed
// on again.
bool NetworkService::Deliver(std::uint32_t link, LinkState& state, const PacketHeader& h, const std::uint8_t* body) {
  const ComponentUserID from = SenderOf(state, h);
  Peer& peer = PeerOf(from);
  peer.failed = false;
  peer.ever_routed = true;
  peer.last_routed = Now();
  const SessionNews news = TakeSession(peer, h.session);
  if (news == SessionNews::kReplayed) {
    Bad(link, state, "replay", "frame of an earlier session of " + Text(from) + " dropped");
    return false;
  }
  // Relayed peers say no hello to this end: their envelope tells of a
  // restart. A peer that restarts links anew with a hello, so a link whose
  // sessions keep changing without one is a bad peer's.
  if (news == SessionNews::kRestarted) {
    if (++state.session_changes > kMaxSessionChanges) {
      Drop(link, state, "its sessions changed " + std::to_string(state.session_changes) + " times without a hello");
      return false;
    }
    Restarted(peer);
  }
  if (!peer.stream_started) {
    peer.stream_started = true;
    peer.next_expected = h.sequence;
  }
  // Signed, so it holds across the wrap. With 10 expected, 12 gives 2: two messages are reported
  // lost and 13 is next. 8 gives -2: a repeat that is counted towards an acknowledgement but not
  // delivered.
  const std::int32_t ahead = static_cast<std::int32_t>(h.sequence - peer.next_expected);
  if (ahead < 0) {
    if (AcksOn()) ++peer.unacknowledged;  // a re-send of what arrived: say so again
    state.bad_in_row = 0;
    return true;
  }
  if (ahead > 0)
    repeats_.Warn(link, "lost messages", [&] {
      return std::to_string(ahead) + " messages from " + Text(from) + " were lost before this one";
    });
  peer.next_expected = h.sequence + 1;
  // Acknowledged once pipe_conn_ack messages have come, 16 by default; fewer wait for the next
  // LinkUpkeep. It goes out before the channel has the message, so it confirms arrival, not
  // handling.
  if (AcksOn() && ++peer.unacknowledged >= std::max<std::uint32_t>(config_.pipe_conn_ack, 1)) Acknowledge(peer);
  const std::uint32_t row = state.bad_in_row;
  if (channel_ != nullptr) channel_->Receive(from, body, h.payload_length);
  // Unless the application found it bad (ReportBadMessage), the row ends.
  if (state.bad_in_row == row) state.bad_in_row = 0;
  return true;
}

// Releases all messages up to the acknowledged one. With 40 to 43 pending, 42 releases three and
// leaves 43. Pending is in sequence order, so the walk may stop at the first one not covered, and
// an outdated acknowledgement releases nothing.
void NetworkService::Acknowledged(const ComponentUserID& from, const std::uint8_t* body) {
  if (Get32(body) != session_) return;  // meant for an earlier run of this process
  auto it = peers_.find(KeyOf(from));
  if (it == peers_.end()) return;
  Peer& peer = it->second;
  const std::uint32_t upto = Get32(body + 4);
  WireFrame::Releases releases;  // an acknowledgement covers many frames
  std::size_t covered = 0;
  for (Pending& p : peer.pending) {
    if (static_cast<std::int32_t>(upto - p.sequence) < 0) break;
    releases.Add(p.frame);
    ++covered;
  }
  peer.pending.pop_front(covered);
  peer.failed = false;
  peer.last_routed = Now();
}

// Runs after each delivery pass, but the two upkeeps keep their own slower periods. A late call
// runs an overdue upkeep once and does not make up for the missed ones.
void NetworkService::Update() {
  const std::uint32_t now = os::GetTickCount();
  // The sends until the next pass take this time (a pass without events
  // reads the clock only here).
  send_now_ = now;
  clock_uses_ = kClockUses;
  if (Elapsed(now, last_link_upkeep_, config_.pipe_conn_update)) {
    last_link_upkeep_ = now;
    LinkUpkeep(now);
  }
  if (Elapsed(now, last_route_upkeep_, config_.pipe_route_update)) {
    last_route_upkeep_ = now;
    RouteUpkeep(now);
  }
}

// Drops silent links first, then pings quiet ones, then acknowledges and re-sends, so the peers'
// routes are judged after the dead links are marked closing.
void NetworkService::LinkUpkeep(std::uint32_t now) {
  FlushBoundedLines();
  if (connection_ != nullptr) connection_->Upkeep(now, LinkBudgets::Of(config_));
  for (auto& [id, state] : links_) {
    if (state.closing) continue;
    if (Elapsed(now, state.last_received, config_.pipe_conn_timeout)) {
      Drop(id, state, "nothing received for " + std::to_string(config_.pipe_conn_timeout) + " ms");
    } else if (Elapsed(now, state.last_sent, config_.pipe_conn_ping)) {
      // Sent with sequence 0, which marks it as the request that the other end answers.
      SendControl(id, kPing, ComponentUserID{ComponentUserID::kKindNone, 0, 0}, nullptr, 0);
    }
  }
  CloseRefused(now);
  // Shared by all peers in one run, 256 by default and at least 1, so that a long backlog does not
  // fill the links at once. What is left over goes in the next run.
  std::int32_t budget = std::max(config_.pipe_conn_resend_num, 1);
  for (auto& [key, peer] : peers_) {
    if (peer.unacknowledged > 0) Acknowledge(peer);
    const std::uint32_t link = RouteOf(peer);
    if (peer.pending.empty() || link == 0) continue;
    // The link has changed since the last flush, so the whole backlog goes at once and outside the
    // budget; the receiver needs it in order.
    if (link != peer.flushed_on) {
      Flush(peer, link, true);
      continue;
    }
    for (Pending& p : peer.pending) {
      if (budget <= 0) break;
      if (p.sent && !Elapsed(now, p.last_sent, config_.pipe_conn_resend)) continue;
      // With 5 re-sends 3000 ms apart, a message first sent at 0 goes again at about 3, 6, 9, 12
      // and 15 seconds, and the peer is given up at about 18.
      if (p.sent && ++p.resends > config_.pipe_conn_max_resend) {
        // Lose clears pending, so p is gone and the loop must end here.
        Lose(peer, "messages not acknowledged");
        break;
      }
      p.sent = true;
      p.last_sent = now;
      SendOn(link, p.frame);
      --budget;
    }
  }
}

// Redials, then ages the peers: a routed one is stamped now, an unrouted one loses its waiting
// messages after pipe_route_unregister_timeout, and one with nothing waiting is forgotten later
// still.
void NetworkService::RouteUpkeep(std::uint32_t now) {
  for (Address& a : addresses_)
    if (a.link == 0 && Elapsed(now, a.last_attempt, config_.pipe_route_reconnect)) Dial(a);
  // With the defaults, twice 60000, so 120000 ms. Forgetting a peer also forgets its retired
  // sessions and sequence number, so the entry outlasts both route time-outs.
  const std::uint32_t forget = 2 * std::max(config_.pipe_route_timeout, config_.pipe_route_unregister_timeout);
  for (auto it = peers_.begin(); it != peers_.end();) {
    Peer& peer = it->second;
    if (Routed(peer)) {
      peer.last_routed = now;
    } else if (!peer.pending.empty() && Elapsed(now, peer.last_routed, config_.pipe_route_unregister_timeout)) {
      Lose(peer, "no route for the waiting messages");
    } else if (peer.pending.empty() && Elapsed(now, peer.last_routed, forget)) {
      // The cached pointer would outlive the entry and be handed out for the next message.
      if (&peer == last_peer_) last_peer_ = nullptr;
      it = peers_.erase(it);
      continue;
    }
    ++it;
  }
  // Comes after the loop, so the watches see last_routed as just refreshed.
  if (channel_ != nullptr) channel_->CheckWatches(now, config_);
}

}  // namespace corekit::net
