/*
 * Turns QoS messages into big-endian datagrams and back. EncodeInto writes the head with a zero
 * body length, lets EncodeBody append the fields of whichever body the variant holds, then patches
 * the measured length in. Decode reads the head, picks the body form by its command and uses the
 * two received lengths to find where head and body end. Reader keeps the first failure and turns
 * later reads into zeros, so the decoding code reads straight through and Decode checks once at
 * the end. EncodeBody and DecodeBody must keep the same field order.
 */
#include "qos_server/codec.h"

#include <cstring>

namespace qos_server {
namespace {

// String limits count the closing 0, so an address has at most 31 characters and a text at most
// 127. Decoding applies these limits.
constexpr std::size_t kIpSize = 32;
constexpr std::size_t kTextSize = 128;
constexpr std::size_t kMaxQos = 32, kMaxServers = 32, kMaxGameServers = 64, kMaxEntries = 8;
// kMaxBytes limits the length in bytes of reserved and blob, where the other maxima count list
// elements.
constexpr std::size_t kMaxIntegers = 30, kMaxTexts = 10, kMaxBytes = 512;

// Appends to a vector it does not own, which must outlive it. Set16 takes an offset from the
// vector's start, so a message has to begin at offset 0.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  // High byte first: kMagic, 30066 or 0x7572, goes out as 0x75 0x72.
  void U16(std::uint16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
    out_.push_back(static_cast<std::uint8_t>(v));
  }
  void U32(std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  // The length counts the closing 0: "abc" is written as 0 0 0 4, the three letters and a 0, and
  // an empty text as length 1 and a 0.
  void Text(const std::string& text) {
    U32(static_cast<std::uint32_t>(text.size() + 1));
    out_.insert(out_.end(), text.begin(), text.end());
    out_.push_back(0);
  }
  void Bytes(const std::string& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  void Time(const qos_server::Time& t) {
    I32(t.seconds);
    I32(t.microseconds);
  }
  // Overwrites two bytes already written, for a length known only after what it measures.
  void Set16(std::size_t at, std::size_t v) {
    out_[at] = static_cast<std::uint8_t>(v >> 8);
    out_[at + 1] = static_cast<std::uint8_t>(v);
  }
  std::size_t Size() const { return out_.size(); }

 private:
  std::vector<std::uint8_t>& out_;
};

// A cursor over bytes it does not own, with pos_ never past size_. Once a read fails the position
// stays put, numbers read as 0 and strings as empty, so a caller may go on reading and ask ok()
// later.
class Reader {
 public:
  Reader(const std::uint8_t* bytes, std::size_t size) : p_(bytes), size_(size) {}
  bool ok() const { return error_ == nullptr; }
  const char* error() const { return error_; }
  std::size_t Pos() const { return pos_; }
  void Fail(const char* why) {
    // The first reason is kept, since later failures may only follow from it.
    if (error_ == nullptr) error_ = why;
  }
  bool Need(std::size_t n) {
    // Comparing with what is left, instead of adding n to pos_, cannot overflow even for a length
    // of 0xFFFFFFFF.
    if (!ok() || n > size_ - pos_) {
      Fail("too short");
      return false;
    }
    return true;
  }
  std::uint16_t U16() {
    if (!Need(2)) return 0;
    const std::uint16_t v = static_cast<std::uint16_t>(p_[pos_] << 8 | p_[pos_ + 1]);
    pos_ += 2;
    return v;
  }
  std::uint32_t U32() {
    if (!Need(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | p_[pos_ + i];
    pos_ += 4;
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::string Text(std::size_t size) {
    const std::uint32_t length = U32();
    if (!Need(length)) return {};
    // Length 0 is ruled out first, because the last test would otherwise look at the byte before
    // the text.
    if (length == 0 || length > size || p_[pos_ + length - 1] != 0) {
      Fail("a bad string");
      return {};
    }
    std::string text(reinterpret_cast<const char*>(p_ + pos_), length - 1);
    pos_ += length;
    // The position has moved by the full length, whatever is kept: "ab", 0, "c", 0 with length 5
    // gives "ab", which is written again with length 3.
    return text.substr(0, std::strlen(text.c_str()));  // the text ends at its first 0
  }
  std::string Bytes(std::size_t n) {
    if (!Need(n)) return {};
    std::string bytes(reinterpret_cast<const char*>(p_ + pos_), n);
    pos_ += n;
    return bytes;
  }
  // A count of the wire's width; above max fails, 0 or less is none.
  std::size_t Count(std::int64_t value, std::size_t max) {
    // The 64-bit value keeps signed and unsigned counts apart: 0xFFFFFFFF read by U32 is over the
    // maximum, but read by I32 it is -1 and means none.
    if (value > static_cast<std::int64_t>(max)) {
      Fail("a count over its maximum");
      return 0;
    }
    return value > 0 ? static_cast<std::size_t>(value) : 0;
  }
  qos_server::Time Time() {
    qos_server::Time t;
    t.seconds = I32();
    t.microseconds = I32();
    return t;
  }
  // Reading goes on where a part's length says it ends.
  void EndPart(std::size_t start, std::size_t length) {
    if (!ok()) return;
    // The part may neither end before what was already read nor run past the datagram. With 16
    // head bytes read, a length of 20 skips four unknown bytes, while 12 fails.
    if (length < pos_ - start || length > size_ - start) return Fail("a bad part length");
    pos_ = start + length;
  }

 private:
  const std::uint8_t* p_;
  std::size_t size_;
  std::size_t pos_ = 0;
  const char* error_ = nullptr;
};

// Writes the body without its length. A monostate body writes nothing.
void EncodeBody(Writer& w, const Body& body) {
  if (const auto* r = std::get_if<SpeedTestRequest>(&body)) {
    w.Time(r->client_send);
  } else if (const auto* s = std::get_if<SpeedTestResult>(&body)) {
    w.Time(s->client_send);
    w.Time(s->server_receive);
    w.Time(s->server_send);
  } else if (const auto* q = std::get_if<GetRequest>(&body)) {
    w.I32(q->business_id);
    w.U16(q->flags);
    w.U16(q->speed_flag);
    if (q->speed_flag == 1) {
      w.U16(q->speed.round_trip);
      w.U16(q->speed.deviation);
      w.U16(q->speed.lost_rate);
      w.U16(q->speed.reserved);
    }
  } else if (const auto* a = std::get_if<GetAnswer>(&body)) {
    w.U16(a->score);
    w.U16(static_cast<std::uint16_t>(a->qos.size()));
    w.U16(a->group_id);
    w.U16(a->flags);
    for (const QosValue& v : a->qos) {
      w.I32(v.id);
      w.I32(v.value);
      w.I32(v.duration);
    }
    w.U32(static_cast<std::uint32_t>(a->servers.size()));
    for (const ServerAddress& server : a->servers) {
      w.Text(server.ip);
      w.U32(server.port);
    }
    w.Text(a->mask);
    w.I32(static_cast<std::int32_t>(a->game_servers.size()));
    for (const std::string& g : a->game_servers) w.Text(g);
  } else if (const auto* rep = std::get_if<ReportBody>(&body)) {
    w.I32(rep->business_id);
    w.Text(rep->client_id);
    w.Text(rep->server_id);
    w.I32(static_cast<std::int32_t>(rep->entries.size()));
    for (const ReportEntry& e : rep->entries) {
      w.I32(e.qos_id);
      w.I32(e.value);
      w.I32(e.description);
      // The description selects the form that follows; with a value other than 0, 1 or 2 the entry
      // ends after its three numbers.
      if (e.description == 0) {
        w.I32(e.none_reserved);
      } else if (e.description == 1) {
        w.I32(e.uin);
        w.I32(e.time);
        const AdInfo& ad = e.ad;
        w.I32(ad.stat_type);
        w.I32(ad.stat_id);
        w.I32(ad.reserved1);
        w.I32(ad.reserved2);
        w.Text(ad.ip);
        w.I32(static_cast<std::int32_t>(ad.integers.size()));
        for (const std::int32_t v : ad.integers) w.I32(v);
        w.I32(static_cast<std::int32_t>(ad.texts.size()));
        for (const std::string& t : ad.texts) w.Text(t);
        // Raw bytes behind their own length, with no closing 0, so they may hold zeros themselves.
        w.I32(static_cast<std::int32_t>(ad.reserved.size()));
        w.Bytes(ad.reserved);
        w.I32(static_cast<std::int32_t>(ad.blob.size()));
        w.Bytes(ad.blob);
      } else if (e.description == 2) {
        w.I32(static_cast<std::int32_t>(e.integers.size()));
        for (const std::int32_t v : e.integers) w.I32(v);
        w.I32(static_cast<std::int32_t>(e.texts.size()));
        for (const std::string& t : e.texts) w.Text(t);
      }
    }
  }
}

void DecodeAdInfo(Reader& r, AdInfo& ad) {
  ad.stat_type = r.I32();
  ad.stat_id = r.I32();
  ad.reserved1 = r.I32();
  ad.reserved2 = r.I32();
  ad.ip = r.Text(kIpSize);
  // The count is checked before the resize, so a received number can't make the list larger than
  // 30. After a failure it is 0 and the list stays empty.
  ad.integers.resize(r.Count(r.I32(), kMaxIntegers));
  for (std::int32_t& v : ad.integers) v = r.I32();
  ad.texts.resize(r.Count(r.I32(), kMaxTexts));
  for (std::string& t : ad.texts) t = r.Text(kTextSize);
  ad.reserved = r.Bytes(r.Count(r.I32(), kMaxBytes));
  ad.blob = r.Bytes(r.Count(r.I32(), kMaxBytes));
}

Body DecodeBody(Reader& r, std::uint16_t command) {
  switch (command) {
    case kSpeedTestRequest: return SpeedTestRequest{r.Time()};
    case kSpeedTestResult: {
      SpeedTestResult s;
      s.client_send = r.Time();
      s.server_receive = r.Time();
      s.server_send = r.Time();
      return s;
    }
    case kGetRequest: {
      GetRequest q;
      q.business_id = r.I32();
      q.flags = r.U16();
      q.speed_flag = r.U16();
      // A flag of 1 brings four more numbers and 0 brings none; 2 or more fails as a count over
      // its maximum.
      if (r.Count(q.speed_flag, 1) == 1) {
        q.speed.round_trip = r.U16();
        q.speed.deviation = r.U16();
        q.speed.lost_rate = r.U16();
        q.speed.reserved = r.U16();
      }
      return q;
    }
    case kGetAnswer: {
      GetAnswer a;
      a.score = r.U16();
      // On the wire this count comes before the group and flags, but its list comes after them, so
      // it is held until then.
      const std::uint16_t qos_count = r.U16();
      a.group_id = r.U16();
      a.flags = r.U16();
      a.qos.resize(r.Count(qos_count, kMaxQos));
      for (QosValue& v : a.qos) {
        v.id = r.I32();
        v.value = r.I32();
        v.duration = r.I32();
      }
      a.servers.resize(r.Count(r.U32(), kMaxServers));
      for (ServerAddress& s : a.servers) {
        s.ip = r.Text(kIpSize);
        s.port = r.U32();
      }
      a.mask = r.Text(kIpSize);
      a.game_servers.resize(r.Count(r.I32(), kMaxGameServers));
      for (std::string& g : a.game_servers) g = r.Text(kIpSize);
      return a;
    }
    case kReport: {
      ReportBody rep;
      rep.business_id = r.I32();
      rep.client_id = r.Text(kIpSize);
      rep.server_id = r.Text(kIpSize);
      rep.entries.resize(r.Count(r.I32(), kMaxEntries));
      for (ReportEntry& e : rep.entries) {
        e.qos_id = r.I32();
        e.value = r.I32();
        e.description = r.I32();
        if (e.description == 0) {
          e.none_reserved = r.I32();
        } else if (e.description == 1) {
          e.uin = r.I32();
          e.time = r.I32();
          DecodeAdInfo(r, e.ad);
        } else if (e.description == 2) {
          e.integers.resize(r.Count(r.I32(), kMaxIntegers));
          for (std::int32_t& v : e.integers) v = r.I32();
          e.texts.resize(r.Count(r.I32(), kMaxTexts));
          for (std::string& t : e.texts) t = r.Text(kTextSize);
        }
        // Stops at the first broken entry, as the remaining ones would only read zeros.
        if (!r.ok()) break;
      }
      return rep;
    }
    // An unknown command is no failure: its body stays unread and Decode skips it by the body
    // length.
    default: return std::monostate{};
  }
}

std::uint16_t CommandOf(const Message& m) {
  // The cases are positions in the Body variant, so reordering its types means changing them here.
  // Index 0, monostate, keeps the head's own command.
  switch (m.body.index()) {
    case 1: return kSpeedTestRequest;
    case 2: return kSpeedTestResult;
    case 3: return kGetRequest;
    case 4: return kGetAnswer;
    case 5: return kReport;
    default: return m.head.command;
  }
}

}  // namespace

std::vector<std::uint8_t> Encode(const Message& message, int extra_head_bytes) {
  std::vector<std::uint8_t> out;
  EncodeInto(message, out, extra_head_bytes);
  return out;
}

void EncodeInto(const Message& message, std::vector<std::uint8_t>& out, int extra_head_bytes) {
  out.clear();
  Writer w(out);
  const Head& h = message.head;
  w.U16(h.magic);
  w.U16(static_cast<std::uint16_t>(kHeadLength + extra_head_bytes));
  w.U16(0);  // the body's length, once known
  w.U16(CommandOf(message));
  w.I32(h.protocol_version);
  w.U32(h.seq);
  // The count must not be negative, as it is converted to an unsigned size. These zeros belong to
  // the head, so the body's start is taken after them.
  out.insert(out.end(), static_cast<std::size_t>(extra_head_bytes), 0);
  const std::size_t body_start = w.Size();
  EncodeBody(w, message.body);
  // Offset 4 is the body length, after magic and head length. A speed test request has two 4-byte
  // numbers, so 8 is written there.
  w.Set16(4, w.Size() - body_start);
}

std::optional<Message> Decode(const std::uint8_t* bytes, std::size_t size, std::string* error) {
  Reader r(bytes, size);
  Message m;
  m.head.magic = r.U16();
  m.head.head_length = r.U16();
  m.head.body_length = r.U16();
  m.head.command = r.U16();
  m.head.protocol_version = r.I32();
  m.head.seq = r.U32();
  // Moves past any extra head bytes, so that the body is read from where the sender's head really
  // ends.
  r.EndPart(0, m.head.head_length);
  const std::size_t body_start = r.Pos();
  if (r.ok()) m.body = DecodeBody(r, m.head.command);
  r.EndPart(body_start, m.head.body_length);
  if (!r.ok()) {
    if (error != nullptr) *error = r.error();
    return std::nullopt;
  }
  return m;
}

}  // namespace qos_server
