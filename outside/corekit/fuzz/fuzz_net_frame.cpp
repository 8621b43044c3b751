// The network stand-in's handling of received bytes, in two modes chosen by
// the first byte's top bit.
//
// Stream (clear): random bytes as a received TCP stream, through the frame
// reader; the rest of the first byte chooses how the stream is cut into
// reads. Every frame handed out must be sound and lie inside what was
// received.
//
// Protected (set): the bytes are messages that a harness frames and
// protects with a fixed test key, so that they pass the digest and reach
// what a service does after it: hellos (with and without an account's
// proof), data, acknowledgements and pings of a few ids and sessions, on
// one accepted link of a service that asks for accounts or not. Whatever
// the service delivers must be one of the messages given.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "corekit/rumo_registry.h"
#include "net/channel.h"
#include "net/frame.h"
#include "net/service.h"

namespace {

using namespace corekit::net;
using namespace routed_packet;

void Check(bool ok) {
  if (!ok) std::abort();
}

int Stream(const std::uint8_t* data, std::size_t size) {
  const std::size_t chunk = 1 + data[0] % 64;
  ++data;
  --size;
  FrameReader reader(0);
  std::size_t given = 0;
  bool refused = false;
  while (given < size && !refused) {
    std::size_t room = 0;
    std::uint8_t* p = reader.Room(&room);
    Check(room > 0);
    const std::size_t n = std::min({room, chunk, size - given});
    std::memcpy(p, data + given, n);
    reader.Commit(n);
    given += n;
    for (;;) {
      const std::uint8_t* frame = nullptr;
      std::uint32_t length = 0;
      const char* error = nullptr;
      const FrameReader::Status status = reader.Next(&frame, &length, &error);
      if (status == FrameReader::Status::kNeedMore) break;
      if (status == FrameReader::Status::kError) {
        Check(error != nullptr);
        refused = true;
        break;
      }
      Check(length <= kMaxFrame && CheckFrame(frame, length) == nullptr);
      const PacketHeader h = ReadHeader(frame);
      // Reading the whole message touches nothing outside the frame.
      volatile std::uint8_t sum = EnvelopeMatches(frame) ? 1 : 0;
      const std::uint8_t* payload = Payload(frame);
      for (std::uint32_t i = 0; i < h.payload_length; ++i) sum = sum + payload[i];
    }
  }
  Check(reader.Pending() <= given);
  return 0;
}

// A keyed stream over the padded body and a keyed digest, from a fixed test
// key: not strong, only the harness's and the service's shared secret.
class TestKeySecurity final : public IRouterSecurity {
 public:
  void Release() override {}
  std::uint64_t Digest(const std::uint8_t* packet) override {
    const std::uint32_t n = Get32(packet + kLengthOffset);
    if (n == 0) return 0;
    std::uint64_t h = Mix(kKey ^ Get32(packet + kField36Offset) ^ std::uint64_t{packet[kField10Offset]} << 32);
    const std::uint64_t body = PaddedLength(n);
    for (std::uint64_t i = 0; i < body; ++i) h = Mix(h ^ packet[kHeaderSize + i]);
    return h;
  }
  bool Protect(const std::uint8_t*& p) override {
    const std::uint32_t n = Get32(p + kLengthOffset);
    work_.assign(p, p + kHeaderSize + n);
    work_.resize(kHeaderSize + PaddedLength(n), 0);
    work_[kFlagsOffset] |= kProtected;
    Apply(work_.data());
    p = work_.data();
    return true;
  }
  bool Unprotect(const std::uint8_t*& p, std::uint32_t size) override {
    if (size < kHeaderSize || PaddedLength(Get32(p + kLengthOffset)) > size - kHeaderSize) return false;
    work_.assign(p, p + size);
    work_[kFlagsOffset] &= static_cast<std::uint8_t>(~kProtected);
    Apply(work_.data());
    p = work_.data();
    return true;
  }
  bool IsRouteAllowed(const std::uint8_t*) override { return false; }
  bool HasRoute(std::uint32_t) override { return false; }
  void SetRoutes(std::set<std::uint32_t>) override {}
  const std::set<std::uint32_t>& GetRoutes() override { return routes_; }
  bool SetSwitchA(bool on) override { return on; }
  bool SetSwitchB(bool on) override { return on; }
  bool GetSwitchA() override { return true; }
  bool GetSwitchB() override { return true; }
  // Its links protect under the same key, whatever the hellos say.
  IRouterLinkSecurity* NewLink(bool) override { return new Link(*this); }

 private:
  class Link final : public IRouterLinkSecurity {
   public:
    explicit Link(TestKeySecurity& owner) : owner_(owner) {}
    void Release() override { delete this; }
    const std::uint8_t* GetPublicKey() override { return key_; }
    bool Agree(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*) override { return true; }
    bool Protect(const std::uint8_t*& p) override { return owner_.Protect(p); }
    std::uint64_t SentDigest(const std::uint8_t* packet) override { return owner_.Digest(packet); }
    bool Unprotect(const std::uint8_t*& p, std::uint32_t size) override { return owner_.Unprotect(p, size); }
    std::uint64_t ReceivedDigest(const std::uint8_t* packet) override { return owner_.Digest(packet); }

