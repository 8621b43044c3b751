#pragma once
// The stand-in's wire form. On the socket every frame is a u32 length
// (little-endian) and that many bytes: a routed packet (44-byte header and
// body, corekit/router_security.h), followed, when the packet is protected,
// by its 8-byte keyed digest. Header use:
//   word 0  the message's sequence number (data)   word 1  the sender's session
//   byte 9  the version (1)   field 10  the frame type
//   block 12  the sender's id   block 24  the receiver's id (12-byte forms)
//   field 36  the sender's frame number (one counter for the whole process)
// Every body starts with an envelope repeating the sequence number, the
// session and both ids, so that the digest, which covers only the body and
// the fields at 10 and 36, vouches for all a receiver acts on; the message
// (or an acknowledgement) follows it. A hello carries its sender's fresh
// nonce for the link and its public key of the link's key exchange (zero
// without a router security); the dialling end's, which answers the
// accepting end's, may carry the proof of its account after them
// (account_proof.h). Hellos travel under the router key, everything after
// them under the link's own keys (corekit/router_security.h).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "corekit/component_user_id.h"
#include "corekit/pipe_router.h"
#include "corekit/router_security.h"

namespace corekit::net {

// A notice (from an accepting end to the dialling one) carries a router
// error and a text: u32 error, u32 text length, the text.
enum FrameType : std::uint16_t { kHello = 1, kData = 2, kAck = 3, kPing = 4, kNotice = 5 };

constexpr std::uint8_t kVersion = 1;
constexpr std::uint32_t kPrefixSize = 4;
constexpr std::uint32_t kDigestSize = 8;
constexpr std::uint32_t kEnvelopeSize = 32;
constexpr std::uint32_t kAckSize = 8;  // after the envelope: the acknowledged session and sequence number
constexpr std::uint32_t kNonceSize = router_link::kNonceSize;
constexpr std::uint32_t kLinkKeySize = router_link::kKeySize;
constexpr std::uint32_t kHelloSize = kNonceSize + kLinkKeySize;  // without a proof
constexpr std::uint32_t kProofSize = 32;
constexpr std::uint32_t kIdSize = 12;
constexpr std::uint32_t kNoticeHeadSize = 8;
constexpr std::uint32_t kMaxNoticeText = kMaxRouterText;
constexpr std::uint32_t kMaxMessage = routed_packet::kMaxBody - kEnvelopeSize;
constexpr std::uint32_t kMaxFrame = routed_packet::kHeaderSize + routed_packet::kMaxBody + kDigestSize;

// The fields of a packet header, host order.
struct PacketHeader {
  std::uint32_t sequence = 0;
  std::uint32_t session = 0;
  std::uint8_t flags = 0;
  FrameType type = kData;
  ComponentUserID from{ComponentUserID::kKindNone, 0, 0};
  ComponentUserID to{ComponentUserID::kKindNone, 0, 0};
  std::uint32_t frame_number = 0;
  std::uint32_t payload_length = 0;  // the bytes after the envelope
};

// Inline: a received frame's header alone takes a dozen of them.
inline std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
inline std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Inline as well: a frame's header takes a dozen, which then merge into
// wide stores.
inline void Put32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}
// An id's 12-byte wire form: the first word, then the value.
inline void PutId(std::uint8_t* p, const ComponentUserID& id) {
  Put32(p, id.FirstWord());
  const auto value = static_cast<std::uint64_t>(id.value);
  Put32(p + 4, static_cast<std::uint32_t>(value));
  Put32(p + 8, static_cast<std::uint32_t>(value >> 32));
}

// Reads the header of a sound packet (CheckFrame).
PacketHeader ReadHeader(const std::uint8_t* packet);
// Whether the envelope of a clear packet repeats its header: inline, as
// four wide compares, since every frame received asks it.
inline bool EnvelopeMatches(const std::uint8_t* packet) {
  const std::uint8_t* e = packet + routed_packet::kHeaderSize;
  std::uint64_t w[8];
  std::memcpy(w, e, 8);
  std::memcpy(w + 1, packet, 8);
  std::memcpy(w + 2, e + 8, 24);
  std::memcpy(w + 5, packet + 12, 24);
  return ((w[0] ^ w[1]) | (w[2] ^ w[5]) | (w[3] ^ w[6]) | (w[4] ^ w[7])) == 0;
}
// The bytes after the envelope.
inline const std::uint8_t* Payload(const std::uint8_t* packet) {
  return packet + routed_packet::kHeaderSize + kEnvelopeSize;
}
// A clear packet with the header, its envelope and payload_length bytes,
// after room_before bytes left for the caller (a frame's length).
std::vector<std::uint8_t> MakePacket(const PacketHeader& header, const std::uint8_t* payload,
                                     std::size_t room_before = 0);
// The same written at out, which has room for PacketSize(header) bytes.
std::uint32_t PacketSize(const PacketHeader& header);
void WritePacket(const PacketHeader& header, const std::uint8_t* payload, std::uint8_t* out);

