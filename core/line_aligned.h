#pragma once
// The heap blocks of the hot classes kept on cache lines of their own (an
// alignas(64) class derives from LineAligned): one plain block an alignment
// and a word longer, the object at its first aligned address past one word,
// the block's start in the word before it. The C library's aligned
// allocation instead cuts the block it finds and frees the cut-off head, so
// that a stage load making hundreds of actors, controls and clips left as
// many fragments behind for every later allocation to sort.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace KOV_CLIENT {

struct LineAligned {
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    const auto align =
        static_cast<std::size_t>(alignment) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(alignment);
    void* block = std::malloc(size + align + sizeof(void*));
    if (block == nullptr) throw std::bad_alloc();
    // At least one word past the start, less than align and a word past it.
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t object = (start + sizeof(void*) + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    reinterpret_cast<void**>(object)[-1] = block;
    return reinterpret_cast<void*>(object);
  }
  static void* operator new(std::size_t size) { return operator new (size, std::align_val_t{64}); }
  static void operator delete(void* object, std::align_val_t) noexcept { Free(object); }
  static void operator delete(void* object) noexcept { Free(object); }

 private:
  static void Free(void* object) noexcept {
    if (object != nullptr) std::free(static_cast<void**>(object)[-1]);
  }
};

}  // namespace KOV_CLIENT
