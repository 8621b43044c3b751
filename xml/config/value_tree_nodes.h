#pragma once
// The values of an untyped tree (xml_to_tree): compounds of named children
// and texts. Every node of a tree but its root lives in one arena that the
// root owns, so that a document of thousands of values takes a handful of
// allocations and is given back at once. The tree is read-only once built:
// AddChild and SetChild answer -1, and only the root is ever deleted.
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "core/variant/variant.h"

namespace value_tree {

class TreeText;

// The memory of one tree, and the texts whose destructors it runs.
class TreeArena {
 public:
  TreeArena() = default;
  ~TreeArena();
  TreeArena(const TreeArena&) = delete;
  TreeArena& operator=(const TreeArena&) = delete;

  void* Allocate(std::size_t size, std::size_t alignment) { return memory_.allocate(size, alignment); }
  // A copy of the document's text in the arena, for a parse in place: the
  // names that lie in it then need no copy of their own. Once per arena.
  char* KeepSource(std::string_view text);
  // text as it stands when it lies in the source, else a copy in the arena.
  std::string_view Keep(std::string_view text) {
    // Compared as addresses: text may lie anywhere.
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(text.data()) - reinterpret_cast<std::uintptr_t>(source_);
    if (at <= source_size_ && text.size() <= source_size_ - at) return text;
    return Copy(text);
  }
  TreeText* MakeText(std::string_view text);

 private:
  std::string_view Copy(std::string_view text);

  std::pmr::monotonic_buffer_resource memory_{4096};
  std::vector<TreeText*> texts_;  // those whose characters live on the heap
  const char* source_ = nullptr;
  std::size_t source_size_ = 0;
};

// A text (kind 11).
class TreeText final : public variant {
 public:
  explicit TreeText(std::string_view text) : text_(text) {}
  // The root of a tree of one text.
  static TreeText* MakeRoot(std::string_view text);

  int Kind() const override { return VariantKind::Text; }
  int ByteSize() const override { return static_cast<int>(text_.size()); }
  void* ValuePtr() const override { return const_cast<std::string*>(&text_); }

 private:
  std::string text_;
};

// A compound (kind 15): named children in order, duplicates side by side;
// a name finds its first child.
class TreeCompound final : public variant {
 public:
  struct Child {
    std::string_view name;
    variant* value;
  };

  // A compound of count children, to be set with SetAt, in arena.
  static TreeCompound* Make(TreeArena& arena, unsigned count);
  // The root of a tree, which owns arena (not null) from now on.
  static TreeCompound* MakeRoot(std::unique_ptr<TreeArena> arena, unsigned count);
  ~TreeCompound() override;

  // The owning root's arena for the children.
  TreeArena& Arena() const { return *arena_; }
  // Child index gets name and value (made in Arena()); once every child is
  // set, Seal indexes the names. Until then the children are undefined:
  // a compound whose build fails is only ever deleted with its tree.
  void SetAt(unsigned index, std::string_view name, variant* value) { children_[index] = {arena_->Keep(name), value}; }
  void Seal();

  int Kind() const override { return VariantKind::Compound; }
  int ByteSize() const override;
  unsigned Count() const override { return count_; }
  variant* ChildByName(std::string_view name) const override;
  variant* ChildAt(int index) const override;
  int NameAt(std::string& out, int index) const override;
  // The slot of the index where the search for name starts; 0 for a
  // compound searched in order (for tests).
  std::uint32_t FirstSlot(std::string_view name) const;

 private:
  TreeCompound(TreeArena* arena, bool owns_arena, Child* children, unsigned count)
      : arena_(arena), owns_arena_(owns_arena), children_(children), count_(count) {}

  TreeArena* arena_;
  bool owns_arena_;
  Child* children_;
  unsigned count_;
  // Open addressing over the names of large compounds: child index + 1 per
  // slot, 0 empty; null for small ones, which are searched in order.
  std::uint32_t* slots_ = nullptr;
  std::uint32_t* hashes_ = nullptr;  // each child's name's
  std::uint32_t mask_ = 0;
  // The hash's top bits pick the first slot: its low ones come from the
  // first bytes of a name's end words only, so names numbered at their end
  // would all start in one.
  std::uint32_t Start(std::uint32_t hash) const { return hash >> shift_; }
  unsigned shift_ = 0;
};

}  // namespace value_tree
