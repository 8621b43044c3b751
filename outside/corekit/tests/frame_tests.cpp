#include "net/frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

namespace corekit::net {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A packet carrying length bytes after its envelope; a protected one is
// given its padding and a digest's room.
Bytes Packet(FrameType type, std::uint32_t length, std::uint8_t flags = 0) {
  PacketHeader h;
  h.type = type;
  h.payload_length = length;
  h.flags = flags;
  h.from = ComponentUserID(1, 2, 1001);
  h.to = ComponentUserID(51, 0, 77);
  Bytes payload(length, 0xAB);
  Bytes p = MakePacket(h, payload.data());
  if (flags & routed_packet::kProtected)
    p.resize(routed_packet::kHeaderSize + routed_packet::PaddedLength(kEnvelopeSize + length) + kDigestSize);
  return p;
}

Bytes Framed(const Bytes& frame) {
  Bytes out(4);
  Put32(out.data(), static_cast<std::uint32_t>(frame.size()));
  out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

struct Feed {
  explicit Feed(const Bytes& bytes, std::size_t chunk = 1 << 20) {
    FrameReader reader(0);
    for (std::size_t at = 0; at < bytes.size() && error.empty();) {
      std::size_t room = 0;
      std::uint8_t* p = reader.Room(&room);
      const std::size_t n = std::min({room, chunk, bytes.size() - at});
      std::memcpy(p, bytes.data() + at, n);
      reader.Commit(n);
      at += n;
      for (;;) {
        const std::uint8_t* f = nullptr;
        std::uint32_t size = 0;
        const char* why = nullptr;
        const auto status = reader.Next(&f, &size, &why);
        if (status == FrameReader::Status::kNeedMore) break;
        if (status == FrameReader::Status::kError) {
          error = why;
          break;
        }
        frames.emplace_back(f, f + size);
      }
    }
    pending = reader.Pending();
  }
  std::vector<Bytes> frames;
  std::string error;
  std::size_t pending = 0;
};

TEST(FrameReader, CutsAStreamIntoItsFramesHoweverItArrives) {
  const Bytes a = Packet(kData, 5), b = Packet(kHello, kHelloSize), c = Packet(kData, 300000);
  Bytes stream = Framed(a);
  for (const Bytes* f : {&b, &c}) {
    const Bytes framed = Framed(*f);
    stream.insert(stream.end(), framed.begin(), framed.end());
  }
  for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, stream.size()}) {
    Feed feed(stream, chunk);
    EXPECT_EQ(feed.error, "") << chunk;
    ASSERT_EQ(feed.frames.size(), 3u) << chunk;
    EXPECT_EQ(feed.frames[0], a);
    EXPECT_EQ(feed.frames[1], b);
    EXPECT_EQ(feed.frames[2], c);
    EXPECT_EQ(feed.pending, 0u);
  }
  // A stream that stops inside a frame keeps what came as pending, no frame.
  Feed cut({stream.begin(), stream.begin() + 30});
  EXPECT_TRUE(cut.frames.empty());
  EXPECT_EQ(cut.pending, 30u);
}

