/*
 * Writes a variant tree to a byte stream, reads one back, and makes a deep copy by doing both in
 * turn. Writing recurses through WriteVariant; reading enters at ReadAt, which chooses by tag and
 * hands arrays and compounds to ReadNode, which calls ReadAt again one level deeper. ReadAt turns
 * exceptions into -1 at each level, so partly built nodes are freed on the way up.
 */
#include "core/variant/variant_stream.h"

#include <cstdint>
#include <memory>
#include <string>

#include "core/log/log.h"
#include "core/variant/variant_unknown.h"

namespace {

constexpr std::uint32_t kMissingTag = 0xFFFFFFFFu;

// Payload widths of kinds 0 to 10.
constexpr std::uint32_t kWidth[] = {1, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8};

template <class T>
variant* ReadScalar(CIStream& in) {
  T value{};
  in >> value;
  return new variant_impl<0, T>(value);
}

int ReadAt(CIStream& in, variant*& out, int depth);

// The children of a node; stops at the first that fails, whose bytes leave
// the stream out of step.
int ReadNode(CIStream& in, variant*& out, int kind, int depth) {
  // Bounds the recursion that the input can cause: the root has depth 0, so 64 nodes may nest (0
  // to 63) and a node at depth 64 is refused.
  if (depth >= kMaxVariantDepth) return -1;
  std::uint32_t count = 0;
  in >> count;
  variant_unknown* node = variant_unknown::Create(kind);
  // Published before the children are read: if reading a name throws, the catch in ReadAt frees
  // the node through out.
  out = node;
  std::string name;
  // Counts from 2^31 up turn negative here (0xFFFFFFFF is -1), so no child is read and the
  // comparison below fails the node.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(count); ++i) {
    if (kind == VariantKind::Compound) in >> name;
    variant* child = nullptr;
    if (ReadAt(in, child, depth + 1) != 0) break;
    // The node now owns the child. For an array name is still empty, and the node numbers the
    // child itself.
    node->AddChild(child, name);
  }
  // Catches the early break: with a count of 3 and a failing second child, Count is 1. Deleting
  // the node frees the children already read.
  if (node->Count() != count) {
    g_Log<LogCat::SystemLog, LogLevel::error>("Variant from stream fields num not matched.");
    delete node;
    out = nullptr;
    return -1;
  }
  return 0;
}

int ReadAt(CIStream& in, variant*& out, int depth) {
  // Must be null before anything can throw, since the catch block deletes out.
  out = nullptr;
  try {
    std::uint32_t tag = 0;
    in >> tag;
    switch (tag) {
      case VariantKind::Bool: out = ReadScalar<bool>(in); return 0;
      case VariantKind::Char: out = ReadScalar<char>(in); return 0;
      case VariantKind::UChar: out = ReadScalar<unsigned char>(in); return 0;
      case VariantKind::Short: out = ReadScalar<short>(in); return 0;
      case VariantKind::UShort: out = ReadScalar<unsigned short>(in); return 0;
      case VariantKind::Int: out = ReadScalar<int>(in); return 0;
      case VariantKind::UInt: out = ReadScalar<unsigned int>(in); return 0;
      case VariantKind::LongLong: out = ReadScalar<long long>(in); return 0;
      case VariantKind::ULongLong: out = ReadScalar<unsigned long long>(in); return 0;
      case VariantKind::Float: out = ReadScalar<float>(in); return 0;
      case VariantKind::Double: out = ReadScalar<double>(in); return 0;
      case VariantKind::Text: {
        std::string text;
        in >> text;
        out = new variant_impl<0, std::string>(std::move(text));
        return 0;
      }
      case VariantKind::Bytes: {
        CDynamicStreamBuf bytes(128);
        in >> bytes;
        out = new variant_impl<0, CDynamicStreamBuf>(std::move(bytes));
        return 0;
      }
      case VariantKind::Array:
      case VariantKind::Compound: return ReadNode(in, out, static_cast<int>(tag), depth);
      default: return -1;
    }
  } catch (...) {
    g_Log<LogCat::SystemLog, LogLevel::error>("Variant from stream exception.");
    delete out;
    out = nullptr;
    return -1;
  }
}

}  // namespace

int WriteVariant(COStream& out, const variant* v) {
  if (v == nullptr) {
    out << kMissingTag;
    return -1;
  }
  const int kind = v->Kind();
  out << static_cast<std::uint32_t>(kind);
  if (kind >= VariantKind::Bool && kind <= VariantKind::Bytes) {
    const void* value = v->ValuePtr();
    if (value == nullptr) return -1;
    if (kind == VariantKind::Text) {
      out << *static_cast<const std::string*>(value);
    } else if (kind == VariantKind::Bytes) {
      out << *static_cast<const CDynamicStreamBuf*>(value);
    } else {
      // The table ends at kind 10; kinds 11 and 12 were taken by the branches above.
      out.Put(value, kWidth[kind]);
    }
    return 0;
  }
  if (kind == VariantKind::Array) {
    out << v->Count();
    // A child's -1 is dropped: its tag keeps the number of entries equal to the count, and the
    // reader refuses the tree at that tag.
    for (unsigned i = 0; i < v->Count(); ++i) WriteVariant(out, v->ChildAt(static_cast<int>(i)));
    return 0;
  }
  if (kind == VariantKind::Compound) {
    out << v->Count();
    std::string name;
    for (unsigned i = 0; i < v->Count(); ++i) {
      // NameAt leaves name unchanged on failure, so without this the previous child's name would
      // be written again.
      name.clear();
      v->NameAt(name, static_cast<int>(i));
      out << name;
      WriteVariant(out, v->ChildAt(static_cast<int>(i)));
    }
    return 0;
  }
  return -1;
}

int ReadVariant(CIStream& in, variant*& out) {
  out = nullptr;
  // Answered here so that an empty buffer does not reach ReadAt, whose catch would log an
  // exception.
  if (in.Buffer().Size() == 0) return -1;
  return ReadAt(in, out, 0);
}

variant* CloneVariant(const variant* v) {
  CDynamicStreamBuf buffer(128);
  COStream writer(buffer);
  // The result can be ignored: a null or pointer root leaves a tag that ReadVariant refuses.
  WriteVariant(writer, v);
  CIStream reader(buffer);
  // A tree that does not read back (one with a raw pointer) has no copy.
  variant* copy = nullptr;
  if (ReadVariant(reader, copy) != 0) return nullptr;
  return copy;
}

variant* variant::Clone() const { return CloneVariant(this); }
