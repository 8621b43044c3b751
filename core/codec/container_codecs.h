#pragma once
// The typed layer of vectors, pairs and fixed arrays (see converter_helper).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/stream/stream.h"
#include "core/variant/variant_getters.h"
#include "core/variant/variant_views.h"

namespace converter_detail {

// Copies n bytes, W <= n <= 2W, as two overlapping words.
template <std::size_t W>
[[gnu::always_inline]] inline void CopyWords(std::uint8_t* to, const std::uint8_t* from, std::uint32_t n) {
  std::uint8_t head[W], tail[W];
  std::memcpy(head, from, W);
  std::memcpy(tail, from + n - W, W);
  std::memcpy(to, head, W);
  std::memcpy(to + n - W, tail, W);
}

// Copies n bytes between places that do not overlap. Short copies, the most
// common in records (a run of a few fields, an element), stay inline.
[[gnu::always_inline]] inline void CopyBytes(void* to, const void* from, std::uint32_t n) {
  auto* d = static_cast<std::uint8_t*>(to);
  const auto* s = static_cast<const std::uint8_t*>(from);
  if (n > 128) {
    std::memcpy(d, s, n);
  } else if (n > 16) {
    // 16 bytes at a time, the last piece overlapping the one before.
    for (std::uint32_t i = 0; i + 16 < n; i += 16) std::memcpy(d + i, s + i, 16);
    std::memcpy(d + n - 16, s + n - 16, 16);
  } else if (n >= 8) {
    CopyWords<8>(d, s, n);
  } else if (n >= 4) {
    CopyWords<4>(d, s, n);
  } else if (n > 0) {
    d[0] = s[0];
    d[n / 2] = s[n / 2];
    d[n - 1] = s[n - 1];
  }
}

// Values written as they lie in memory: numbers, and bools (whose memory
// form is the byte 0 or 1 the stream writes). Reading a bool keeps one bit,
// so only writes take them in one piece.
template <class T>
concept WrittenAsInMemory = stream_detail::Fixed<T> || std::is_same_v<T, bool>;

// Stores value at p and moves p past it.
template <WrittenAsInMemory T>
[[gnu::always_inline]] inline void Store(std::uint8_t*& p, const T& value) {
  std::memcpy(p, &value, sizeof value);
  p += sizeof value;
}

// Where a value's whole stream form lies in its own bytes, as they are: size
// bytes at offset within it (size 0: nowhere). Reading bools among them keeps
// one bit of each, so a read takes such a run in one piece only without them.
struct MemoryRun {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  bool has_bools = false;
};

// E's run: a number or bool whole, a record by its plan (MemoryRun of its
// helper), nothing for the rest.
template <class E>
MemoryRun MemoryRunOf() {
  if constexpr (WrittenAsInMemory<E>) {
    return {0, sizeof(E), std::is_same_v<E, bool>};
  } else if constexpr (requires { converter_helper<E>::MemoryRun(); }) {
    return converter_helper<E>::MemoryRun();
  } else {
    return {};
  }
}

// Stores the run of value (a number or bool whole) at p and moves p past it.
template <class E>
[[gnu::always_inline]] inline void StoreRun(std::uint8_t*& p, const E& value, const MemoryRun& run) {
  if constexpr (WrittenAsInMemory<E>) {
    Store(p, value);
  } else {
    CopyBytes(p, reinterpret_cast<const std::uint8_t*>(&value) + run.offset, run.size);
    p += run.size;
  }
}

// The count and elements of a container, each element_size bytes stored by
// store_one, with one claim of the buffer when they fit in its block; false,
// nothing written, when they do not (the caller writes them one by one).
template <class Container, class StoreOne>
[[gnu::always_inline]] inline bool WriteInOnePiece(COStream& out, const Container& value, std::uint32_t element_size,
                                                   StoreOne store_one) {
  // When the block must grow, the caller writes value by value, growing (or
  // failing) exactly as that always did.
  std::uint8_t* p = out.ClaimInBlock(4 + std::uint64_t{element_size} * value.size());
  if (p == nullptr) return false;
  Store(p, static_cast<std::uint32_t>(value.size()));
  for (const auto& element : value) store_one(p, element);
  return true;
}

// The same for elements that are each their run, false also when they are not.
template <class E, class Container>
[[gnu::always_inline]] inline bool WriteRunsInOnePiece(COStream& out, const Container& value) {
  const MemoryRun run = MemoryRunOf<E>();
  if (run.size == 0) return false;
  return WriteInOnePiece(
      out, value, run.size, [&run](std::uint8_t * &p, const E& element) __attribute__((always_inline)) {
        StoreRun(p, element, run);
      });
}

// count values of size bytes each whose stream form is their memory form
// (integers and floats), at values; when the stream ends first, the whole
// values before its end are stored and stream_error 1 is thrown.
inline void ReadPacked(CIStream& in, void* values, std::uint32_t size, std::uint32_t count) {
  const std::uint32_t whole = std::min(count, in.Remaining() / size);
  in.SetPosition(in.Position() + in.Buffer().Read(values, in.Position(), whole * size));
  if (whole < count) throw stream_error{stream_error::kOutOfRange};
}

}  // namespace converter_detail

// u32 count, then each element in its own form. Reading appends to what the
// vector holds. Filling empties it first. Its variant is an array view.
template <class E>
struct converter_helper<std::vector<E>> {
  using Element = converter_helper<E>;
  static constexpr bool kFundamental = false;
  static constexpr std::uint32_t kMinSize = 4;

