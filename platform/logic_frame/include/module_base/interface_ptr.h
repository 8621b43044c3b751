#pragma once
// InterfacePtr<T>: holds the interface T::kInterfaceId of an object, asked
// through its query, and releases it when it goes. The object is a
// framework object (IWellknown) or any other with the same query, such as
// the host's native windows.
#include <type_traits>
#include <utility>

#include "module_base/wellknown.h"

template <class T>
class InterfacePtr {
 public:
  InterfacePtr() = default;
  // Null for a null object or one that does not offer T.
  explicit InterfacePtr(IWellknown* object) { Query(object); }
  template <class Object>
  requires(!std::is_convertible_v<Object*, IWellknown*>) explicit InterfacePtr(Object* object) { Query(object); }
  ~InterfacePtr() { Reset(); }
  InterfacePtr(const InterfacePtr&) = delete;
  InterfacePtr& operator=(const InterfacePtr&) = delete;
  InterfacePtr(InterfacePtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  InterfacePtr& operator=(InterfacePtr&& other) noexcept {
    if (this != &other) {
      Reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }

  void Reset() {
    if (p_ != nullptr) std::exchange(p_, nullptr)->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  template <class Object>
  void Query(Object* object) {
    void* face = nullptr;
    if (object != nullptr && object->QueryInterface(T::kInterfaceId, &face) == 0) p_ = static_cast<T*>(face);
  }

  T* p_ = nullptr;
};