// Handed over after every read that took frames, the reader's blocks keep
// the frames taken, and the frame under way goes on whole in the next
// block (of any size the caller had spare), however the stream is cut.
TEST(FrameReader, AHandOverKeepsTheFramesTakenAndGoesOnWithTheFrameUnderWay) {
  std::vector<Bytes> sent;
  Bytes stream;
  for (int i = 0; i < 60; ++i) {
    sent.push_back(Packet(kData, i == 20 ? 9000 : 3 * i));
    sent.back()[routed_packet::kHeaderSize + kEnvelopeSize - 1] = static_cast<std::uint8_t>(i);
    const Bytes framed = Framed(sent.back());
    stream.insert(stream.end(), framed.begin(), framed.end());
  }
  for (std::size_t chunk : {std::size_t{7}, std::size_t{500}, std::size_t{4096}, stream.size()}) {
    FrameReader reader(0);
    std::list<Bytes> blocks;  // handed out, kept to the end
    std::vector<std::pair<const std::uint8_t*, std::uint32_t>> taken;
    for (std::size_t at = 0; at < stream.size();) {
      std::size_t room = 0;
      std::uint8_t* p = reader.Room(&room);
      const std::size_t n = std::min({room, chunk, stream.size() - at});
      std::memcpy(p, stream.data() + at, n);
      reader.Commit(n);
      at += n;
      const std::size_t before = taken.size();
      const std::uint8_t* f = nullptr;
      std::uint32_t size = 0;
      const char* why = nullptr;
      while (reader.Next(&f, &size, &why) == FrameReader::Status::kFrame) taken.emplace_back(f, size);
      if (taken.size() == before) continue;
      blocks.push_back(Bytes(taken.size() % 3 == 0 ? 10 : 0, 0xEE));
      reader.HandOver(blocks.back());
    }
    ASSERT_EQ(taken.size(), sent.size()) << chunk;
    for (std::size_t i = 0; i < sent.size(); ++i)
      EXPECT_EQ(Bytes(taken[i].first, taken[i].first + taken[i].second), sent[i]) << chunk << " " << i;
    EXPECT_EQ(reader.Pending(), 0u);
  }
}

int TakeAll(FrameReader& reader) {
  int frames = 0;
  const std::uint8_t* f = nullptr;
  std::uint32_t size = 0;
  const char* why = nullptr;
  while (reader.Next(&f, &size, &why) == FrameReader::Status::kFrame) ++frames;
  return frames;
}

// A reader offers a page a read; given a larger read room, a stream of
// small frames that fills a page gets that room for its next read, while
// a read that does not fill its room, or a long frame, grows nothing.
TEST(FrameReader, AReadRoomLetsAStreamTakeManyFramesARead) {
  const Bytes framed = Framed(Packet(kData, 40));
  Bytes stream;
  for (int i = 0; i < 500; ++i) stream.insert(stream.end(), framed.begin(), framed.end());
  FrameReader reader(1 << 20);
  reader.SetReadRoom(64 << 10);
  int frames = 0;
  std::vector<std::size_t> rooms;
  for (std::size_t at = 0; at < stream.size();) {
    std::size_t room = 0;
    std::uint8_t* p = reader.Room(&room);
    rooms.push_back(room);
    const std::size_t n = std::min(room, stream.size() - at);
    std::memcpy(p, stream.data() + at, n);
    reader.Commit(n);
    at += n;
    frames += TakeAll(reader);
  }
  EXPECT_EQ(frames, 500);
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0], 4096u);
  EXPECT_GE(rooms[1], stream.size() - 4096);
  // The last read did not fill its room: the next keeps what the buffer has.
  std::size_t room = 0;
  std::memcpy(reader.Room(&room), framed.data(), framed.size());
  reader.Commit(framed.size());
  std::size_t next = 0;
  reader.Room(&next);
  EXPECT_LE(next, room);
  // Without a read room a full read gets a page again.
  FrameReader plain(1 << 20);
  std::uint8_t* p = plain.Room(&room);
  std::memcpy(p, stream.data(), room);
  plain.Commit(room);
  EXPECT_GT(TakeAll(plain), 0);
  plain.Room(&next);
  EXPECT_EQ(next, 4096u);
}

