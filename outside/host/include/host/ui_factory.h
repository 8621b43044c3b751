#pragma once
// The module's layout factory as the window manager and the UI-main module
// call it (I_UIFactroy), and the structures a caller hands it: the layout
// read from a file and the map of the controls it made, by control ID.
//
// The caller creates a TUILayout (whose root node exists from its
// construction) and a TUIControlMap and owns them with everything the
// factory puts in. What a load adds to a layout (nodes, groups, records
// and their values) is made in the layout's own arena, a few heap blocks
// for the whole load: the pointers that hold it run its destructors when
// they go (one the factory replaces, a later group of the same ID, goes at
// once) and the memory goes with the layout. The controls belong to the
// window tree they join; the map only points to them. Texts are narrow;
// property values GB18030.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace KOV_CLIENT {

class TUIWnd;

// Ends an object made in a layout's arena without giving its memory back.
struct TUILayoutDelete {
  template <class T>
  void operator()(T* object) const noexcept {
    object->~T();
  }
};
template <class T>
using TUILayoutPtr = std::unique_ptr<T, TUILayoutDelete>;

// One widget element: its control ID and reflected class name (or
// "Complex"), its parent node (null for the root) and its children in
// document order. A new node has empty texts, no parent and no children.
struct TUILayoutNode {
  TUILayoutNode() = default;
  // children: their list in memory.
  explicit TUILayoutNode(std::pmr::memory_resource* memory) : children(memory) {}
  std::string id;
  std::string type;
  TUILayoutNode* parent = nullptr;
  std::pmr::vector<TUILayoutPtr<TUILayoutNode>> children;
};

// One property: a layout key and its value text (values separated by single
// spaces).
struct TUIPropertyRecord {
  TUIPropertyRecord() = default;
  // value: its text in memory.
  explicit TUIPropertyRecord(std::pmr::memory_resource* memory) : value(memory) {}
  TUIPropertyRecord(std::pmr::memory_resource* memory, std::string_view key_text, std::string_view value_text)
      : key(key_text), value(value_text, memory) {}
  std::string key;
  std::pmr::string value;
};

// The properties of one control ID, in document order.
struct TUIPropertyGroup {
  TUIPropertyGroup() = default;
  // records: their list in memory.
  explicit TUIPropertyGroup(std::pmr::memory_resource* memory) : records(memory) {}
  std::pmr::vector<TUILayoutPtr<TUIPropertyRecord>> records;
};

// Plain byte order of texts (control IDs, group names), compared eight
// bytes at a time where both have them: the IDs of a layout share long
// stems ("control_"), which a call to compare bytes would go through for
// every step down a map. Transparent, so that any text form finds.
struct TUITextOrder {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    std::size_t i = 0;
    for (; i + 8 <= common; i += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a.data() + i, 8);
      std::memcpy(&y, b.data() + i, 8);
      if (x == y) continue;
      if constexpr (std::endian::native == std::endian::little) {
        x = __builtin_bswap64(x);
        y = __builtin_bswap64(y);
      }
      return x < y;
    }
    for (; i < common; ++i) {
      if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    }
    return a.size() < b.size();
  }
};

// Where layouts' arenas take their blocks: those given back are kept for
// the next layouts (up to 4 MiB, one list in each module that makes
// layouts, never destroyed), so that loading one layout after another
// reuses warm memory instead of pages the C library gave back to the
// system and takes again.
class TUILayoutBlocks final : public std::pmr::memory_resource {
 public:
  static TUILayoutBlocks& Shared() {
    static TUILayoutBlocks* blocks = new TUILayoutBlocks;
    return *blocks;
  }

 private:
  struct Block {
    void* memory;
    std::size_t bytes;
    std::size_t alignment;
  };
  static constexpr std::size_t kKeptBytes = std::size_t{4} << 20;

  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    {
      std::lock_guard lock(mutex_);
      for (std::size_t i = kept_.size(); i-- > 0;) {
        if (kept_[i].bytes != bytes || kept_[i].alignment != alignment) continue;
        void* memory = kept_[i].memory;
        kept_bytes_ -= bytes;
        kept_[i] = kept_.back();
        kept_.pop_back();
        return memory;
      }
    }
    return ::operator new (bytes, std::align_val_t{alignment});
  }
  void do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) override {
    {
      std::lock_guard lock(mutex_);
      if (kept_bytes_ + bytes <= kKeptBytes) {
        kept_.push_back({memory, bytes, alignment});
        kept_bytes_ += bytes;
        return;
      }
    }
    ::operator delete (memory, std::align_val_t{alignment});
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::mutex mutex_;
  std::vector<Block> kept_;
  std::size_t kept_bytes_ = 0;
};

struct TUILayout {
  // First, so that it goes after everything made in it.
  std::pmr::monotonic_buffer_resource arena{4096, &TUILayoutBlocks::Shared()};
  std::unique_ptr<TUILayoutNode> root = std::make_unique<TUILayoutNode>();
  // By group name, the ID of the control the group applies to; found by any
  // text form of a name.
  std::pmr::map<std::string, TUILayoutPtr<TUIPropertyGroup>, TUITextOrder> groups{&arena};
};

struct TUIControlRecord {
  std::string id;
  TUIWnd* control = nullptr;
};

// By control ID, in byte order of the IDs; found by any text form of an ID.
using TUIControlMap = std::map<std::string, std::unique_ptr<TUIControlRecord>, TUITextOrder>;

class I_UIFactroy {
 public:
  virtual ~I_UIFactroy() = default;
  // Reads the layout file at path into layout, creates its controls under
  // parent (the root control's parent window), records them in controls and
  // applies the property groups of every control controls holds.
  virtual void Load(const char* path, TUIWnd* parent, TUIControlMap* controls, TUILayout* layout) = 0;
  // The control of id; else a new placeholder of class_name under parent,
  // after a message naming layout_name and id. The placeholder joins no map.
  virtual TUIWnd* FindControl(const char* layout_name, TUIWnd* parent, const char* id, const char* class_name,
                              TUIControlMap* controls) = 0;
  // Applies the group of that name to target; binding keys bind nothing.
  virtual void ApplyPropertyGroup(const char* group, TUIWnd* target, TUILayout* layout) = 0;
  // The control of the layout node that holds the node of id; null when
  // there is none.
  virtual TUIWnd* GetParentControl(const char* id, TUIControlMap* controls, TUILayout* layout) = 0;
};

}  // namespace KOV_CLIENT
