#pragma once
// The heap blocks of the hot classes kept on cache lines of their own (an
// alignas(64) class derives from LineAligned): one plain block an alignment
// and a word longer, the object at its first aligned address past one word,
// the block's start in the word before it. The C library's aligned
// allocation instead cuts the block it finds and frees the cut-off head, so
// that a stage load making hundreds of actors, controls and clips left as
// many fragments behind for every later allocation to sort. The blocks are
// warm ones (core/pool/warm_blocks.h): a stage's freed actors, controls and
// clips make the next stage's.
#include <cstddef>
#include <cstdint>
#include <new>

#include "core/pool/warm_blocks.h"

namespace KOV_CLIENT {

struct LineAligned {
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    void* block = TakeWarmBlock(BlockSize(size, alignment));
    // At least one word past the start, less than align and a word past it.
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t align = Alignment(alignment);
    const std::uintptr_t object = (start + sizeof(void*) + align - 1) & ~(align - 1);
    reinterpret_cast<void**>(object)[-1] = block;
    return reinterpret_cast<void*>(object);
  }
  static void* operator new(std::size_t size) { return operator new (size, std::align_val_t{64}); }
  // Sized only: the size finds the block's class again.
  static void operator delete(void* object, std::size_t size, std::align_val_t alignment) noexcept {
    if (object != nullptr) GiveWarmBlock(static_cast<void**>(object)[-1], BlockSize(size, alignment));
  }
  static void operator delete(void* object, std::size_t size) noexcept {
    operator delete (object, size, std::align_val_t{64});
  }

 private:
  static std::size_t Alignment(std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    return align < sizeof(void*) ? sizeof(void*) : align;
  }
  static std::size_t BlockSize(std::size_t size, std::align_val_t alignment) {
    return size + Alignment(alignment) + sizeof(void*);
  }
};

}  // namespace KOV_CLIENT