TEST(FrameReader, RefusesBadFramesBeforeReadingPastThem) {
  struct Case {
    const char* name;
    Bytes stream;
    const char* error;
  };
  Bytes huge(4);
  Put32(huge.data(), kMaxFrame + 1);  // refused from the prefix alone
  Bytes tiny(4 + 10, 0);
  Put32(tiny.data(), 10);
  Bytes version = Packet(kData, 3);
  version[9] = 2;
  Bytes type = Packet(kData, 3);
  type[10] = 9;
  Bytes flags = Packet(kData, 3, 0x02);
  Bytes length = Packet(kData, 3);
  Put32(length.data() + routed_packet::kLengthOffset, kEnvelopeSize + 4);
  Bytes no_envelope = Packet(kData, 0);
  no_envelope.resize(routed_packet::kHeaderSize + 10);
  Put32(no_envelope.data() + routed_packet::kLengthOffset, 10);
  Bytes padded = Packet(kData, 9, routed_packet::kProtected);
  padded.pop_back();  // one byte short of its digest
  Bytes hello = Packet(kHello, 2);
  Bytes ping = Packet(kPing, 1);
  Bytes ack = Packet(kAck, 4);
  const Case cases[] = {
      {"oversized length", huge, "frame length over the limit"},
      {"shorter than a header", tiny, "frame shorter than a packet header"},
      {"version", Framed(version), "unknown frame version"},
      {"type", Framed(type), "unknown frame type"},
      {"flags", Framed(flags), "unknown frame flags"},
      {"length field", Framed(length), "frame length does not match its body length"},
      {"no envelope", Framed(no_envelope), "frame body shorter than its envelope"},
      {"protected padding", Framed(padded), "frame length does not match its body length"},
      {"hello without its nonce", Framed(hello), "hello of the wrong size"},
      {"ping with a body", Framed(ping), "control frame with a body"},
      {"short ack", Framed(ack), "acknowledgement of the wrong size"},
  };
  for (const Case& c : cases) {
    Bytes stream = Framed(Packet(kData, 1));  // a good frame first is still delivered
    stream.insert(stream.end(), c.stream.begin(), c.stream.end());
    Feed feed(stream, 3);
    EXPECT_EQ(feed.frames.size(), 1u) << c.name;
    EXPECT_EQ(feed.error, c.error) << c.name;
  }
  // Protected frames carry their padded body and the digest.
  EXPECT_EQ(
      CheckFrame(Packet(kData, 9, routed_packet::kProtected).data(), routed_packet::kHeaderSize + 48 + kDigestSize),
      nullptr);
}

TEST(Frame, HeaderFieldsRoundTripAndTheEnvelopeRepeatsThem) {
  PacketHeader h;
  h.sequence = 0xFFFFFFF0;
  h.session = 77;
  h.type = kAck;
  h.from = ComponentUserID(2, 0x1234, -5);
  h.to = ComponentUserID(51, 7, 0x5155455545000000);
  h.frame_number = 123456;
  h.payload_length = 8;
  const Bytes body(8, 1);
  Bytes p = MakePacket(h, body.data());
  ASSERT_EQ(p.size(), 44u + kEnvelopeSize + 8);
  EXPECT_EQ(CheckFrame(p.data(), static_cast<std::uint32_t>(p.size())), nullptr);
  EXPECT_TRUE(EnvelopeMatches(p.data()));
  EXPECT_EQ(Bytes(Payload(p.data()), Payload(p.data()) + 8), body);
  const PacketHeader r = ReadHeader(p.data());
  EXPECT_EQ(r.payload_length, 8u);
  EXPECT_EQ(r.sequence, h.sequence);
  EXPECT_EQ(r.session, h.session);
  EXPECT_EQ(r.type, kAck);
  EXPECT_EQ(r.from.FirstWord(), h.from.FirstWord());
  EXPECT_EQ(r.from.value, -5);
  EXPECT_EQ(r.to.value, h.to.value);
  EXPECT_EQ(r.frame_number, 123456u);
  // The id blocks are the 12-byte stream form: first word, then the value.
  EXPECT_EQ(Get32(p.data() + 12), 2u | 0x1234u << 16);
  EXPECT_EQ(Get32(p.data() + 16), 0xFFFFFFFBu);
  // A header changed after the fact no longer matches its envelope.
  for (std::size_t at : {0u, 4u, 12u, 20u, 24u, 35u}) {
    Bytes changed = p;
    changed[at] ^= 1;
    EXPECT_FALSE(EnvelopeMatches(changed.data())) << at;
  }
}

}  // namespace
}  // namespace corekit::net
