#include "xml/config/value_tree_nodes.h"

#include <cstring>
#include <new>

namespace value_tree {
namespace {

// Compounds this large or larger index their names; smaller ones are
// searched in order, which is faster for them.
constexpr unsigned kIndexedCount = 12;

// A name's length and its first and last eight bytes, mixed: names are
// short, and the lookup compares whole names after the hash.
std::uint32_t Hash(std::string_view name) {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  const std::size_t n = name.size() < 8 ? name.size() : 8;
  std::memcpy(&head, name.data(), n);
  std::memcpy(&tail, name.data() + name.size() - n, n);
  const std::uint64_t mixed = (head * 0x9E3779B97F4A7C15ull) ^ (tail + name.size()) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::uint32_t>(mixed >> 32) ^ static_cast<std::uint32_t>(mixed);
}

// Names of one length mostly differ in their first byte: that is looked at
// before the rest.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
}

}  // namespace

TreeArena::~TreeArena() {
  for (TreeText* text : texts_)
    if (text != nullptr) text->~TreeText();
}

std::string_view TreeArena::Keep(std::string_view text) {
  if (text.empty()) return {};
  char* copy = static_cast<char*>(Allocate(text.size(), 1));
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

TreeText* TreeArena::MakeText(std::string_view text) {
  // Listed before it is made, so that a failing copy leaves nothing unlisted.
  texts_.push_back(nullptr);
  texts_.back() = new (Allocate(sizeof(TreeText), alignof(TreeText))) TreeText(text);
  return texts_.back();
}

TreeText* TreeText::MakeRoot(std::string_view text) { return new TreeText(text); }

TreeCompound* TreeCompound::Make(TreeArena* arena, unsigned count) {
  const bool root = arena == nullptr;
  std::unique_ptr<TreeArena> owned(root ? new TreeArena : nullptr);
  TreeArena* memory = root ? owned.get() : arena;
  auto* children = static_cast<Child*>(memory->Allocate(sizeof(Child) * (count > 0 ? count : 1), alignof(Child)));
  for (unsigned i = 0; i < count; ++i) new (&children[i]) Child{{}, nullptr};
  if (root) return new TreeCompound(owned.release(), true, children, count);
  return new (memory->Allocate(sizeof(TreeCompound), alignof(TreeCompound)))
      TreeCompound(memory, false, children, count);
}

TreeCompound::~TreeCompound() {
  if (owns_arena_) delete arena_;
}

void TreeCompound::SetAt(unsigned index, std::string_view name, variant* value) {
  children_[index] = {arena_->Keep(name), value};
}

void TreeCompound::Seal() {
  if (count_ < kIndexedCount) return;
  std::uint32_t size = 1;
  while (size < 2 * count_) size <<= 1;
  slots_ = static_cast<std::uint32_t*>(arena_->Allocate(sizeof(std::uint32_t) * size, alignof(std::uint32_t)));
  std::memset(slots_, 0, sizeof(std::uint32_t) * size);
  hashes_ = static_cast<std::uint32_t*>(arena_->Allocate(sizeof(std::uint32_t) * count_, alignof(std::uint32_t)));
  mask_ = size - 1;
  for (unsigned i = 0; i < count_; ++i) {
    const std::uint32_t hash = hashes_[i] = Hash(children_[i].name);
    // The first child of a name keeps its slot.
    for (std::uint32_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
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
  for (std::uint32_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) return nullptr;
    if (hashes_[entry - 1] == hash && SameName(children_[entry - 1].name, name)) return children_[entry - 1].value;
  }
}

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