// Why a frame (the bytes after its length) is not sound; null when it is:
// a known version and type, no unknown flags, a body that holds the
// envelope and what its type carries, and a length field that accounts for
// exactly the frame's bytes. Inline: every frame received is checked.
inline const char* CheckFrame(const std::uint8_t* frame, std::uint32_t size) {
  if (size < routed_packet::kHeaderSize) return "frame shorter than a packet header";
  if (frame[9] != kVersion) return "unknown frame version";
  const std::uint8_t flags = frame[routed_packet::kFlagsOffset];
  if ((flags & ~routed_packet::kProtected) != 0) return "unknown frame flags";
  const std::uint32_t length = Get32(frame + routed_packet::kLengthOffset);
  const bool is_protected = (flags & routed_packet::kProtected) != 0;
  const std::uint64_t expected = is_protected
                                     ? routed_packet::kHeaderSize + routed_packet::PaddedLength(length) + kDigestSize
                                     : std::uint64_t{routed_packet::kHeaderSize} + length;
  if (expected != size) return "frame length does not match its body length";
  if (length < kEnvelopeSize) return "frame body shorter than its envelope";
  const std::uint32_t carried = length - kEnvelopeSize;
  switch (frame[routed_packet::kField10Offset] | frame[routed_packet::kField10Offset + 1] << 8) {
    case kData: return nullptr;
    case kHello:
      return carried == kHelloSize || carried == kHelloSize + kProofSize ? nullptr : "hello of the wrong size";
    case kPing: return carried == 0 ? nullptr : "control frame with a body";
    case kAck: return carried == kAckSize ? nullptr : "acknowledgement of the wrong size";
    case kNotice:
      return carried >= kNoticeHeadSize && carried <= kNoticeHeadSize + kMaxNoticeText ? nullptr
                                                                                       : "notice of the wrong size";
  }
  return "unknown frame type";
}

// Cuts a received byte stream into frames. Nothing is read past the bytes
// received; a length over the reader's longest frame or under a header is
// refused before any of the frame's bytes are awaited. The buffer grows only
// as a frame's bytes arrive, by doubling, so that a length alone never costs
// its whole size.
class FrameReader {
 public:
  // keep: the capacity the buffer shrinks back to between long frames.
  // max_frame: the longest frame taken (at most kMaxFrame).
  explicit FrameReader(std::uint32_t keep, std::uint32_t max_frame = kMaxFrame);

  // The longest frame taken from now on (at most kMaxFrame).
  void SetMaxFrame(std::uint32_t max_frame);
  // The room a read gets, once a read filled the room it had, while the
  // frame under way is shorter: a page until set; more lets a link that
  // streams small frames take many of them a read.
  void SetReadRoom(std::uint32_t room) { read_room_ = room; }
  // The buffer's capacity now, and the one the next Room gives it.
  std::size_t Capacity() const { return buffer_.size(); }
  std::size_t RoomCapacity() const;
  // Room for at least one more byte to be received into.
  std::uint8_t* Room(std::size_t* room);
  void Commit(std::size_t received);

  enum class Status { kFrame, kNeedMore, kError };
  // The next whole frame: its bytes (valid until the next Room or
  // HandOver) or, on kError, why the stream is refused. A refused stream
  // stays refused.
  Status Next(const std::uint8_t** frame, std::uint32_t* size, const char** error);
  // The size of the frame Next would hand out now; 0 when it would not.
  // Inline, as TakeWhole: a burst's frames come by the ten thousand.
  std::uint32_t WholeFrameSize() const {
    if (error_ != nullptr || end_ - begin_ < kPrefixSize) return 0;
    const std::uint32_t length = Get32(buffer_.data() + begin_);
    if (length > max_frame_ || length < routed_packet::kHeaderSize || end_ - begin_ - kPrefixSize < length) return 0;
    return length;
  }
  // Next once WholeFrameSize gave length: the frame is checked, not cut
  // again.
  Status TakeWhole(std::uint32_t length, const std::uint8_t** frame, const char** error) {
    const std::uint8_t* f = buffer_.data() + begin_ + kPrefixSize;
    if (const char* why = CheckFrame(f, length)) {
      *error = error_ = why;
      return Status::kError;
    }
    begin_ += kPrefixSize + length;
    *frame = f;
    return Status::kFrame;
  }
  // The bytes of the frames taken go to the caller, in blocks kept from
  // one hand-over to the next: the buffer is swapped with block (resized to
  // its capacity) and the bytes of the frame under way go on in it.
  // Frames taken before stay valid in block until the caller lets it go.
  void HandOver(std::vector<std::uint8_t>& block);
  // Bytes received of a frame not yet whole.
  std::size_t Pending() const { return end_ - begin_; }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  std::uint32_t keep_;
  std::uint32_t max_frame_;
  std::uint32_t read_room_ = 4096;
  std::size_t offered_ = 0;  // the last Room's
  bool filled_ = false;      // the last Commit took all of it
  const char* error_ = nullptr;
};

}  // namespace corekit::net
