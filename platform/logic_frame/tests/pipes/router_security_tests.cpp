#include "module_base/router_security.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace routed_packet;

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// A clear packet: every header byte distinct, the body counting up.
Bytes Packet(std::uint32_t n, std::uint8_t seed = 1) {
  Bytes p(kHeaderSize + n);
  for (std::uint32_t i = 0; i < kHeaderSize; ++i) p[i] = static_cast<std::uint8_t>(seed + 3 * i);
  p[kFlagsOffset] = 0;
  Put32(p.data() + kLengthOffset, n);
  for (std::uint32_t i = 0; i < n; ++i) p[kHeaderSize + i] = static_cast<std::uint8_t>(i * 7 + seed);
  return p;
}

std::string Hex(const std::uint8_t* p, std::size_t n) {
  std::string out;
  char two[3];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(two, sizeof two, "%02x", p[i]);
    out += two;
  }
  return out;
}

void SetKey(const char* key) { g_GetRumoRegistry()->GetSettings()->SetNamedString(kRouterSecurityKeySetting, key); }

class RouterSecurity : public ::testing::Test {
 protected:
  void SetUp() override { SetKey("a test key of the router, 32 ch"); }
  void TearDown() override { SetKey(nullptr); }
};

TEST(RoutedPacket, PaddedLengthIsTheNextMultipleOfEightAndAtLeastEight) {
  const std::pair<std::uint32_t, std::uint64_t> cases[] = {{0, 8},  {1, 8},       {8, 8},
                                                           {9, 16}, {4096, 4096}, {0xFFFFFFFF, 0x100000000}};
  for (auto [n, padded] : cases) EXPECT_EQ(PaddedLength(n), padded) << n;
}

TEST_F(RouterSecurity, ProtectThenUnprotectGivesTheBodyBackAcrossTheRoute) {
  CRouterSecurity client, server(RouterSide::kServer);
  for (std::uint32_t n : {0u, 1u, 5u, 8u, 9u, 4096u}) {
    const Bytes clear = Packet(n);
    const std::uint32_t size = kHeaderSize + static_cast<std::uint32_t>(PaddedLength(n));
    for (auto [from, to] : {std::pair{&client, &server}, std::pair{&server, &client}}) {
      const std::uint8_t* p = clear.data();
      ASSERT_TRUE(from->Protect(p)) << n;
      const Bytes sealed(p, p + size);
      // Bit 0 set, the length kept, every other header byte copied.
      EXPECT_EQ(sealed[kFlagsOffset], kProtected);
      EXPECT_EQ(Get32(sealed.data() + kLengthOffset), n);
      for (std::uint32_t i = 0; i < kHeaderSize; ++i) {
        if (i == kFlagsOffset) continue;
        EXPECT_EQ(sealed[i], clear[i]) << n << " at " << i;
      }
      if (n > 0) {
        EXPECT_NE(Bytes(sealed.begin() + kHeaderSize, sealed.begin() + kHeaderSize + n),
                  Bytes(clear.begin() + kHeaderSize, clear.end()));
      }
      const std::uint8_t* q = sealed.data();
      ASSERT_TRUE(to->Unprotect(q, size)) << n;
      EXPECT_EQ(Bytes(q, q + kHeaderSize + n), clear) << n;  // flags clear again
      // The work buffer's own result fed straight back reads as a copy does.
      const std::uint8_t* r = sealed.data();
      ASSERT_TRUE(to->Protect(r));
      const Bytes copy(r, r + size);
      ASSERT_TRUE(to->Unprotect(r, size));
      const Bytes fed_back(r, r + kHeaderSize + n);
      const std::uint8_t* c = copy.data();
      ASSERT_TRUE(to->Unprotect(c, size));
      EXPECT_EQ(fed_back, Bytes(c, c + kHeaderSize + n)) << n;
    }
  }
}

