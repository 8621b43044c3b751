#pragma once
// What a report package is, told once: its own fields, where the fill takes
// each of them from, where each stands in the integer and text lists the
// package appends, and the log line its fill writes. The manager's fill and
// the package's AppendFields both walk this description, so that no package
// has code of its own.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qos {

enum class Item : std::uint8_t {
  // Fields of the base package, filled by FillBase.
  kType,
  kZoneId,
  kAccount,
  kClientAddress,
  kRoleName,
  kRunningEnv,
  kCode1,
  kCode2,
  // Own fields of a package.
  kKey,                // the integer or text under key
  kUnfilled,           // a text that no fill writes
  kJoinedKeys,         // the texts under key and key2, joined by "/"
  kSecondsSinceStart,  // wall-clock seconds since the manager was made
  kKeySum,             // the sum of the integers under keys
  kRunningClients,     // the manager's count of running full clients
  kTicksSinceKey,      // the tick count now minus the integer under key
  kMacText,            // the machine's address text, measured at the fill
  // List entries without a field of their own, or whose field the append
  // replaces: the available physical memory and the working set in MiB,
  // measured while appending (into the field filled from key, if any).
  kAvailMemoryNow,
  kProcessMemoryNow,
  kEmpty,  // an empty text
};

enum class Form : std::uint8_t {
  kInt,
  kText128,  // a 128-byte text: at most 127 characters, a longer value is cut
  kText,     // a text of any length
};

// The m_iOp values under which an entry is listed, as bits: 0 to 3, and
// kOtherOps for any other value. Packages without a selector list every entry
// whose mask is not 0.
using Ops = std::uint8_t;
constexpr Ops kOp0 = 1, kOp1 = 2, kOp2 = 4, kOp3 = 8, kOtherOps = 16;
constexpr Ops kEveryOp = kOp0 | kOp1 | kOp2 | kOp3 | kOtherOps;
constexpr Ops kNotListed = 0;

struct Entry {
  Item item;
  Form form;
  int key = 0;
  std::vector<int> keys;  // kJoinedKeys: two; kKeySum: the summands
  Ops ops = kEveryOp;
  int initial = 0;  // an integer field's value at construction
  int field = -1;   // index among the package's own fields of its form's kind; -1: none
};

// Where a log piece's value comes from.
struct ValueRef {
  enum Kind : std::uint8_t { kNone, kBase, kIntField, kTextField } kind = kNone;
  Item base = Item::kType;  // for kBase
  int field = -1;           // for kIntField and kTextField
  bool masked = false;
};

struct LogPiece {
  std::string literal;
  ValueRef value;
};

struct PackageDescription {
  std::vector<Entry> entries;  // in list order; base entries are not among them
  int int_fields = 0;
  int text_fields = 0;
  int selector = -1;  // the integer field whose value selects the listed entries
  std::vector<std::vector<LogPiece>> log_lines;
};

// Whether a listed text is the account, the client address or the machine's
// address, which the logs show only masked.
bool IsMaskedInLog(const Entry& entry);

// Builds a description entry by entry, in list order. Keys name both the
// field (filled from the key) and, in log pieces, the field filled from it.
class Describe {
 public:
  Describe& Int(int key, Ops ops = kEveryOp);
  Describe& Ints(std::initializer_list<int> keys, Ops ops = kEveryOp);
  Describe& IntRange(int first, int last, Ops ops = kEveryOp);
  Describe& Text128(int key, Ops ops = kEveryOp);
  Describe& Texts128(std::initializer_list<int> keys);
  Describe& Text(int key, Ops ops = kEveryOp);
  Describe& Texts(std::initializer_list<int> keys, Ops ops = kEveryOp);
  Describe& Unfilled128();
  Describe& Joined(int first_key, int second_key);
  Describe& SecondsSinceStart();
  Describe& Sum(std::initializer_list<int> keys);
  Describe& RunningClients();
  Describe& TicksSince(int key);
  Describe& Mac(Ops ops = kEveryOp);
  // key 0: measured and appended without a field.
  Describe& AvailMemoryNow(int key = 0, Ops ops = kEveryOp);
  Describe& ProcessMemoryNow(int key = 0, Ops ops = kEveryOp);
  Describe& ClientAddress();
  Describe& RunningEnv();
  Describe& Code1();
  Describe& Code2();
  Describe& Codes();
  Describe& Empty();
  // The last entry's value at construction.
  Describe& Initially(int value);
  // The field of key selects which entries are listed.
  Describe& SelectBy(int key);

  // Log pieces: a literal, then the value of a base field, of the own field of
  // that item (the MAC text), or of the field filled from key. Line starts the
  // next line.
  Describe& Log(const char* literal, Item item);
  Describe& Log(const char* literal, int key);
  Describe& Line();

  // Resolves the log pieces to fields. Aborts on a piece naming no field: a
  // description is the program's own constant.
  PackageDescription Build();

 private:
  Describe& Add(Item item, Form form, int key, Ops ops, std::vector<int> keys = {});
  ValueRef FieldOf(Item item, int key) const;

  PackageDescription description_;
  struct PendingPiece {
    std::string literal;
    Item item;
    int key;
  };
  std::vector<std::vector<PendingPiece>> pending_lines_;
  int selector_key_ = 0;
};

}  // namespace qos
