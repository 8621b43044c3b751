#include "qos/transport/zpl.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace {

constexpr int kNewest = INT_MAX;

std::uint64_t ReadHost(const std::uint8_t* p, unsigned width) {
  switch (width) {
    case 1: return *p;
    case 2: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    default: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

void WriteHost(std::uint8_t* p, unsigned width, std::uint64_t value) {
  switch (width) {
    case 1: *p = static_cast<std::uint8_t>(value); break;
    case 2: {
      const auto v = static_cast<std::uint16_t>(value);
      std::memcpy(p, &v, 2);
      break;
    }
    default: {
      const auto v = static_cast<std::uint32_t>(value);
      std::memcpy(p, &v, 4);
      break;
    }
  }
}

void PutBigEndian(std::uint8_t* p, unsigned width, std::uint64_t value) {
  switch (width) {
    case 4: {
      const std::uint32_t v = __builtin_bswap32(static_cast<std::uint32_t>(value));
      std::memcpy(p, &v, 4);
      return;
    }
    case 2: {
      const std::uint16_t v = __builtin_bswap16(static_cast<std::uint16_t>(value));
      std::memcpy(p, &v, 2);
      return;
    }
    default:
      for (unsigned i = 0; i < width; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
  }
}

std::uint64_t GetBigEndian(const std::uint8_t* p, unsigned width) {
  switch (width) {
    case 4: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return __builtin_bswap32(v);
    }
    case 2: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return __builtin_bswap16(v);
    }
    default: {
      std::uint64_t value = 0;
      for (unsigned i = 0; i < width; ++i) value = (value << 8) | p[i];
      return value;
    }
  }
}

// count values of width bytes (2 or 4), unit bytes apart in memory, from
// memory into big-endian on the wire and back.
template <class Word>
void ToWire(std::uint8_t* out, const std::uint8_t* host, std::size_t unit, int count) {
  for (int i = 0; i < count; ++i, host += unit, out += sizeof(Word)) {
    Word v;
    std::memcpy(&v, host, sizeof v);
    v = sizeof v == 4 ? static_cast<Word>(__builtin_bswap32(v)) : static_cast<Word>(__builtin_bswap16(v));
    std::memcpy(out, &v, sizeof v);
  }
}
template <class Word>
void FromWire(std::uint8_t* host, const std::uint8_t* in, std::size_t unit, int count) {
  for (int i = 0; i < count; ++i, host += unit, in += sizeof(Word)) {
    Word v;
    std::memcpy(&v, in, sizeof v);
    v = sizeof v == 4 ? static_cast<Word>(__builtin_bswap32(v)) : static_cast<Word>(__builtin_bswap16(v));
    std::memcpy(host, &v, sizeof v);
  }
}

// count values of W bytes packed side by side, from memory order to
// big-endian or back (the swap is its own inverse), a 64-bit word at a time.
template <unsigned W>
inline __attribute__((always_inline)) void Swapped(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
  if constexpr (W == 1) {
    std::memcpy(to, from, count);
  } else {
    const std::size_t bytes = count * W;
    std::size_t i = 0;
    const auto swap = [](std::uint64_t v) {
      if constexpr (W == 4) {
        v = __builtin_bswap64(v);
        return (v >> 32) | (v << 32);
      } else {
        return ((v & 0x00FF00FF00FF00FFull) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFull);
      }
    };
    for (; i + 16 <= bytes; i += 16) {
      std::uint64_t a, b;
      std::memcpy(&a, from + i, 8);
      std::memcpy(&b, from + i + 8, 8);
      a = swap(a);
      b = swap(b);
      std::memcpy(to + i, &a, 8);
      std::memcpy(to + i + 8, &b, 8);
    }
    if (i + 8 <= bytes) {
      std::uint64_t a;
      std::memcpy(&a, from + i, 8);
      a = swap(a);
      std::memcpy(to + i, &a, 8);
      i += 8;
    }
    for (; i < bytes; i += W) {
      if constexpr (W == 4) {
        std::uint32_t v;
        std::memcpy(&v, from + i, 4);
        v = __builtin_bswap32(v);
        std::memcpy(to + i, &v, 4);
      } else {
        std::uint16_t v;
        std::memcpy(&v, from + i, 2);
        v = __builtin_bswap16(v);
        std::memcpy(to + i, &v, 2);
      }
    }
  }
}

// An integer field of the structure at host, with its sign.
std::int64_t ReadRef(const std::uint8_t* host, const zpl_ref& ref) {
  const std::uint64_t raw = ReadHost(host + ref.offset, ref.width);
  if (!ref.is_signed) return static_cast<std::int64_t>(raw);
  return ref.width == 2   ? static_cast<std::int16_t>(raw)
         : ref.width == 1 ? static_cast<std::int8_t>(raw)
                          : static_cast<std::int32_t>(raw);
}

const zpl_entry* FindMember(const zpl_meta& u, std::int64_t id) {
  const int n = u.entry_count;
  if (n == 0) return nullptr;
  const auto holds = [id](const zpl_entry& m) { return m.id_low <= id && id <= m.id_high; };
  const std::int64_t direct = id - u.entries[0].id_low;
  if (direct >= 0 && direct < n && holds(u.entries[direct])) return &u.entries[direct];
  if (n >= 16) {
    int low = 0, high = n - 1;
    while (low <= high) {
      const int mid = (low + high) / 2;
      if (holds(u.entries[mid])) return &u.entries[mid];
      if (id < u.entries[mid].id_low)
        high = mid - 1;
      else
        low = mid + 1;
    }
    return nullptr;
  }
  for (int i = 0; i < n; ++i)
    if (holds(u.entries[i])) return &u.entries[i];
  return nullptr;
}

struct Frame {
  const zpl_meta* meta;
  std::size_t host;        // this structure's offset in the top structure
  std::size_t wire_start;  // where it began on the wire
  int cutoff;
  int entry, end;            // the entries still to walk
  int element, count;        // elements of the current struct or union entry; element -1 before it
  const zpl_length* length;  // of the entry that holds this part, relative to the parent
  std::size_t parent_host, parent_wire;
};

// Packing: the structure is read, the wire written.
class Packer {
 public:
  Packer(const std::uint8_t* host, std::uint8_t* out, std::size_t capacity)
      : host_(host), out_(out), capacity_(capacity) {}

  const std::uint8_t* Host() const { return host_; }
  std::size_t Pos() const { return pos_; }
  // What a run of the same packing moved on.
  void Take(const Packer& other) { pos_ = other.pos_; }

  [[gnu::always_inline]] int Scalars(const zpl_entry& e, std::size_t at, int count) {
    const unsigned width = e.base == zpl_base::char8 ? 1 : e.base == zpl_base::smalluint ? 2 : 4;
    if (static_cast<std::size_t>(count) * width > capacity_ - pos_) return kZplErrShortBuffer;
    if (width == 1) {
      std::memcpy(out_ + pos_, host_ + at, static_cast<std::size_t>(count));
      pos_ += static_cast<std::size_t>(count);
      return 0;
    }
    if (width == 4)
      ToWire<std::uint32_t>(out_ + pos_, host_ + at, e.unit, count);
    else
      ToWire<std::uint16_t>(out_ + pos_, host_ + at, e.unit, count);
    pos_ += static_cast<std::size_t>(count) * width;
    return 0;
  }

  // count values of W bytes side by side in memory; a run cut short
  // takes the values that fit, as field after field would.
  template <unsigned W>
  [[gnu::always_inline]] int One(std::size_t at) {
    if (capacity_ - pos_ < W) return kZplErrShortBuffer;
    Swapped<W>(out_ + pos_, host_ + at, 1);
    pos_ += W;
    return 0;
  }

  template <unsigned W>
  [[gnu::always_inline]] int Words(std::size_t at, std::size_t count, bool run) {
    int result = 0;
    if (count * W > capacity_ - pos_) {
      if (!run) return kZplErrShortBuffer;
      count = (capacity_ - pos_) / W;
      result = kZplErrShortBuffer;
    }
    Swapped<W>(out_ + pos_, host_ + at, count);
    pos_ += count * W;
    return result;
  }

  [[gnu::always_inline]] int Strings(const zpl_entry& e, std::size_t at, int count) {
    for (int i = 0; i < count; ++i, at += e.unit) {
      const auto* text = reinterpret_cast<const char*>(host_ + at);
      const std::size_t length = strnlen(text, e.unit);
      if (length >= e.unit) return kZplErrStringLength;
      if (e.prefix + length + 1 > capacity_ - pos_) return kZplErrShortBuffer;
      PutBigEndian(out_ + pos_, e.prefix, length + 1);
      std::memcpy(out_ + pos_ + e.prefix, text, length + 1);
      pos_ += e.prefix + length + 1;
    }
    return 0;
  }

  int Newer(const zpl_entry&, std::size_t) { return 0; }

  // The part's packed length overwrites its length field on the wire.
  [[gnu::always_inline]] int EndPart(const zpl_length& field, std::size_t, std::size_t wire_base,
                                     std::size_t part_start) {
    const std::size_t at = wire_base + field.wire_offset;
    if (at + field.width <= pos_) PutBigEndian(out_ + at, field.width, pos_ - part_start);
    return 0;
  }

 private:
  const std::uint8_t* host_;
  std::uint8_t* out_;
  std::size_t capacity_;
  std::size_t pos_ = 0;
};

// Unpacking: the wire is read, the structure written.
class Unpacker {
 public:
  Unpacker(std::uint8_t* host, const std::uint8_t* in, std::size_t length) : host_(host), in_(in), length_(length) {}

  const std::uint8_t* Host() const { return host_; }
  std::size_t Pos() const { return pos_; }
  std::size_t Filled() const { return filled_; }
  // What a run of the same unpacking moved on.
  void Take(const Unpacker& other) {
    pos_ = other.pos_;
    filled_ = other.filled_;
  }

  [[gnu::always_inline]] int Scalars(const zpl_entry& e, std::size_t at, int count) {
    const unsigned width = e.base == zpl_base::char8 ? 1 : e.base == zpl_base::smalluint ? 2 : 4;
    if (static_cast<std::size_t>(count) * width > length_ - pos_) return kZplErrShortBuffer;
    Fill(at, static_cast<std::size_t>(count) * e.unit);
    if (width == 1) {
      std::memcpy(host_ + at, in_ + pos_, static_cast<std::size_t>(count));
      pos_ += static_cast<std::size_t>(count);
      return 0;
    }
    if (width == 4)
      FromWire<std::uint32_t>(host_ + at, in_ + pos_, e.unit, count);
    else
      FromWire<std::uint16_t>(host_ + at, in_ + pos_, e.unit, count);
    pos_ += static_cast<std::size_t>(count) * width;
    return 0;
  }

  // count values of W bytes side by side in memory; a run cut short
  // takes the values that fit, as field after field would.
  template <unsigned W>
  [[gnu::always_inline]] int One(std::size_t at) {
    if (length_ - pos_ < W) return kZplErrShortBuffer;
    Fill(at, W);
    Swapped<W>(host_ + at, in_ + pos_, 1);
    pos_ += W;
    return 0;
  }

  template <unsigned W>
  [[gnu::always_inline]] int Words(std::size_t at, std::size_t count, bool run) {
    int result = 0;
    if (count * W > length_ - pos_) {
      if (!run) return kZplErrShortBuffer;
      count = (length_ - pos_) / W;
      result = kZplErrShortBuffer;
      if (count == 0) return result;
    }
    Fill(at, count * W);
    Swapped<W>(host_ + at, in_ + pos_, count);
    pos_ += count * W;
    return result;
  }

  [[gnu::always_inline]] int Strings(const zpl_entry& e, std::size_t at, int count) {
    return e.prefix == 4 ? Texts<4>(e, at, count) : Texts<0>(e, at, count);
  }

  // A field the sender's version did not have: its default, else zeros.
  int Newer(const zpl_entry& e, std::size_t at) {
    const std::size_t bytes = static_cast<std::size_t>(e.count) * e.unit;
    std::memset(host_ + at, 0, bytes);
    Fill(at, bytes);
    for (std::size_t slot = at; slot < at + bytes; slot += e.unit) {
      if (e.default_text != nullptr && e.base == zpl_base::string)
        std::memcpy(host_ + slot, e.default_text, std::min<std::size_t>(std::strlen(e.default_text), e.unit - 1));
      else if (e.default_value != 0 && e.base != zpl_base::struct_ && e.base != zpl_base::union_)
        WriteHost(host_ + slot, e.unit, static_cast<std::uint64_t>(e.default_value));
    }
    return 0;
  }

  // Reading goes on where the part's length field says it ends, so that
  // bytes a newer sender appended are skipped. A length shorter than what the
  // part took would read bytes twice.
  [[gnu::always_inline]] int EndPart(const zpl_length& field, std::size_t host_base, std::size_t,
                                     std::size_t part_start) {
    const std::uint64_t length = ReadHost(host_ + host_base + field.host_offset, field.width);
    if (length < pos_ - part_start || length > length_ - part_start) return kZplErrShortBuffer;
    pos_ = part_start + length;
    return 0;
  }

  void Fill(std::size_t at, std::size_t bytes) { filled_ = std::max(filled_, at + bytes); }

 private:
  // The walk's state in locals through the texts: each copy is a call,
  // after which members and the entry would be loaded again. Texts lie one
  // after another in memory, so the last one copied ends the filled bytes.
  // kPrefix: the length prefix's width, 0 for the entry's.
  template <unsigned kPrefix>
  [[gnu::always_inline]] int Texts(const zpl_entry& e, std::size_t at, int count) {
    const std::size_t unit = e.unit, prefix = kPrefix != 0 ? kPrefix : e.prefix, size = length_;
    std::uint8_t* const host = host_;
    const std::uint8_t* const in = in_;
    std::size_t pos = pos_, end = 0;
    int result = 0;
    for (int i = 0; i < count; ++i, at += unit) {
      if (prefix > size - pos) {
        result = kZplErrShortBuffer;
        break;
      }
      const std::uint64_t length = GetBigEndian(in + pos, static_cast<unsigned>(prefix));
      if (length > size - pos - prefix) {
        result = kZplErrShortBuffer;
        break;
      }
      const std::uint8_t* text = in + pos + prefix;
      if (length < 1 || length > unit || text[length - 1] != 0) {
        result = kZplErrStringLength;
        break;
      }
      std::memcpy(host + at, text, length);
      end = at + length;
      pos += prefix + length;
    }
    if (end != 0) Fill(end, 0);
    pos_ = pos;
    return result;
  }

  std::uint8_t* host_;
  const std::uint8_t* in_;
  std::size_t length_;
  std::size_t pos_ = 0;
  std::size_t filled_ = 0;
};

// The one walk over a type's description, for both directions.
template <class Direction>
int Walk(const zpl_meta* top, std::size_t host_size, int cutoff, Direction& d) {
  if (cutoff == 0) cutoff = kNewest;
  if (top->base_version > cutoff) return kZplErrVersion;
  Frame stack[kZplMaxDepth];
  int depth = 0;
  stack[depth++] =
      Frame{top, 0, d.Pos(), cutoff, 0, top->kind == zpl_kind::struct_ ? top->entry_count : 0, -1, 0, nullptr, 0, 0};
  while (depth > 0) {
    Frame& f = stack[depth - 1];
    if (f.entry == f.end) {
      if (f.meta->own_length.width != 0)
        if (const int err = d.EndPart(f.meta->own_length, f.host, f.wire_start, f.wire_start)) return err;
      if (f.length != nullptr)
        if (const int err = d.EndPart(*f.length, f.parent_host, f.parent_wire, f.wire_start)) return err;
      if (--depth > 0) ++stack[depth - 1].element;
      continue;
    }
    const zpl_entry& e = f.meta->entries[f.entry];
    const std::size_t at = f.host + e.offset;

    if (f.element >= 0) {  // the elements of a struct or union entry, one child frame each
      if (f.element == f.count) {
        f.element = -1;
        ++f.entry;
        continue;
      }
      Frame child{
          e.meta, at + static_cast<std::size_t>(f.element) * e.unit, d.Pos(), f.cutoff,    0, e.meta->entry_count, -1,
          0,      e.length.width != 0 ? &e.length : nullptr,         f.host,  f.wire_start};
      if (e.base == zpl_base::union_) {
        const zpl_entry* member = FindMember(*e.meta, ReadRef(d.Host() + f.host, e.selector));
        if (member == nullptr || member->version > f.cutoff) {  // no member: the union is empty
          ++f.element;
          continue;
        }
        child.entry = static_cast<int>(member - e.meta->entries);
        child.end = child.entry + 1;
      }
      if (depth == kZplMaxDepth) return kZplErrTooDeep;
      stack[depth++] = child;
      continue;
    }

    if (e.version > f.cutoff) {
      if (at + static_cast<std::size_t>(e.count) * e.unit > host_size) return kZplErrShortHost;
      if (const int err = d.Newer(e, at)) return err;
      ++f.entry;
      continue;
    }
    std::int64_t count = e.count;
    if (e.refer.name != nullptr) {
      count = ReadRef(d.Host() + f.host, e.refer);
      if (count > e.count) return kZplErrReferTooBig;
      if (count < 0) count = 0;
    }
    if (at + static_cast<std::size_t>(count) * e.unit > host_size) return kZplErrShortHost;
    const int n = static_cast<int>(count);
    switch (e.base) {
      case zpl_base::struct_:
      case zpl_base::union_:
        if (n > 0) {
          f.element = 0;
          f.count = n;
        } else {
          ++f.entry;
        }
        continue;
      case zpl_base::string:
        if (const int err = d.Strings(e, at, n)) return err;
        break;
      default:
        if (const int err = d.Scalars(e, at, n)) return err;
        break;
    }
    if (f.entry == f.meta->version_indicator) {
      const zpl_ref field{e.name, e.offset, static_cast<std::uint8_t>(e.unit), true};
      const std::int64_t version = ReadRef(d.Host() + f.host, field);
      if (version < f.meta->base_version) return kZplErrVersionIndicator;
      f.cutoff = static_cast<int>(std::min<std::int64_t>(f.cutoff, version));
    }
    ++f.entry;
  }
  return 0;
}

// A type's entries laid out once (the record codec's approach): what the
// walk works out per field (its base, width, place, count, nested type) is
// kept in a step, and nested types run as calls instead of frames on a
// stack. Only for a walk at a cut-off no field is newer than and through
// types without a version indicator (the QoS libraries' all are); the walk
// does the rest. Both take the same steps in the same order, errors and
// partial results alike.
struct Plan;

// What a step does. The word steps are integers as wide in memory as on the
// wire; strided ones (wider in memory) go value by value.
// one2 and one4 are single fixed values.
enum class Op : std::uint8_t { one2, one4, words1, words2, words4, strided, strings, struct_, union_ };

struct Step {
  Op op;
  std::uint8_t refer_width = 0;  // of the count field; 0: the count is fixed
  bool refer_signed = false;
  // Neighbouring one-value fields of one width, merged: cut short, they are
  // taken field by field as far as they go, as the walk takes them.
  bool run = false;
  std::uint32_t refer_offset = 0;
  std::uint32_t offset;  // in the structure
  std::uint32_t unit;    // bytes of one element in memory
  std::int32_t count;    // the fixed count, a counted array's maximum, or a run's fields
  const Plan* element;   // a struct's element type, a union's members' union
  const zpl_entry* entry;
};

struct Plan {
  const zpl_meta* meta = nullptr;
  std::vector<Step> steps;           // a structure's entries
  std::vector<const Plan*> members;  // a union's members' types, in entry order
  // A union's members by id from first_id on, as FindMember answers
  // (none: an id no member holds); empty when the ids span too far.
  struct Member {
    const zpl_entry* entry;
    const Plan* plan;
  };
  std::int64_t first_id = 0;
  std::vector<Member> by_id;
  // Of every type it reaches: the newest field version and whether one has
  // a version indicator (worked out once it is a top type).
  // Whether every entry of every type it reaches lies inside its type.
  bool reach_known = false;
  int newest = 0;
  bool indicator = false;
  bool inside = true;
};

constexpr Op WordOp(zpl_base base) {
  switch (base) {
    case zpl_base::char8: return Op::words1;
    case zpl_base::smalluint: return Op::words2;
    default: return Op::words4;
  }
}

Step StepOf(const zpl_entry& e, const Plan* nested) {
  Step s{};
  s.offset = e.offset;
  s.unit = e.unit;
  s.count = e.count;
  s.element = nested;
  s.entry = &e;
  if (e.refer.name != nullptr) {
    s.refer_width = e.refer.width;
    s.refer_signed = e.refer.is_signed;
    s.refer_offset = e.refer.offset;
  }
  switch (e.base) {
    case zpl_base::struct_: s.op = Op::struct_; break;
    case zpl_base::union_: s.op = Op::union_; break;
    case zpl_base::string: s.op = Op::strings; break;
    default: {
      const Op op = WordOp(e.base);
      const unsigned width = op == Op::words1 ? 1 : op == Op::words2 ? 2 : 4;
      s.op = e.unit == width ? op : Op::strided;
      s.run = s.op != Op::strided && s.refer_width == 0 && s.count == 1;
    }
  }
  return s;
}

class Plans {
 public:
  // The plan of meta, made on first use; plans live as long as the process.
  const Plan& Of(const zpl_meta* meta, std::atomic<const Plan*>& slot) {
    std::lock_guard<std::mutex> lock(mutex_);
    Plan& plan = Make(meta);
    if (!plan.reach_known) {
      std::set<const zpl_meta*> seen;
      Reach(meta, plan, seen);
      plan.reach_known = true;
    }
    slot.store(&plan, std::memory_order_release);
    return plan;
  }

 private:
  // A type that holds itself finds its own plan under way: its steps are
  // complete before it runs.
  Plan& Make(const zpl_meta* meta) {
    auto found = plans_.find(meta);
    if (found != plans_.end()) return *found->second;
    Plan& plan = *plans_.emplace(meta, std::make_unique<Plan>()).first->second;
    plan.meta = meta;
    for (int i = 0; i < meta->entry_count; ++i) {
      const zpl_entry& e = meta->entries[i];
      const Plan* nested = e.meta != nullptr ? &Make(e.meta) : nullptr;
      if (meta->kind == zpl_kind::union_) {
        plan.members.push_back(nested);
        continue;
      }
      const Step step = StepOf(e, nested);
      if (!plan.steps.empty()) {
        Step& last = plan.steps.back();
        if (step.run && last.run && step.op == last.op &&
            step.offset == last.offset + static_cast<std::uint32_t>(last.count) * last.unit) {
          ++last.count;
          continue;
        }
      }
      plan.steps.push_back(step);
    }
    if (meta->kind == zpl_kind::union_ && meta->entry_count > 0) {
      std::int64_t low = meta->entries[0].id_low, high = meta->entries[0].id_high;
      for (int i = 1; i < meta->entry_count; ++i) {
        low = std::min<std::int64_t>(low, meta->entries[i].id_low);
        high = std::max<std::int64_t>(high, meta->entries[i].id_high);
      }
      if (high - low < kMaxIdTable) {
        plan.first_id = low;
        for (std::int64_t id = low; id <= high; ++id) {
          const zpl_entry* member = FindMember(*meta, id);
          plan.by_id.push_back(
              {member, member != nullptr ? plan.members[static_cast<std::size_t>(member - meta->entries)] : nullptr});
        }
      }
    }
    for (Step& step : plan.steps)
      if (step.run && step.count == 1 && step.op != Op::words1) step.op = step.op == Op::words2 ? Op::one2 : Op::one4;
    return plan;
  }

  static void Reach(const zpl_meta* meta, Plan& top, std::set<const zpl_meta*>& seen) {
    if (!seen.insert(meta).second) return;
    top.indicator = top.indicator || meta->version_indicator >= 0;
    for (int i = 0; i < meta->entry_count; ++i) {
      const zpl_entry& e = meta->entries[i];
      const std::uint64_t elements = meta->kind == zpl_kind::union_ ? 1 : static_cast<std::uint64_t>(e.count);
      top.inside = top.inside && e.count >= 0 && e.offset + elements * e.unit <= meta->size;
      top.newest = std::max(top.newest, meta->entries[i].version);
      if (meta->entries[i].meta != nullptr) Reach(meta->entries[i].meta, top, seen);
    }
  }

  static constexpr std::int64_t kMaxIdTable = 256;

  std::mutex mutex_;
  std::map<const zpl_meta*, std::unique_ptr<Plan>> plans_;
};

// A top type's plan, once complete, is kept in a slot of the type's
// address: found again without the lock (or a thread-local, a call of its
// own in a shared library).
std::atomic<const Plan*> g_held[64];

[[gnu::noinline]] const Plan& MakePlan(const zpl_meta* meta, std::atomic<const Plan*>& slot) {
  static Plans* plans = new Plans;  // lives as long as the process
  return plans->Of(meta, slot);
}

inline const Plan& PlanOf(const zpl_meta* meta) {
  std::atomic<const Plan*>& slot = g_held[(reinterpret_cast<std::uintptr_t>(meta) >> 4) % std::size(g_held)];
  if (const Plan* held = slot.load(std::memory_order_acquire); held != nullptr && held->meta == meta) return *held;
  return MakePlan(meta, slot);
}

// The end of a part the walk closes: the type's own length, then that of
// the entry that holds it (relative to the holder).
struct Holder {
  const zpl_length* length;
  std::size_t host, wire;
};

[[gnu::always_inline]] inline std::int64_t CountOf(const std::uint8_t* host, const Step& step) {
  switch (step.refer_width) {
    case 4: {
      std::uint32_t v;
      std::memcpy(&v, host + step.refer_offset, 4);
      return step.refer_signed ? static_cast<std::int32_t>(v) : static_cast<std::int64_t>(v);
    }
    case 2: {
      std::uint16_t v;
      std::memcpy(&v, host + step.refer_offset, 2);
      return step.refer_signed ? static_cast<std::int16_t>(v) : static_cast<std::int64_t>(v);
    }
    default: {
      const std::uint8_t v = host[step.refer_offset];
      return step.refer_signed ? static_cast<std::int8_t>(v) : static_cast<std::int64_t>(v);
    }
  }
}

template <class Direction>
[[gnu::always_inline]] inline int RunWords(const Step& step, std::size_t at, std::size_t n, Direction& d) {
  switch (step.op) {
    case Op::words1: return d.template Words<1>(at, n, step.run);
    case Op::one2:
    case Op::words2: return d.template Words<2>(at, n, step.run);
    default: return d.template Words<4>(at, n, step.run);
  }
}

// kCheckHost: the structure may end before the type does. Without it every
// place the plan reaches lies inside the structure, and no step asks.
template <class Direction, bool kCheckHost>
int RunStruct(const Plan& plan, std::size_t host, std::size_t host_size, Direction& d, int depth, Holder holder);

// One element of a union entry: the member its selector names, as the walk
// runs it (a frame of the union with the member alone, then the member's).
template <class Direction, bool kCheckHost>
[[gnu::always_inline]] inline int RunUnion(const Step& step, std::size_t at, std::size_t host, std::size_t host_size,
                                           Direction& d, Direction& shared, int depth, std::size_t wire_start) {
  const zpl_entry& e = *step.entry;
  const Plan& u = *step.element;
  const std::int64_t id = ReadRef(d.Host() + host, e.selector);
  Plan::Member found{};
  if (!u.by_id.empty()) {
    const std::int64_t index = id - u.first_id;
    if (index >= 0 && index < static_cast<std::int64_t>(u.by_id.size()))
      found = u.by_id[static_cast<std::size_t>(index)];
  } else if ((found.entry = FindMember(*e.meta, id)) != nullptr) {
    found.plan = u.members[static_cast<std::size_t>(found.entry - e.meta->entries)];
  }
  const zpl_entry* member = found.entry;
  if (member == nullptr) return 0;  // no member: the union is empty
  if (depth == kZplMaxDepth) return kZplErrTooDeep;
  const std::size_t union_start = d.Pos();
  const Plan& member_plan = *found.plan;
  if (kCheckHost && at + member->offset + member->unit > host_size) return kZplErrShortHost;
  if (depth + 1 == kZplMaxDepth) return kZplErrTooDeep;
  shared.Take(d);
  const int err =
      RunStruct<Direction, kCheckHost>(member_plan, at + member->offset, host_size, shared, depth + 2,
                                       Holder{member->length.width != 0 ? &member->length : nullptr, at, union_start});
  d.Take(shared);
  if (err != 0) return err;
  if (e.length.width != 0) return d.EndPart(e.length, host, wire_start, union_start);
  return 0;
}

// The direction's state is the run's own between the calls of nested types:
// kept in registers, not loaded and stored through the caller's object at
// every value.
template <class Direction>
struct Local {
  Direction& shared;
  Direction d;
  explicit Local(Direction& from) : shared(from), d(from) {}
  ~Local() { shared.Take(d); }
  Local(const Local&) = delete;
  Local& operator=(const Local&) = delete;
};

template <class Direction, bool kCheckHost>
int RunStruct(const Plan& plan, std::size_t host, std::size_t host_size, Direction& shared, int depth, Holder holder) {
  Local<Direction> local(shared);
  Direction& d = local.d;
  const std::size_t wire_start = d.Pos();
  for (const Step& step : plan.steps) {
    const std::size_t at = host + step.offset;
    int err = 0;
    switch (step.op) {  // one fixed value: nothing to count
      case Op::one2:
        if (kCheckHost && at + 2 > host_size) return kZplErrShortHost;
        err = d.template One<2>(at);
        break;
      case Op::one4:
        if (kCheckHost && at + 4 > host_size) return kZplErrShortHost;
        err = d.template One<4>(at);
        break;
      default: {
        std::int64_t count = step.count;
        if (step.refer_width != 0) {
          count = CountOf(d.Host() + host, step);
          if (count > step.count) return kZplErrReferTooBig;
          if (count < 0) count = 0;
        }
        const auto n = static_cast<std::size_t>(count);
        if (kCheckHost && at + n * step.unit > host_size) {
          if (!step.run) return kZplErrShortHost;
          // The run's fields before the one past the structure's end.
          const std::size_t fit = host_size > at ? (host_size - at) / step.unit : 0;
          if (fit > 0)
            if (const int run_err = RunWords(step, at, fit, d)) return run_err;
          return kZplErrShortHost;
        }
        switch (step.op) {
          case Op::struct_: {
            const zpl_length* length = step.entry->length.width != 0 ? &step.entry->length : nullptr;
            shared.Take(d);
            for (std::size_t i = 0; i < n && err == 0; ++i) {
              if (depth == kZplMaxDepth) {
                err = kZplErrTooDeep;
                break;
              }
              err = RunStruct<Direction, kCheckHost>(*step.element, at + i * step.unit, host_size, shared, depth + 1,
                                                     Holder{length, host, wire_start});
            }
            d.Take(shared);
            break;
          }
          case Op::union_:
            for (std::size_t i = 0; i < n && err == 0; ++i)
              err = RunUnion<Direction, kCheckHost>(step, at + i * step.unit, host, host_size, d, shared, depth,
                                                    wire_start);
            break;
          case Op::strings: err = d.Strings(*step.entry, at, static_cast<int>(n)); break;
          case Op::strided: err = d.Scalars(*step.entry, at, static_cast<int>(n)); break;
          default: err = RunWords(step, at, n, d); break;
        }
      }
    }
    if (err != 0) return err;
  }
  if (plan.meta->own_length.width != 0)
    if (const int err = d.EndPart(plan.meta->own_length, host, wire_start, wire_start)) return err;
  if (holder.length != nullptr)
    if (const int err = d.EndPart(*holder.length, holder.host, holder.wire, wire_start)) return err;
  return 0;
}

// The plan's run where it gives what the walk would, else the walk.
template <class Direction>
int Run(const zpl_meta* top, std::size_t host_size, int cutoff, Direction& d) {
  const int effective = cutoff == 0 ? kNewest : cutoff;
  if (top->kind == zpl_kind::struct_ && top->base_version <= effective) {
    const Plan& plan = PlanOf(top);
    if (!plan.indicator && plan.newest <= effective) {
      if (plan.inside && host_size >= top->size)
        return RunStruct<Direction, false>(plan, 0, host_size, d, 1, Holder{nullptr, 0, 0});
      return RunStruct<Direction, true>(plan, 0, host_size, d, 1, Holder{nullptr, 0, 0});
    }
  }
  return Walk(top, host_size, cutoff, d);
}

}  // namespace

