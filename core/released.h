#pragma once
// Objects that end with Release() (commands, events, records, readers,
// services, game instances, a scene entity's operations) held by a
// std::unique_ptr: Released<T> owns one and calls its Release() once, when
// it goes; a null one is passed over.
#include <memory>
#include <utility>

struct ReleaseDeleter {
  template <class T>
  void operator()(T* object) const {
    object->Release();
  }
};

template <class T>
using Released = std::unique_ptr<T, ReleaseDeleter>;

// A new T held from the start.
template <class T, class... Args>
Released<T> MakeReleased(Args&&... args) {
  return Released<T>(new T(std::forward<Args>(args)...));
}
