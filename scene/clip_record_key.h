#pragma once
// A clip's map key: the record with the first bytes of its property key and
// entity name kept as words in byte order beside it, so that a walk of the
// map decides most steps on integers and reads the texts only past those
// bytes. It orders exactly as StageClipRecordOrder.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "core/container/text_hash.h"
#include "scene/property_modifier.h"

namespace KOV_CLIENT {

// The first 16 bytes of a record's key and of its entity name, each word's
// first byte its highest, missing bytes zero, and their lengths up to 17
// (any longer text reads as 17): a walk reads these alone while the words
// differ, or are equal over texts of one length that they hold.
struct ClipRecordWords {
  static constexpr std::size_t kBytes = 16;

  explicit ClipRecordWords(const StageClipRecord& record)
      : keyWords{Word(record.key, 0), Word(record.key, 8)},
        nameWords{Word(record.entityName, 0), Word(record.entityName, 8)},
        keyLength(Length(record.key)),
        nameLength(Length(record.entityName)) {}

  // Named apart from the record's fields, which a key carries beside them.
  std::uint64_t keyWords[2];
  std::uint64_t nameWords[2];
  std::uint8_t keyLength;
  std::uint8_t nameLength;

 private:
  // No copy of a length known only at run time (a call each): a word the
  // text ends in is the highest bytes of its last eight, and a text of
  // fewer than eight bytes goes in byte by byte.
  static std::uint64_t Word(std::string_view text, std::size_t at) {
    std::uint64_t word = 0;
    if (text.size() >= at + 8) {
      std::memcpy(&word, text.data() + at, 8);
      return __builtin_bswap64(word);
    }
    if (text.size() <= at) return 0;
    const std::size_t n = text.size() - at;
    if (text.size() >= 8) {
      std::memcpy(&word, text.data() + text.size() - 8, 8);
      return __builtin_bswap64(word >> (8 * (8 - n)));
    }
    for (std::size_t i = 0; i < n; ++i) word |= std::uint64_t{static_cast<unsigned char>(text[at + i])} << (56 - 8 * i);
    return word;
  }
  static std::uint8_t Length(std::string_view text) {
    return static_cast<std::uint8_t>(text.size() <= kBytes ? text.size() : kBytes + 1);
  }
};

// The words first, beside the tree's links in the node.
struct ClipRecordKey : ClipRecordWords, StageClipRecord {
  explicit ClipRecordKey(StageClipRecord&& record) : ClipRecordWords(record), StageClipRecord(std::move(record)) {}
  ClipRecordKey(const ClipRecordWords& words, StageClipRecord&& record)
      : ClipRecordWords(words), StageClipRecord(std::move(record)) {}
};

// A record looked for, its words made once for the whole walk.
struct ClipRecordProbe {
  explicit ClipRecordProbe(const StageClipRecord& in) : words(in), record(in) {}
  ClipRecordWords words;
  const StageClipRecord& record;
};

// StageClipRecordOrder over keys and probes alike.
struct ClipRecordKeyOrder {
  using is_transparent = void;
  bool operator()(const ClipRecordKey& a, const ClipRecordKey& b) const { return Before(a, a, b, b); }
  bool operator()(const ClipRecordProbe& a, const ClipRecordKey& b) const { return Before(a.words, a.record, b, b); }
  bool operator()(const ClipRecordKey& a, const ClipRecordProbe& b) const { return Before(a, a, b.words, b.record); }

 private:
  // Descending: the greater field first. The words decide in line; past
  // equal words, texts of one length within them are equal.
  [[gnu::always_inline]] static bool Before(const ClipRecordWords& wa, const StageClipRecord& a,
                                            const ClipRecordWords& wb, const StageClipRecord& b) {
    constexpr std::size_t kBytes = ClipRecordWords::kBytes;
    if (wa.keyWords[0] != wb.keyWords[0]) return wa.keyWords[0] > wb.keyWords[0];
    if (wa.keyWords[1] != wb.keyWords[1]) return wa.keyWords[1] > wb.keyWords[1];
    if (wa.keyLength != wb.keyLength || wa.keyLength > kBytes)
      if (const int c = CompareRest(a.key, b.key)) return c > 0;
    if (wa.nameWords[0] != wb.nameWords[0]) return wa.nameWords[0] > wb.nameWords[0];
    if (wa.nameWords[1] != wb.nameWords[1]) return wa.nameWords[1] > wb.nameWords[1];
    if (wa.nameLength != wb.nameLength || wa.nameLength > kBytes)
      if (const int c = CompareRest(a.entityName, b.entityName)) return c > 0;
    return BeforeAfterNames(a, b);
  }
  // The order of two texts whose first 16 bytes are equal: with either
  // text within them, the lengths decide. Out of line, as the fields after
  // the names: the walk's steps seldom reach them.
  [[gnu::noinline]] static int CompareRest(std::string_view x, std::string_view y) {
    constexpr std::size_t kBytes = ClipRecordWords::kBytes;
    if (x.size() <= kBytes || y.size() <= kBytes) return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
    return CompareText(x.substr(kBytes), y.substr(kBytes));
  }
  [[gnu::noinline]] static bool BeforeAfterNames(const StageClipRecord& a, const StageClipRecord& b) {
    if (const int c = CompareText(a.actorPath, b.actorPath)) return c > 0;
    if (const int c = CompareText(a.fixedParam, b.fixedParam)) return c > 0;
    return a.curve > b.curve;
  }
};

}  // namespace KOV_CLIENT
