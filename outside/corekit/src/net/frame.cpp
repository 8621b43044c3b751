#include "net/frame.h"

#include <algorithm>
#include <cstring>

namespace corekit::net {
namespace {

using namespace routed_packet;

ComponentUserID GetId(const std::uint8_t* p) {
  const std::uint32_t first = Get32(p);
  const std::uint64_t value = Get32(p + 4) | std::uint64_t{Get32(p + 8)} << 32;
  return ComponentUserID(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first >> 16),
                         static_cast<std::int64_t>(value));
}

}  // namespace

PacketHeader ReadHeader(const std::uint8_t* packet) {
  PacketHeader h;
  h.sequence = Get32(packet);
  h.session = Get32(packet + 4);
  h.flags = packet[kFlagsOffset];
  h.type = static_cast<FrameType>(packet[kField10Offset] | packet[kField10Offset + 1] << 8);
  h.from = GetId(packet + 12);
  h.to = GetId(packet + 24);
  h.frame_number = Get32(packet + kField36Offset);
  h.payload_length = Get32(packet + kLengthOffset) - kEnvelopeSize;
  return h;
}

std::uint32_t PacketSize(const PacketHeader& h) { return kHeaderSize + kEnvelopeSize + h.payload_length; }

void WritePacket(const PacketHeader& h, const std::uint8_t* payload, std::uint8_t* p) {
  const std::uint32_t length = kEnvelopeSize + h.payload_length;
  Put32(p, h.sequence);
  Put32(p + 4, h.session);
  p[kFlagsOffset] = h.flags;
  p[9] = kVersion;
  p[kField10Offset] = static_cast<std::uint8_t>(h.type);
  p[kField10Offset + 1] = static_cast<std::uint8_t>(h.type >> 8);
  PutId(p + 12, h.from);
  PutId(p + 24, h.to);
  Put32(p + kField36Offset, h.frame_number);
  Put32(p + kLengthOffset, length);
  // The envelope repeats the fields at 0 and 12 from the values, not from
  // the bytes just stored: a wide load of those would wait for the stores.
  std::uint8_t* e = p + kHeaderSize;
  Put32(e, h.sequence);
  Put32(e + 4, h.session);
  PutId(e + 8, h.from);
  PutId(e + 20, h.to);
  if (h.payload_length > 0) std::memcpy(p + kHeaderSize + kEnvelopeSize, payload, h.payload_length);
}

std::vector<std::uint8_t> MakePacket(const PacketHeader& h, const std::uint8_t* payload, std::size_t room_before) {
  std::vector<std::uint8_t> packet(room_before + PacketSize(h));
  WritePacket(h, payload, packet.data() + room_before);
  return packet;
}

FrameReader::FrameReader(std::uint32_t keep, std::uint32_t max_frame)
    : keep_(keep < 4096 ? 4096 : keep), max_frame_(std::min(max_frame, kMaxFrame)) {}

void FrameReader::SetMaxFrame(std::uint32_t max_frame) { max_frame_ = std::min(max_frame, kMaxFrame); }

std::size_t FrameReader::RoomCapacity() const {
  const std::size_t live = end_ - begin_;
  // A long frame's room goes back once it was taken.
  std::size_t capacity = live == 0 && buffer_.size() > keep_ ? 0 : buffer_.size();
  // Room for what the frame still needs, grown by doubling.
  std::size_t want = 4096;
  if (live >= kPrefixSize) {
    const std::uint32_t length = Get32(buffer_.data() + begin_);
    if (length <= max_frame_) want = std::max<std::size_t>(want, kPrefixSize + length - live);
  }
  // A stream of small frames that filled the last read gets the read room.
  std::size_t least = 4096;
  if (filled_ && want <= read_room_) want = least = read_room_;
  if (capacity - live < least) {
    const std::size_t doubled = std::max<std::size_t>(2 * capacity, std::min<std::size_t>(keep_, 1u << 16));
    capacity = std::min(live + want, std::max(doubled, live + least));
  }
  return capacity;
}

std::uint8_t* FrameReader::Room(std::size_t* room) {
  const std::size_t capacity = RoomCapacity();
  if (begin_ == end_) {
    begin_ = end_ = 0;
    if (capacity < buffer_.size()) buffer_ = std::vector<std::uint8_t>();
  } else if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (capacity != buffer_.size()) buffer_.resize(capacity);
  *room = offered_ = buffer_.size() - end_;
  return buffer_.data() + end_;
}

void FrameReader::Commit(std::size_t received) {
  end_ += received;
  filled_ = received == offered_;
}

FrameReader::Status FrameReader::Next(const std::uint8_t** frame, std::uint32_t* size, const char** error) {
  if (const std::uint32_t length = WholeFrameSize(); length > 0) {
    *size = length;
    return TakeWhole(length, frame, error);
  }
  if (error_ == nullptr && end_ - begin_ >= kPrefixSize) {
    const std::uint32_t length = Get32(buffer_.data() + begin_);
    if (length > max_frame_) {
      error_ = max_frame_ < kMaxFrame ? "frame length over the limit of a link that has not proved itself"
                                      : "frame length over the limit";
    } else if (length < routed_packet::kHeaderSize) {
      error_ = "frame shorter than a packet header";
    }
  }
  if (error_ != nullptr) {
    *error = error_;
    return Status::kError;
  }
  return Status::kNeedMore;
}

void FrameReader::HandOver(std::vector<std::uint8_t>& block) {
  const std::size_t live = end_ - begin_;
  if (block.size() != buffer_.size()) block.resize(buffer_.size());
  if (live > 0) std::memcpy(block.data(), buffer_.data() + begin_, live);
  buffer_.swap(block);
  begin_ = 0;
  end_ = live;
}

}  // namespace corekit::net
