#pragma once
// EngineInterfacePtr<I>: holds one interface of the 3D engine, queried from
// an engine object by I::kInterfaceId (26372 for the scene and actor code,
// 36865 for the frame window's), and gives its reference back when it goes.
// I derives from ZARO::IEngineObject.
#include "engine/engine_object.h"

template <class I>
class EngineInterfacePtr {
 public:
  EngineInterfacePtr() = default;
  ~EngineInterfacePtr() { Reset(); }
  EngineInterfacePtr(const EngineInterfacePtr&) = delete;
  EngineInterfacePtr& operator=(const EngineInterfacePtr&) = delete;

  // Gives back what it holds, then asks object (when there is one) for the
  // interface through its first operation. Null afterwards when object is
  // null or has no such interface.
  void Query(ZARO::IEngineObject* object) {
    Reset();
    if (object == nullptr) return;
    void* out = nullptr;
    object->QueryInterface(I::kInterfaceId, &out);
    held_ = static_cast<I*>(out);
  }

  // Gives the held interface back through its third operation.
  void Reset() {
    if (held_ != nullptr) static_cast<ZARO::IEngineObject*>(held_)->Release();
    held_ = nullptr;
  }

  I* Get() const { return held_; }
  I* operator->() const { return held_; }
  explicit operator bool() const { return held_ != nullptr; }

 private:
  I* held_ = nullptr;
};
