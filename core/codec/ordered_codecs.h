#pragma once
// The typed layer of lists, sets and maps (see converter_helper): a u32
// count, then the elements in container order; a map's element is its key,
// then its value. Reading appends to a list, and a set or map keeps a key it
// already holds (the element read for it is dropped). The count comes from
// foreign bytes: when the remaining bytes cannot hold that many elements of
// the smallest form, stream_error 1 is thrown before anything is made.
// Elements whose form may take no bytes are bounded as in vectors: no more
// of them than the buffer holds bytes. A failing element throws; the ones
// before it stay.
//
// Variants: an array view of the elements (a map's as pairs of key and
// value, which like every pair have no children, so a map fills only from an
// empty array). A fill empties the container, then adds the children's
// elements in order, stopping at the first non-zero result.
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>

#include "core/codec/container_codecs.h"
#include "core/stream/stream.h"
#include "core/variant/variant_getters.h"
#include "core/variant/variant_views.h"

namespace converter_detail {

// Reads the count, then count elements through read_one (which reads one
// element and adds it), min_size being the fewest bytes an element takes.
template <class ReadOne>
void ReadCounted(CIStream& in, std::uint32_t min_size, ReadOne read_one) {
  std::uint32_t count = 0;
  in >> count;
  if (min_size > 0 && count > in.Remaining() / min_size) throw stream_error{stream_error::kOutOfRange};
  const std::uint32_t start = in.Position();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (min_size == 0 && i > 0 && in.Position() == start && i >= in.Buffer().Size()) break;
    read_one();
  }
}

template <class Container>
void WriteCount(COStream& out, const Container& value) {
  out << static_cast<std::uint32_t>(value.size());
}

// The fill of every container: -1 for no variant (the container untouched);
// else emptied and refilled through add from each child's element of type E.
template <class E, class Container, class Add>
int FillElements(const variant* v, Container& container, Add add) {
  if (v == nullptr) return -1;
  container.clear();
  for (unsigned i = 0; i < v->Count(); ++i) {
    E element{};
    if (const int result = converter_helper<E>::FromVariant(v->ChildAt(static_cast<int>(i)), &element); result != 0) {
      return result;
    }
    add(std::move(element));
  }
  return 0;
}

}  // namespace converter_detail

template <class E>
class variant_impl<0, std::list<E>> final : public variant_elements<E> {
 public:
  using variant_elements<E>::variant_elements;
};

template <class E>
class variant_impl<0, std::set<E>> final : public variant_elements<E> {
 public:
  using variant_elements<E>::variant_elements;
};

template <class K, class V>
class variant_impl<0, std::map<K, V>> final : public variant_elements<std::pair<K, V>> {
 public:
  using variant_elements<std::pair<K, V>>::variant_elements;
};

template <class E>
struct converter_helper<std::list<E>> {
  using Element = converter_helper<E>;
  static constexpr bool kFundamental = false;
  static constexpr std::uint32_t kMinSize = 4;
  static void Write(COStream& out, const std::list<E>& value) {
    if (converter_detail::WriteRunsInOnePiece<E>(out, value)) return;
    converter_detail::WriteCount(out, value);
    for (const E& element : value) Element::Write(out, element);
  }
  static void Read(CIStream& in, std::list<E>& value) {
    converter_detail::ReadCounted(in, Element::kMinSize, [&] {
      E element{};
      Element::Read(in, element);
      value.push_back(std::move(element));
    });
  }
  static variant* NewVariant() { return new variant_impl<0, std::list<E>>(); }
  static variant* MakeVariant(const std::list<E>& value) { return new variant_impl<0, std::list<E>>(value); }
  static int FromVariant(const variant* v, std::list<E>* out) {
    return converter_detail::FillElements<E>(v, *out, [out](E&& element) { out->push_back(std::move(element)); });
  }
};

template <class E>
struct converter_helper<std::set<E>> {
  using Element = converter_helper<E>;
  static constexpr bool kFundamental = false;
  static constexpr std::uint32_t kMinSize = 4;
  static void Write(COStream& out, const std::set<E>& value) {
    if (converter_detail::WriteRunsInOnePiece<E>(out, value)) return;
    converter_detail::WriteCount(out, value);
    for (const E& element : value) Element::Write(out, element);
  }
  static void Read(CIStream& in, std::set<E>& value) {
    converter_detail::ReadCounted(in, Element::kMinSize, [&] {
      E element{};
      Element::Read(in, element);
      value.insert(std::move(element));
    });
  }
  static variant* NewVariant() { return new variant_impl<0, std::set<E>>(); }
  static variant* MakeVariant(const std::set<E>& value) { return new variant_impl<0, std::set<E>>(value); }
  static int FromVariant(const variant* v, std::set<E>* out) {
    return converter_detail::FillElements<E>(v, *out, [out](E&& element) { out->insert(std::move(element)); });
  }
};

template <class K, class V>
struct converter_helper<std::map<K, V>> {
  using Key = converter_helper<K>;
  using Value = converter_helper<V>;
  using Entry = std::pair<K, V>;
  static constexpr bool kFundamental = false;
  static constexpr std::uint32_t kMinSize = 4;
  static void Write(COStream& out, const std::map<K, V>& value) {
    const converter_detail::MemoryRun key_run = converter_detail::MemoryRunOf<K>();
    const converter_detail::MemoryRun mapped_run = converter_detail::MemoryRunOf<V>();
    if (key_run.size > 0 && mapped_run.size > 0) {
      const auto store = [&key_run, &mapped_run ](std::uint8_t * &p, const std::pair<const K, V>& entry)
          __attribute__((always_inline)) {
        converter_detail::StoreRun(p, entry.first, key_run);
        converter_detail::StoreRun(p, entry.second, mapped_run);
      };
      if (converter_detail::WriteInOnePiece(out, value, key_run.size + mapped_run.size, store)) return;
    }
    converter_detail::WriteCount(out, value);
    for (const auto& [key, mapped] : value) {
      Key::Write(out, key);
      Value::Write(out, mapped);
    }
  }
  static void Read(CIStream& in, std::map<K, V>& value) {
    converter_detail::ReadCounted(in, Key::kMinSize + Value::kMinSize, [&] {
      K key{};
      Key::Read(in, key);
      V mapped{};
      Value::Read(in, mapped);
      value.emplace(std::move(key), std::move(mapped));
    });
  }
  static variant* NewVariant() { return new variant_impl<0, std::map<K, V>>(); }
  static variant* MakeVariant(const std::map<K, V>& value) { return new variant_impl<0, std::map<K, V>>(value); }
  static int FromVariant(const variant* v, std::map<K, V>* out) {
    return converter_detail::FillElements<Entry>(
        v, *out, [out](Entry&& entry) { out->emplace(std::move(entry.first), std::move(entry.second)); });
  }
};