// Each direction has its own key: the same packet (same sender word and
// frame number) sent by a client and by a server never shares a key
// stream, and neither end reads what it sent itself.
TEST_F(RouterSecurity, ClientsAndServersProtectUnderKeysOfTheirOwn) {
  CRouterSecurity client, server(RouterSide::kServer);
  const Bytes clear = Packet(24);
  const std::uint8_t* p = clear.data();
  ASSERT_TRUE(client.Protect(p));
  const Bytes by_client(p, p + kHeaderSize + 24);
  p = clear.data();
  ASSERT_TRUE(server.Protect(p));
  const Bytes by_server(p, p + kHeaderSize + 24);
  EXPECT_NE(Bytes(by_client.begin() + kHeaderSize, by_client.end()),
            Bytes(by_server.begin() + kHeaderSize, by_server.end()));
  const std::uint8_t* q = by_client.data();
  ASSERT_TRUE(client.Unprotect(q, static_cast<std::uint32_t>(by_client.size())));
  EXPECT_NE(Bytes(q + kHeaderSize, q + kHeaderSize + 24), Bytes(clear.begin() + kHeaderSize, clear.end()));
  // One digest key: both ends vouch for the same bytes alike.
  EXPECT_EQ(client.Digest(by_client.data()), server.Digest(by_client.data()));
}

// Stored packets: the key text, the header and the body in, the bytes on the
// wire and the digest out. A change of the key derivation, the nonce layout,
// the cipher or the digest order changes them.
TEST_F(RouterSecurity, StoredPacketsComeOutByteForByte) {
  CRouterSecurity client, server(RouterSide::kServer);
  const struct {
    CRouterSecurity* side;
    std::uint32_t n;
    std::uint8_t seed;
    const char* sealed;
    std::uint64_t digest;
  } cases[] = {
      {&client, 0, 1,
       "0104070a0d101316011c1f2225282b2e3134373a3d404346494c4f5255585b5e6164676a6d7073760000000060b772d0651bddaa", 0},
      {&client, 5, 2,
       "0205080b0e111417011d202326292c2f3235383b3e4144474a4d505356595c5f6265686b6e71747705000000303bc6c8a65d6d88",
       9836266791738409313u},
      {&server, 5, 2,
       "0205080b0e111417011d202326292c2f3235383b3e4144474a4d505356595c5f6265686b6e717477050000009b005ed1a7348901",
       12439367412493235551u},
      {&client, 20, 3,
       "0306090c0f121518011e2124272a2d303336393c3f4245484b4e5154575a5d606366696c6f72757814000000cfb496a05f7a16fa0ab9dc"
       "a2662641b46c283b6e62731c17",
       7102030624677825u},
  };
  for (const auto& c : cases) {
    const Bytes clear = Packet(c.n, c.seed);
    const std::uint8_t* p = clear.data();
    ASSERT_TRUE(c.side->Protect(p));
    const std::size_t size = kHeaderSize + PaddedLength(c.n);
    EXPECT_EQ(Hex(p, size), c.sealed) << c.n;
    EXPECT_EQ(client.Digest(p), c.digest) << c.n;
  }
}

// The two ends of one link: RFC 7748's Alice dials, Bob accepts, with
// fixed nonces; agreed unless told otherwise.
struct LinkEnds {
  explicit LinkEnds(bool agree = true) {
    const Bytes alice = FromHex("77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a");
    const Bytes bob = FromHex("5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb");
    dialler = client.NewLinkWithPrivateKey(alice.data(), true);
    acceptor = server.NewLinkWithPrivateKey(bob.data(), false);
    if (agree) {
      EXPECT_TRUE(dialler->Agree(acceptor->GetPublicKey(), dialler_nonce.data(), acceptor_nonce.data()));
      EXPECT_TRUE(acceptor->Agree(dialler->GetPublicKey(), dialler_nonce.data(), acceptor_nonce.data()));
    }
  }
  ~LinkEnds() {
    dialler->Release();
    acceptor->Release();
  }
  static Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
  }
  CRouterSecurity client, server{RouterSide::kServer};
  const Bytes dialler_nonce = Bytes(router_link::kNonceSize, 0x11),
              acceptor_nonce = Bytes(router_link::kNonceSize, 0x22);
  IRouterLinkSecurity* dialler;
  IRouterLinkSecurity* acceptor;
};