   private:
    TestKeySecurity& owner_;
    std::uint8_t key_[router_link::kKeySize] = {};
  };
  static constexpr std::uint64_t kKey = 0x6b6f762074657374;  // "kov test"
  static std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EB;
    return x ^ (x >> 31);
  }
  void Apply(std::uint8_t* packet) const {
    const std::uint64_t nonce = Get32(packet + kBlockWordOffset) | std::uint64_t{Get32(packet + kField36Offset)} << 32;
    const std::uint64_t body = PaddedLength(Get32(packet + kLengthOffset));
    for (std::uint64_t i = 0; i < body; ++i)
      packet[kHeaderSize + i] ^= static_cast<std::uint8_t>(Mix(kKey ^ nonce ^ i));
  }
  std::vector<std::uint8_t> work_;
  std::set<std::uint32_t> routes_;
};

class Secrets final : public IAccountSecrets {
 public:
  const char* FindSecret(std::int64_t account) override {
    return account == 10002 ? "the fuzz account's secret" : nullptr;
  }
};

// What the service delivers: each must be one of the messages given.
class Sink final : public IPipeNotifier {
 public:
  void OnReceive(const ComponentUserID&, const std::uint8_t* bytes, std::uint32_t length) override {
    Check(given.count(std::string(reinterpret_cast<const char*>(bytes), length)) != 0);
  }
  void NotifyReSendConn(const ComponentUserID&) override {}
  std::set<std::string> given;
};

struct Setup {
  Setup() {
    // Every refused frame may log; millions of lines would only slow the run.
    _GetRumoRegistry()->ObtainLogger()->SetCategoryMode(LogCat::NetLog, 0, 0);
    service->SetSelfId(Self());
    service->SetRouterSecurity(&security);
    channel = new PipeChannel(service, &sink, nullptr);
  }
  static ComponentUserID Self() { return ComponentUserID(51, 0, 0x5155455545000000); }
  TestKeySecurity security;
  Secrets secrets;
  Sink sink;
  NetworkService* service = new NetworkService(5);
  PipeChannel* channel;
  std::uint32_t next_link = 1;
};

// One message of the input as a protected frame: a selector byte (type,
// sender, receiver, session), a sequence byte, a length byte, the payload.
std::vector<std::uint8_t> NextFrame(TestKeySecurity& security, const std::uint8_t*& data, std::size_t& size, bool first,
                                    std::string* payload) {
  if (size < 3) {
    size = 0;
    return {};
  }
  const std::uint8_t selector = data[0], sequence = data[1];
  const std::size_t length = std::min<std::size_t>(data[2], size - 3);
  payload->assign(reinterpret_cast<const char*>(data + 3), length);
  data += 3 + length;
  size -= 3 + length;
  static const ComponentUserID kIds[] = {ComponentUserID(1, 0, 10002), ComponentUserID(1, 0, 10003),
                                         ComponentUserID(51, 0, 77), ComponentUserID(1, kUnprovedZone, 10002)};
  PacketHeader h;
  h.type = first ? kHello : static_cast<FrameType>(1 + selector % 4);
  h.from = kIds[(selector >> 2) % 4];
  h.to = (selector & 0x10) != 0 ? ComponentUserID(1, 0, 99) : Setup::Self();
  h.session = (selector & 0x20) != 0 ? 11 : 22;
  h.sequence = sequence;
  // Control frames carry what their type holds; data the payload.
  std::string body = *payload;
  if (h.type == kHello) body.resize((selector & 0x40) != 0 ? kHelloSize + kProofSize : kHelloSize, 'n');
  if (h.type == kAck) body.resize(kAckSize, 0);
  if (h.type == kPing) body.clear();
  h.payload_length = static_cast<std::uint32_t>(body.size());
  const std::vector<std::uint8_t> clear = MakePacket(h, reinterpret_cast<const std::uint8_t*>(body.data()));
  const std::uint8_t* p = clear.data();
  security.Protect(p);
  const auto packet_size = static_cast<std::uint32_t>(kHeaderSize + PaddedLength(Get32(p + kLengthOffset)));
  std::vector<std::uint8_t> frame(p, p + packet_size);
  std::uint64_t digest = security.Digest(p);
  // Now and then a digest that does not hold, or a header changed after it.
  if ((selector & 0x80) != 0 && (sequence & 1) != 0) digest ^= 1;
  if ((selector & 0x80) != 0 && (sequence & 2) != 0) frame[12] ^= 1;
  for (int i = 0; i < 8; ++i) frame.push_back(static_cast<std::uint8_t>(digest >> (8 * i)));
  return frame;
}

int Protected(const std::uint8_t* data, std::size_t size) {
  static Setup* setup = new Setup;  // lives as long as the process
  const bool accounts = (data[0] & 1) != 0;
  ++data;
  --size;
  setup->service->SetAccountSecrets(accounts ? &setup->secrets : nullptr);
  setup->sink.given.clear();
  const std::uint32_t link = setup->next_link++;
  setup->service->OnLinkUp(link, false, "fuzz", 1);
  for (bool first = true; size > 0; first = false) {
    std::string payload;
    const std::vector<std::uint8_t> frame = NextFrame(setup->security, data, size, first, &payload);
    if (frame.empty()) break;
    Check(CheckFrame(frame.data(), static_cast<std::uint32_t>(frame.size())) == nullptr);
    setup->sink.given.insert(payload);
    setup->service->OnLinkFrame(link, frame.data(), static_cast<std::uint32_t>(frame.size()));
  }
  setup->service->OnLinkDown(link, "fuzz input ended");
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  return (data[0] & 0x80) != 0 ? Protected(data, size) : Stream(data, size);
}
