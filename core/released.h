#pragma once
// Objects that end with Release() (commands, events, records, readers,
// services, game instances) held by a std::unique_ptr: Released<T> owns one
// and calls its Release() once, when it goes; a null one is passed over.
#include <memory>

struct ReleaseDeleter {
  template <class T>
  void operator()(T* object) const {
    object->Release();
  }
};

template <class T>
using Released = std::unique_ptr<T, ReleaseDeleter>;