  static void Write(COStream& out, const std::vector<E>& value) {
    if constexpr (stream_detail::Fixed<E>) {
      // Integers and floats lie in the stream as in memory.
      const std::uint64_t bytes = std::uint64_t{sizeof(E)} * value.size();
      if (std::uint8_t* p = out.ClaimInBlock(4 + bytes)) {
        converter_detail::Store(p, static_cast<std::uint32_t>(value.size()));
        converter_detail::CopyBytes(p, value.data(), static_cast<std::uint32_t>(bytes));
        return;
      }
      out << static_cast<std::uint32_t>(value.size());
      out.Put(value.data(), static_cast<std::uint32_t>(value.size() * sizeof(E)));
    } else {
      if (converter_detail::WriteRunsInOnePiece<E>(out, value)) return;
      out << static_cast<std::uint32_t>(value.size());
      for (const E& element : value) Element::Write(out, element);
    }
  }

  // A count below 1 (the top bit set included) reads no elements. Counts
  // come from foreign bytes: room is reserved only for as many elements as
  // the remaining bytes can hold. Elements whose form takes no bytes
  // (records without fields) are bounded by nothing in the data: no more of
  // them are read than the buffer holds bytes. A failing element throws;
  // the elements read before it stay.
  static void Read(CIStream& in, std::vector<E>& value) {
    std::int32_t declared = 0;
    in >> declared;
    if (declared < 1) return;
    const auto count = static_cast<std::uint32_t>(declared);
    if constexpr (stream_detail::Fixed<E>) {
      // Integers and floats in one copy: the same elements kept, and the
      // same error, as reading them one by one.
      const std::size_t old = value.size();
      value.resize(old + std::min(count, in.Remaining() / static_cast<std::uint32_t>(sizeof(E))));
      converter_detail::ReadPacked(in, value.data() + old, sizeof(E), count);
      return;
    }
    if constexpr (requires { Element::MemoryRun(); }) {
      // Records that are one run of their bytes: all of them in one piece
      // when the stream holds them all (else one by one, as the others).
      const converter_detail::MemoryRun run = Element::MemoryRun();
      if (run.size > 0 && !run.has_bools && count <= in.Remaining() / run.size) {
        const std::uint8_t* p = in.Skip(count * run.size);
        value.reserve(value.size() + count);
        for (std::uint32_t i = 0; i < count; ++i, p += run.size) {
          converter_detail::CopyBytes(reinterpret_cast<std::uint8_t*>(&value.emplace_back()) + run.offset, p, run.size);
        }
        return;
      }
    }
    if constexpr (Element::kMinSize > 0) {
      value.reserve(value.size() + std::min(count, in.Remaining() / Element::kMinSize));
    }
    const std::uint32_t start = in.Position();
    for (std::uint32_t i = 0; i < count; ++i) {
      if constexpr (Element::kMinSize == 0) {
        if (i > 0 && in.Position() == start && i >= in.Buffer().Size()) break;
      }
      E element{};
      Element::Read(in, element);
      value.push_back(std::move(element));
    }
  }

  static variant* NewVariant() { return new variant_impl<0, std::vector<E>>(); }
  static variant* MakeVariant(const std::vector<E>& value) { return new variant_impl<0, std::vector<E>>(value); }

  // -1 for no variant (the vector untouched); else emptied and refilled
  // from the children in order, stopping with the first element's non-zero
  // result (the elements before it stay). A scalar has no children.
  static int FromVariant(const variant* v, std::vector<E>* out) {
    if (v == nullptr) return -1;
    out->clear();
    for (unsigned i = 0; i < v->Count(); ++i) {
      E element{};
      if (const int result = Element::FromVariant(v->ChildAt(static_cast<int>(i)), &element); result != 0) {
        return result;
      }
      out->push_back(std::move(element));
    }
    return 0;
  }
};

namespace converter_detail {

// Pairs and fixed arrays have a compound view without children, as no class
// describes them, and fill like a record whose class is not registered: 1.
template <class T>
struct Undescribed {
  static constexpr bool kFundamental = false;
  static variant* NewVariant() { return new variant_impl<0, T>(); }
  static variant* MakeVariant(const T& value) { return new variant_impl<0, T>(&value); }
  static int FromVariant(const variant* v, T*) { return v == nullptr ? -1 : 1; }
};

}  // namespace converter_detail

// first, then second, each in its own form.
template <class A, class B>
struct converter_helper<std::pair<A, B>> : converter_detail::Undescribed<std::pair<A, B>> {
  static constexpr std::uint32_t kMinSize = converter_helper<A>::kMinSize + converter_helper<B>::kMinSize;
  static void Write(COStream& out, const std::pair<A, B>& value) {
    converter_helper<A>::Write(out, value.first);
    converter_helper<B>::Write(out, value.second);
  }
  static void Read(CIStream& in, std::pair<A, B>& value) {
    converter_helper<A>::Read(in, value.first);
    converter_helper<B>::Read(in, value.second);
  }
};

// The N elements in order, no count (long long[64] is 512 bytes).
template <class E, std::size_t N>
requires(!std::is_same_v<E, char>) struct converter_helper<E[N]> : converter_detail::Undescribed<E[N]> {
  static constexpr std::uint32_t kMinSize = N * converter_helper<E>::kMinSize;
  static void Write(COStream& out, const E (&value)[N]) {
    if constexpr (stream_detail::Fixed<E>) {
      out.Put(value, sizeof value);
    } else {
      for (const E& element : value) converter_helper<E>::Write(out, element);
    }
  }
  // A stream that ends early keeps the elements read before its end.
  static void Read(CIStream& in, E (&value)[N]) {
    if constexpr (stream_detail::Fixed<E>) {
      converter_detail::ReadPacked(in, value, sizeof(E), N);
    } else {
      for (E& element : value) converter_helper<E>::Read(in, element);
    }
  }
};
