/*
 * Builds package descriptions through chained calls. The entry methods end in Add, which appends
 * an entry and, if its item has a field, gives it the next free index among the integer or text
 * fields. Log pieces are only collected on the way and resolved by Build, so a piece may name a
 * key whose entry is added later. Build comes last and once, because it moves the finished
 * description out of the builder.
 */
#include "qos/package_description.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "qos/qos_keys.h"

namespace qos {
namespace {

// Shown masked in the log: they name the player.
constexpr int kKeysShownMasked[] = {kClientAddress, kMacAddress, kAccountText};

// Relies on the order of Item: the base fields stand first and kCode2 is the last of them. A base
// item added after it would be taken for a package's own field.
bool IsBase(Item item) { return item <= Item::kCode2; }

// Base items and kEmpty have no field among the package's own. The two memory items have one only
// when a key is given to fill it from; with key 0 they are only list entries.
bool HasField(Item item, int key) {
  switch (item) {
    case Item::kKey:
    case Item::kUnfilled:
    case Item::kJoinedKeys:
    case Item::kSecondsSinceStart:
    case Item::kKeySum:
    case Item::kRunningClients:
    case Item::kTicksSinceKey:
    case Item::kMacText: return true;
    case Item::kAvailMemoryNow:
    case Item::kProcessMemoryNow: return key != 0;
    default: return false;
  }
}

// Being noreturn, it lets FieldOf end without a return value when nothing matches.
[[noreturn]] void Fail(const char* what, int key) {
  std::fprintf(stderr, "qos package description: %s %d\n", what, key);
  std::abort();
}

}  // namespace

// Under kKey only texts are masked: an integer entry is shown as it is, whatever its key.
bool IsMaskedInLog(const Entry& entry) {
  if (entry.item == Item::kAccount || entry.item == Item::kClientAddress || entry.item == Item::kMacText) return true;
  if (entry.item != Item::kKey || entry.form == Form::kInt) return false;
  for (int key : kKeysShownMasked)
    if (entry.key == key) return true;
  return false;
}

Describe& Describe::Add(Item item, Form form, int key, Ops ops, std::vector<int> keys) {
  Entry entry{item, form, key, std::move(keys), ops};
  // Both text forms share one counter. Int, Text128, Int, Text get integer 0, text 0, integer 1
  // and text 1; an entry without a field keeps -1 and uses up no index.
  if (HasField(item, key)) entry.field = form == Form::kInt ? description_.int_fields++ : description_.text_fields++;
  description_.entries.push_back(std::move(entry));
  return *this;
}

Describe& Describe::Int(int key, Ops ops) { return Add(Item::kKey, Form::kInt, key, ops); }

Describe& Describe::Ints(std::initializer_list<int> keys, Ops ops) {
  for (int key : keys) Int(key, ops);
  return *this;
}

// Both ends are included: 5 to 7 adds three entries. If last is below first, none is added.
Describe& Describe::IntRange(int first, int last, Ops ops) {
  for (int key = first; key <= last; ++key) Int(key, ops);
  return *this;
}

Describe& Describe::Text128(int key, Ops ops) { return Add(Item::kKey, Form::kText128, key, ops); }

Describe& Describe::Texts128(std::initializer_list<int> keys) {
  for (int key : keys) Text128(key);
  return *this;
}

Describe& Describe::Text(int key, Ops ops) { return Add(Item::kKey, Form::kText, key, ops); }

Describe& Describe::Texts(std::initializer_list<int> keys, Ops ops) {
  for (int key : keys) Text(key, ops);
  return *this;
}

Describe& Describe::Unfilled128() { return Add(Item::kUnfilled, Form::kText128, 0, kEveryOp); }

Describe& Describe::Joined(int first_key, int second_key) {
  return Add(Item::kJoinedKeys, Form::kText, 0, kEveryOp, {first_key, second_key});
}

Describe& Describe::SecondsSinceStart() { return Add(Item::kSecondsSinceStart, Form::kInt, 0, kEveryOp); }

Describe& Describe::Sum(std::initializer_list<int> keys) { return Add(Item::kKeySum, Form::kInt, 0, kEveryOp, keys); }

Describe& Describe::RunningClients() { return Add(Item::kRunningClients, Form::kInt, 0, kEveryOp); }

Describe& Describe::TicksSince(int key) { return Add(Item::kTicksSinceKey, Form::kInt, key, kEveryOp); }

Describe& Describe::Mac(Ops ops) { return Add(Item::kMacText, Form::kText, 0, ops); }

Describe& Describe::AvailMemoryNow(int key, Ops ops) { return Add(Item::kAvailMemoryNow, Form::kInt, key, ops); }

Describe& Describe::ProcessMemoryNow(int key, Ops ops) { return Add(Item::kProcessMemoryNow, Form::kInt, key, ops); }

Describe& Describe::ClientAddress() { return Add(Item::kClientAddress, Form::kText128, 0, kEveryOp); }

Describe& Describe::RunningEnv() { return Add(Item::kRunningEnv, Form::kInt, 0, kEveryOp); }

Describe& Describe::Code1() { return Add(Item::kCode1, Form::kInt, 0, kEveryOp); }

Describe& Describe::Code2() { return Add(Item::kCode2, Form::kInt, 0, kEveryOp); }

Describe& Describe::Codes() { return Code1().Code2(); }

Describe& Describe::Empty() { return Add(Item::kEmpty, Form::kText, 0, kEveryOp); }

// Changes the entry added just before, so it must directly follow that entry's call; there has to
// be at least one entry.
Describe& Describe::Initially(int value) {
  description_.entries.back().initial = value;
  return *this;
}

// Key 0 stands for no selector, so Build leaves the index at -1.
Describe& Describe::SelectBy(int key) {
  selector_key_ = key;
  return *this;
}

Describe& Describe::Log(const char* literal, Item item) {
  if (pending_lines_.empty()) pending_lines_.emplace_back();
  pending_lines_.back().push_back({literal, item, 0});
  return *this;
}

Describe& Describe::Log(const char* literal, int key) {
  if (pending_lines_.empty()) pending_lines_.emplace_back();
  pending_lines_.back().push_back({literal, Item::kKey, key});
  return *this;
}

// The first Log opens a line by itself, so Line is needed only between lines. A Line with no Log
// after it leaves an empty line, which is kept and logged.
Describe& Describe::Line() {
  pending_lines_.emplace_back();
  return *this;
}

// For kKey the first entry with that key wins, whatever its item, so the field of TicksSince is
// found by its key too. Other items are matched by item alone, as with the machine's address text.
ValueRef Describe::FieldOf(Item item, int key) const {
  for (const Entry& entry : description_.entries) {
    if (entry.field < 0) continue;
    if (item == Item::kKey ? entry.key == key : entry.item == item)
      return ValueRef{entry.form == Form::kInt ? ValueRef::kIntField : ValueRef::kTextField, Item::kType, entry.field,
                      IsMaskedInLog(entry)};
  }
  Fail("no field for key", key);
}

PackageDescription Describe::Build() {
  if (selector_key_ != 0) {
    const ValueRef selector = FieldOf(Item::kKey, selector_key_);
    if (selector.kind != ValueRef::kIntField) Fail("the selector is no integer field:", selector_key_);
    description_.selector = selector.field;
  }
  for (const auto& pending : pending_lines_) {
    std::vector<LogPiece> line;
    for (const PendingPiece& piece : pending) {
      // Base values have no entry to ask IsMaskedInLog about, so the masking of account and client
      // address is decided here.
      const ValueRef value = IsBase(piece.item)
                                 ? ValueRef{ValueRef::kBase, piece.item, -1,
                                            piece.item == Item::kAccount || piece.item == Item::kClientAddress}
                                 : FieldOf(piece.item, piece.key);
      line.push_back({piece.literal, value});
    }
    description_.log_lines.push_back(std::move(line));
  }
  return std::move(description_);
}

}  // namespace qos
