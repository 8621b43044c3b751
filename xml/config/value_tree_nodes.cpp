#include "xml/config/value_tree_nodes.h"

#include <bit>
#include <cstring>
#include <new>

namespace value_tree {
namespace {

// Compounds this large or larger index their names; smaller ones are
// searched in order, which is faster for them.
constexpr unsigned kIndexedCount = 12;

template <class Word>
Word Load(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The first and last bytes of a name in two words (overlapping for short
// names, which most are), loaded whole rather than byte by byte.
struct Ends {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  explicit Ends(std::string_view name) {
    const char* p = name.data();
    const std::size_t n = name.size();
    if (n >= 8) {
      head = Load<std::uint64_t>(p);
      tail = Load<std::uint64_t>(p + n - 8);
    } else if (n >= 4) {
      head = Load<std::uint32_t>(p);
      tail = Load<std::uint32_t>(p + n - 4);
    } else if (n > 0) {
      // Up to three bytes: the first, the middle and the last cover them all.
      head = static_cast<unsigned char>(p[0]) | std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
             std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16;
    }
  }
};

// A name's length and its ends, mixed: names are short, and the lookup
// compares whole names after the hash.
std::uint32_t Hash(std::string_view name) {
  const Ends ends(name);
  const std::uint64_t mixed = (ends.head * 0x9E3779B97F4A7C15ull) ^ (ends.tail + name.size()) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::uint32_t>(mixed >> 32) ^ static_cast<std::uint32_t>(mixed);
}

// Names of up to 16 bytes are their ends; longer ones differ mostly there.
// Inline: most calls end at the sizes.
[[gnu::always_inline]] inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const Ends x(a), y(b);
  if (x.head != y.head || x.tail != y.tail) return false;
  return a.size() <= 16 || std::memcmp(a.data() + 8, b.data() + 8, a.size() - 16) == 0;
}

// Texts this long or shorter live inside their std::string: their
// destructors give nothing back, so the arena need not run them.
const std::size_t kInlineText = std::string().capacity();

}  // namespace

TreeArena::~TreeArena() {
  for (TreeText* text : texts_)
    if (text != nullptr) text->~TreeText();
}

char* TreeArena::KeepSource(std::string_view text) {
  char* copy = static_cast<char*>(Allocate(text.size() > 0 ? text.size() : 1, 1));
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  source_ = copy;
  source_size_ = text.size();
  return copy;
}

std::string_view TreeArena::Copy(std::string_view text) {
  if (text.empty()) return {};
  char* copy = static_cast<char*>(Allocate(text.size(), 1));
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

TreeText* TreeArena::MakeText(std::string_view text) {
  void* memory = Allocate(sizeof(TreeText), alignof(TreeText));
  if (text.size() <= kInlineText) return new (memory) TreeText(text);
  // Listed before it is made, so that a failing copy leaves nothing unlisted.
  texts_.push_back(nullptr);
  texts_.back() = new (memory) TreeText(text);
  return texts_.back();
}

TreeText* TreeText::MakeRoot(std::string_view text) { return new TreeText(text); }

TreeCompound* TreeCompound::Make(TreeArena& arena, unsigned count) {
  auto* children = static_cast<Child*>(arena.Allocate(sizeof(Child) * (count > 0 ? count : 1), alignof(Child)));
  return new (arena.Allocate(sizeof(TreeCompound), alignof(TreeCompound))) TreeCompound(&arena, false, children, count);
}

TreeCompound* TreeCompound::MakeRoot(std::unique_ptr<TreeArena> arena, unsigned count) {
  auto* children = static_cast<Child*>(arena->Allocate(sizeof(Child) * (count > 0 ? count : 1), alignof(Child)));
  auto* root = new TreeCompound(arena.get(), true, children, count);
  (void)arena.release();  // the root owns it now
  return root;
}

TreeCompound::~TreeCompound() {
  if (owns_arena_) delete arena_;
}

void TreeCompound::Seal() {
  if (count_ < kIndexedCount) return;
  std::uint32_t size = 1;
  while (size < 2 * count_) size <<= 1;
  slots_ = static_cast<std::uint32_t*>(arena_->Allocate(sizeof(std::uint32_t) * size, alignof(std::uint32_t)));
  std::memset(slots_, 0, sizeof(std::uint32_t) * size);
  hashes_ = static_cast<std::uint32_t*>(arena_->Allocate(sizeof(std::uint32_t) * count_, alignof(std::uint32_t)));
  mask_ = size - 1;
  shift_ = 32 - static_cast<unsigned>(std::countr_zero(size));
  for (unsigned i = 0; i < count_; ++i) {
    const std::uint32_t hash = hashes_[i] = Hash(children_[i].name);
    // The first child of a name keeps its slot.
    for (std::uint32_t slot = Start(hash);; slot = (slot + 1) & mask_) {
      const std::uint32_t entry = slots_[slot];
      if (entry == 0) {
        slots_[slot] = i + 1;
        break;
      }
      if (hashes_[entry - 1] == hash && SameName(children_[entry - 1].name, children_[i].name)) break;
    }
  }
}

int TreeCompound::ByteSize() const {
  int total = 0;
  for (unsigned i = 0; i < count_; ++i)
    if (children_[i].value != nullptr) total += children_[i].value->ByteSize();
  return total;
}

variant* TreeCompound::ChildByName(std::string_view name) const {
  if (slots_ == nullptr) {
    for (unsigned i = 0; i < count_; ++i)
      if (SameName(children_[i].name, name)) return children_[i].value;
    return nullptr;
  }
  const std::uint32_t hash = Hash(name);
  for (std::uint32_t slot = Start(hash);; slot = (slot + 1) & mask_) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) return nullptr;
    if (hashes_[entry - 1] == hash && SameName(children_[entry - 1].name, name)) return children_[entry - 1].value;
  }
}

std::uint32_t TreeCompound::FirstSlot(std::string_view name) const { return slots_ != nullptr ? Start(Hash(name)) : 0; }

variant* TreeCompound::ChildAt(int index) const {
  if (index < 0 || static_cast<unsigned>(index) >= count_) return nullptr;
  return children_[index].value;
}

int TreeCompound::NameAt(std::string& out, int index) const {
  if (index < 0 || static_cast<unsigned>(index) >= count_) return -1;
  out.assign(children_[index].name);
  return 0;
}

}  // namespace value_tree