// What one end of a link protects, the other reads back, and nothing else
// does: neither the router key's holder nor a relay with keys of its own.
TEST_F(RouterSecurity, TheEndsOfALinkReadEachOtherAndNobodyElse) {
  LinkEnds link;
  const Bytes clear = Packet(30);
  const std::uint32_t size = kHeaderSize + 32;
  std::vector<Bytes> sealed_by;
  for (auto [from, to] : {std::pair{link.dialler, link.acceptor}, std::pair{link.acceptor, link.dialler}}) {
    const std::uint8_t* p = clear.data();
    ASSERT_TRUE(from->Protect(p));
    const Bytes sealed(p, p + size);
    sealed_by.push_back(sealed);
    EXPECT_EQ(sealed[kFlagsOffset], kProtected);
    EXPECT_EQ(from->SentDigest(sealed.data()), to->ReceivedDigest(sealed.data()));
    const std::uint8_t* q = sealed.data();
    ASSERT_TRUE(to->Unprotect(q, size));
    EXPECT_EQ(Bytes(q, q + kHeaderSize + 30), clear);
    // The router key's holder can vouch for nothing and reads other bytes.
    for (CRouterSecurity* router : {&link.client, &link.server}) {
      EXPECT_NE(router->Digest(sealed.data()), from->SentDigest(sealed.data()));
      const std::uint8_t* r = sealed.data();
      ASSERT_TRUE(router->Unprotect(r, size));
      EXPECT_NE(Bytes(r + kHeaderSize, r + kHeaderSize + 30), Bytes(clear.begin() + kHeaderSize, clear.end()));
    }
  }
  // Each direction has keys of its own, and an end does not read itself.
  EXPECT_NE(sealed_by[0], sealed_by[1]);
  const std::uint8_t* own = sealed_by[0].data();
  ASSERT_TRUE(link.dialler->Unprotect(own, size));
  EXPECT_NE(Bytes(own + kHeaderSize, own + kHeaderSize + 30), Bytes(clear.begin() + kHeaderSize, clear.end()));

  // A relay that answers the dialler with a key of its own shares another
  // secret, and reads nothing the real acceptor is sent.
  IRouterLinkSecurity* relay = link.server.NewLink(false);
  ASSERT_TRUE(relay->Agree(link.dialler->GetPublicKey(), link.dialler_nonce.data(), link.acceptor_nonce.data()));
  const std::uint8_t* q = sealed_by[0].data();
  ASSERT_TRUE(relay->Unprotect(q, size));
  EXPECT_NE(Bytes(q + kHeaderSize, q + kHeaderSize + 30), Bytes(clear.begin() + kHeaderSize, clear.end()));
  EXPECT_NE(relay->ReceivedDigest(sealed_by[0].data()), link.dialler->SentDigest(sealed_by[0].data()));
  relay->Release();
}

TEST_F(RouterSecurity, ALinkRefusesEverythingUntilItsEndsAgreeOnce) {
  LinkEnds link(false);
  const Bytes clear = Packet(5);
  const std::uint8_t* p = clear.data();
  EXPECT_FALSE(link.dialler->Protect(p));
  EXPECT_EQ(p, clear.data());
  EXPECT_EQ(link.dialler->SentDigest(clear.data()), 0u);
  EXPECT_EQ(link.dialler->ReceivedDigest(clear.data()), 0u);
  Bytes flagged = clear;
  flagged[kFlagsOffset] = kProtected;
  flagged.resize(kHeaderSize + 8);
  const std::uint8_t* q = flagged.data();
  EXPECT_FALSE(link.acceptor->Unprotect(q, static_cast<std::uint32_t>(flagged.size())));
  // A point of small order gives no secret; the link stays unagreed, and
  // each end agrees once.
  const Bytes zero(router_link::kKeySize, 0);
  EXPECT_FALSE(link.acceptor->Agree(zero.data(), link.dialler_nonce.data(), link.acceptor_nonce.data()));
  EXPECT_FALSE(link.acceptor->Protect(p));
  ASSERT_TRUE(
      link.dialler->Agree(link.acceptor->GetPublicKey(), link.dialler_nonce.data(), link.acceptor_nonce.data()));
  EXPECT_FALSE(
      link.dialler->Agree(link.acceptor->GetPublicKey(), link.dialler_nonce.data(), link.acceptor_nonce.data()));
  EXPECT_TRUE(link.dialler->Protect(p));
  // Without a router key there are no links.
  SetKey("too short");
  CRouterSecurity keyless;
  EXPECT_EQ(keyless.NewLink(true), nullptr);
}