const zpl_meta* zpl_find_meta_by_name(const zpl_metalib* lib, const char* name) {
  if (lib == nullptr || name == nullptr) return nullptr;
  const auto less = [](const char* a, const char* b) {
    return std::strcmp(a, b) < 0;  // strcmp compares the bytes as unsigned
  };
  const zpl_meta* const* end = lib->index + lib->type_count;
  const zpl_meta* const* it =
      std::lower_bound(lib->index, end, name, [&](const zpl_meta* m, const char* n) { return less(m->name, n); });
  return it != end && std::strcmp((*it)->name, name) == 0 ? *it : nullptr;
}

namespace {

template <bool kByWalk>
int Pack(const zpl_meta* meta, void* out, std::size_t* out_size, const void* host, std::size_t host_size, int cutoff) {
  Packer packer(static_cast<const std::uint8_t*>(host), static_cast<std::uint8_t*>(out), *out_size);
  const int result = kByWalk ? Walk(meta, host_size, cutoff, packer) : Run(meta, host_size, cutoff, packer);
  *out_size = packer.Pos();
  return result;
}

template <bool kByWalk>
int Unpack(const zpl_meta* meta, void* host, std::size_t* host_size, const void* in, std::size_t* in_size, int cutoff) {
  Unpacker unpacker(static_cast<std::uint8_t*>(host), static_cast<const std::uint8_t*>(in), *in_size);
  const int result = kByWalk ? Walk(meta, *host_size, cutoff, unpacker) : Run(meta, *host_size, cutoff, unpacker);
  *host_size = unpacker.Filled();
  *in_size = unpacker.Pos();
  return result;
}

}  // namespace

int zpl_pack(const zpl_meta* meta, void* out, std::size_t* out_size, const void* host, std::size_t host_size,
             int cutoff) {
  return Pack<false>(meta, out, out_size, host, host_size, cutoff);
}

int zpl_unpack(const zpl_meta* meta, void* host, std::size_t* host_size, const void* in, std::size_t* in_size,
               int cutoff) {
  return Unpack<false>(meta, host, host_size, in, in_size, cutoff);
}

int zpl_pack_by_walk(const zpl_meta* meta, void* out, std::size_t* out_size, const void* host, std::size_t host_size,
                     int cutoff) {
  return Pack<true>(meta, out, out_size, host, host_size, cutoff);
}

int zpl_unpack_by_walk(const zpl_meta* meta, void* host, std::size_t* host_size, const void* in, std::size_t* in_size,
                       int cutoff) {
  return Unpack<true>(meta, host, host_size, in, in_size, cutoff);
}

std::size_t zpl_wcsnlen(const std::uint16_t* text, std::size_t limit) {
  std::size_t n = 0;
  while (n < limit && text[n] != 0) ++n;
  return n;
}
