#pragma once
// The stream form of a variant tree: a u32 tag (the kind), then its payload,
// little-endian and unpadded:
//   0-10  the value in its width (a bool as one byte 0 or 1);
//   11    the text: u32 length, its bytes, one 0 byte;
//   12    the buffer: u32 used size, its bytes;
//   13    none: a raw pointer has no stream form;
//   14    u32 count, then each child as a whole variant;
//   15    u32 count, then per child its name (as a text) and the child.
// A missing variant is the tag FF FF FF FF, which no reader accepts.
#include "core/stream/stream.h"
#include "core/variant/variant.h"

// Compounds and arrays nested deeper than this are refused by the reader.
constexpr int kMaxVariantDepth = 64;

// 0, or -1 when v is null (the tag FF FF FF FF is written) or of a kind
// without stream form (the tag alone is written). Inside a tree, a child
// that cannot be written leaves its tag and the writing goes on.
int WriteVariant(COStream& out, const variant* v);

// 0 with a new tree in out, which the caller owns, or -1 with out null. An
// empty buffer, a tag above 15 and tag 13 fail without a message. A
// compound or array whose children do not all read logs "Variant from
// stream fields num not matched."; reading stops at its first child that
// fails. Any stream error logs "Variant from stream exception." at the level
// where it happened. Nothing is read past the end of the buffer.
[[nodiscard]] int ReadVariant(CIStream& in, variant*& out);

// The deep copy behind variant::Clone: v written into a fresh buffer and
// read back; null when that fails.
variant* CloneVariant(const variant* v);