// Stored packets of a link under fixed keys (RFC 7748's pair, the test
// router key, fixed nonces): a change of the key exchange, the derivation
// or the direction's keys changes them.
TEST_F(RouterSecurity, StoredLinkPacketsComeOutByteForByte) {
  LinkEnds link;
  const struct {
    bool dialler;
    std::uint32_t n;
    const char* sealed;
    std::uint64_t digest;
  } cases[] = {
      {true, 5,
       "04070a0d10131619011f2225282b2e3134373a3d404346494c4f5255585b5e6164676a6d707376790500000091e71fc2b8096208",
       435058830280501063u},
      {false, 5,
       "04070a0d10131619011f2225282b2e3134373a3d404346494c4f5255585b5e6164676a6d7073767905000000924061b5de47217f",
       14146935101024366860u},
      {true, 20,
       "04070a0d10131619011f2225282b2e3134373a3d404346494c4f5255585b5e6164676a6d707376791400000091e71fc2b82e4c3d940e872"
       "a"
       "a62d412809809a82f32c58f2",
       13356102639405424869u},
  };
  for (const auto& c : cases) {
    IRouterLinkSecurity* side = c.dialler ? link.dialler : link.acceptor;
    const Bytes clear = Packet(c.n, 4);
    const std::uint8_t* p = clear.data();
    ASSERT_TRUE(side->Protect(p));
    const std::size_t size = kHeaderSize + PaddedLength(c.n);
    EXPECT_EQ(Hex(p, size), c.sealed) << c.dialler << c.n;
    EXPECT_EQ(side->SentDigest(p), c.digest) << c.dialler << c.n;
  }
}

TEST_F(RouterSecurity, TheKeyAndTheNamedFieldsDecide) {
  CRouterSecurity a, same;
  SetKey("another key of the router, 32ch");
  CRouterSecurity other(RouterSide::kServer);

  const Bytes clear = Packet(40);
  const std::uint8_t* p = clear.data();
  ASSERT_TRUE(a.Protect(p));
  const Bytes sealed(p, p + kHeaderSize + 40);
  // Another key reads nothing sensible and digests otherwise.
  const std::uint8_t* q = sealed.data();
  ASSERT_TRUE(other.Unprotect(q, static_cast<std::uint32_t>(sealed.size())));
  EXPECT_NE(Bytes(q + kHeaderSize, q + kHeaderSize + 40), Bytes(clear.begin() + kHeaderSize, clear.end()));
  EXPECT_EQ(a.Digest(sealed.data()), same.Digest(sealed.data()));
  EXPECT_NE(a.Digest(sealed.data()), other.Digest(sealed.data()));

  // The nonce is the words at 16 and 36: change one, the body changes.
  for (std::uint32_t at : {kBlockWordOffset, kField36Offset}) {
    Bytes moved = clear;
    moved[at] ^= 1;
    const std::uint8_t* m = moved.data();
    ASSERT_TRUE(a.Protect(m));
    EXPECT_NE(Bytes(m + kHeaderSize, m + kHeaderSize + 40), Bytes(sealed.begin() + kHeaderSize, sealed.end())) << at;
  }
  // The digest is seeded from the fields at 36 and 10, and covers the body.
  const std::uint64_t digest = a.Digest(clear.data());
  EXPECT_NE(digest, 0u);
  for (std::uint32_t at : {kField36Offset, kField10Offset, kHeaderSize + 39}) {
    Bytes changed = clear;
    changed[at] ^= 0x80;
    EXPECT_NE(a.Digest(changed.data()), digest) << at;
  }
  // Header bytes outside the seed do not count; an empty body digests to 0.
  Bytes elsewhere = clear;
  elsewhere[kBlockWordOffset] ^= 1;
  EXPECT_EQ(a.Digest(elsewhere.data()), digest);
  Bytes empty = Packet(0, 9);
  EXPECT_EQ(a.Digest(empty.data()), 0u);
}

