#include "qos/transport/zpl.h"

#include <algorithm>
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

  int Scalars(const zpl_entry& e, std::size_t at, int count) {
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

  int Strings(const zpl_entry& e, std::size_t at, int count) {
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
  int EndPart(const zpl_length& field, std::size_t, std::size_t wire_base, std::size_t part_start) {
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

  int Scalars(const zpl_entry& e, std::size_t at, int count) {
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

  // The walk's state in locals through the texts: each copy is a call,
  // after which members and the entry would be loaded again.
  int Strings(const zpl_entry& e, std::size_t at, int count) {
    const std::size_t unit = e.unit, prefix = e.prefix, size = length_;
    std::uint8_t* const host = host_;
    const std::uint8_t* const in = in_;
    std::size_t pos = pos_;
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
      Fill(at, length);
      pos += prefix + length;
    }
    pos_ = pos;
    return result;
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
  int EndPart(const zpl_length& field, std::size_t host_base, std::size_t, std::size_t part_start) {
    const std::uint64_t length = ReadHost(host_ + host_base + field.host_offset, field.width);
    if (length < pos_ - part_start || length > length_ - part_start) return kZplErrShortBuffer;
    pos_ = part_start + length;
    return 0;
  }

  void Fill(std::size_t at, std::size_t bytes) { filled_ = std::max(filled_, at + bytes); }

 private:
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
// walk works out per field (its base, place, count, nested type) is kept in
// a step, and nested types run as calls instead of frames on a stack. Only
// for a walk at a cut-off no field is newer than and through types without a
// version indicator (the QoS libraries' all are); the walk does the rest.
// Both take the same steps in the same order, errors and partial results
// alike.
struct Plan;
struct Step {
  const zpl_entry* entry;
  const Plan* element;  // a struct's element type, a union's members' union
};
struct Plan {
  const zpl_meta* meta = nullptr;
  std::vector<Step> steps;           // a structure's entries
  std::vector<const Plan*> members;  // a union's members' types, in entry order
  // Of every type it reaches: the newest field version and whether one has
  // a version indicator (worked out once it is a top type).
  bool reach_known = false;
  int newest = 0;
  bool indicator = false;
};

class Plans {
 public:
  // The plan of meta, made on first use; plans live as long as the process.
  const Plan& Of(const zpl_meta* meta) {
    thread_local const zpl_meta* last_meta = nullptr;
    thread_local const Plan* last_plan = nullptr;
    if (meta == last_meta) return *last_plan;
    std::lock_guard<std::mutex> lock(mutex_);
    Plan& plan = Make(meta);
    if (!plan.reach_known) {
      std::set<const zpl_meta*> seen;
      Reach(meta, plan, seen);
      plan.reach_known = true;
    }
    last_meta = meta;
    last_plan = &plan;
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
      if (meta->kind == zpl_kind::union_)
        plan.members.push_back(nested);
      else
        plan.steps.push_back(Step{&e, nested});
    }
    return plan;
  }

  static void Reach(const zpl_meta* meta, Plan& top, std::set<const zpl_meta*>& seen) {
    if (!seen.insert(meta).second) return;
    top.indicator = top.indicator || meta->version_indicator >= 0;
    for (int i = 0; i < meta->entry_count; ++i) {
      top.newest = std::max(top.newest, meta->entries[i].version);
      if (meta->entries[i].meta != nullptr) Reach(meta->entries[i].meta, top, seen);
    }
  }

  std::mutex mutex_;
  std::map<const zpl_meta*, std::unique_ptr<Plan>> plans_;
};

Plans& ThePlans() {
  static Plans* plans = new Plans;  // lives as long as the process
  return *plans;
}

// The end of a part the walk closes: the type's own length, then that of
// the entry that holds it (relative to the holder).
struct Holder {
  const zpl_length* length;
  std::size_t host, wire;
};

template <class Direction>
int RunStruct(const Plan& plan, std::size_t host, std::size_t host_size, Direction& d, int depth, Holder holder);

// One element of a union entry: the member its selector names, as the walk
// runs it (a frame of the union with the member alone, then the member's).
template <class Direction>
int RunUnion(const zpl_entry& e, const Plan& plan, std::size_t at, std::size_t host, std::size_t host_size,
             Direction& d, int depth, std::size_t wire_start) {
  const zpl_entry* member = FindMember(*e.meta, ReadRef(d.Host() + host, e.selector));
  if (member == nullptr) return 0;  // no member: the union is empty
  if (depth == kZplMaxDepth) return kZplErrTooDeep;
  const std::size_t union_start = d.Pos();
  const Plan& member_plan = *plan.members[static_cast<std::size_t>(member - e.meta->entries)];
  if (at + member->offset + member->unit > host_size) return kZplErrShortHost;
  if (depth + 1 == kZplMaxDepth) return kZplErrTooDeep;
  if (const int err = RunStruct(member_plan, at + member->offset, host_size, d, depth + 2,
                                Holder{member->length.width != 0 ? &member->length : nullptr, at, union_start}))
    return err;
  if (e.length.width != 0)
    if (const int err = d.EndPart(e.length, host, wire_start, union_start)) return err;
  return 0;
}

template <class Direction>
int RunStruct(const Plan& plan, std::size_t host, std::size_t host_size, Direction& d, int depth, Holder holder) {
  const std::size_t wire_start = d.Pos();
  for (const Step& step : plan.steps) {
    const zpl_entry& e = *step.entry;
    const std::size_t at = host + e.offset;
    std::int64_t count = e.count;
    if (e.refer.name != nullptr) {
      count = ReadRef(d.Host() + host, e.refer);
      if (count > e.count) return kZplErrReferTooBig;
      if (count < 0) count = 0;
    }
    if (at + static_cast<std::size_t>(count) * e.unit > host_size) return kZplErrShortHost;
    const int n = static_cast<int>(count);
    switch (e.base) {
      case zpl_base::struct_:
        for (int i = 0; i < n; ++i) {
          if (depth == kZplMaxDepth) return kZplErrTooDeep;
          if (const int err = RunStruct(*step.element, at + static_cast<std::size_t>(i) * e.unit, host_size, d,
                                        depth + 1, Holder{e.length.width != 0 ? &e.length : nullptr, host, wire_start}))
            return err;
        }
        break;
      case zpl_base::union_:
        for (int i = 0; i < n; ++i)
          if (const int err = RunUnion(e, *step.element, at + static_cast<std::size_t>(i) * e.unit, host, host_size, d,
                                       depth, wire_start))
            return err;
        break;
      case zpl_base::string:
        if (const int err = d.Strings(e, at, n)) return err;
        break;
      default:
        if (const int err = d.Scalars(e, at, n)) return err;
        break;
    }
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
    const Plan& plan = ThePlans().Of(top);
    if (!plan.indicator && plan.newest <= effective) return RunStruct(plan, 0, host_size, d, 1, Holder{nullptr, 0, 0});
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