TEST_F(RouterSecurity, UnprotectRefusesWhatItCannotTrust) {
  CRouterSecurity security;
  const Bytes clear = Packet(5);
  const std::uint8_t* p = clear.data();
  EXPECT_FALSE(security.Unprotect(p, static_cast<std::uint32_t>(clear.size())));  // bit 0 clear
  EXPECT_EQ(p, clear.data());

  ASSERT_TRUE(security.Protect(p));
  Bytes sealed(p, p + kHeaderSize + 8);
  const std::uint8_t* q = sealed.data();
  EXPECT_FALSE(security.Unprotect(q, kHeaderSize + 7));  // the padded body does not fit
  EXPECT_FALSE(security.Unprotect(q, kHeaderSize - 1));
  Put32(sealed.data() + kLengthOffset, 0xFFFFFFF0);  // a length far past the packet
  EXPECT_FALSE(security.Unprotect(q, static_cast<std::uint32_t>(sealed.size())));
  EXPECT_EQ(q, sealed.data());
}

TEST(RouterSecurityWithoutKey, RefusesToProtectAndSaysWhy) {
  SetKey("too short");
  corekit::LogCapture log;
  CRouterSecurity security;
  EXPECT_TRUE(log.Contains("holds no key of 16 characters or more"));
  const Bytes clear = Packet(5);
  const std::uint8_t* p = clear.data();
  EXPECT_FALSE(security.Protect(p));
  Bytes flagged = clear;
  flagged[kFlagsOffset] = kProtected;
  flagged.resize(kHeaderSize + 8);
  const std::uint8_t* q = flagged.data();
  EXPECT_FALSE(security.Unprotect(q, static_cast<std::uint32_t>(flagged.size())));
  EXPECT_EQ(security.Digest(clear.data()), 0u);
  SetKey(nullptr);
}

TEST_F(RouterSecurity, RoutesAndSwitches) {
  CRouterSecurity security;
  EXPECT_TRUE(security.GetSwitchA());
  EXPECT_TRUE(security.GetSwitchB());
  EXPECT_FALSE(security.SetSwitchA(false));
  EXPECT_FALSE(security.GetSwitchA());
  EXPECT_TRUE(security.SetSwitchB(true));

  Bytes seven = Packet(4);
  Put32(seven.data() + kHeaderSize, 7);
  EXPECT_FALSE(security.IsRouteAllowed(seven.data()));  // no routes yet
  security.SetRoutes({7});
  EXPECT_TRUE(security.HasRoute(7));
  EXPECT_TRUE(security.IsRouteAllowed(seven.data()));
  EXPECT_EQ(security.GetRoutes(), std::set<std::uint32_t>{7});
  // A body under 4 bytes is never allowed, whatever the set holds.
  Bytes short_body = Packet(3);
  std::memset(short_body.data() + kHeaderSize, 0, 3);
  security.SetRoutes({0, 7, 0x00FFFFFF});
  EXPECT_FALSE(security.IsRouteAllowed(short_body.data()));
  security.SetRoutes({});
  EXPECT_FALSE(security.IsRouteAllowed(seven.data()));
}

}  // namespace
