#pragma once
// CSlot<id, T>: a member function of T bound to one signal id. It reads the
// member's parameters from the signal's arguments, in order, and calls it
// only once every one was read: a 32-bit value in 4 bytes, a flag in one
// byte (its lowest bit), a const char* as the text inside the signal's bytes
// (valid during the call), a std::string as a copy, an address (any pointer)
// in 8 bytes, all of them kept, a ComponentUserID in its 12 bytes.
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>

#include "core/signal/signal_dispatcher.h"

namespace slot_detail {

template <class V>
void ReadArgument(CIStream& in, V& value) {
  in >> value;
}
inline void ReadArgument(CIStream& in, const char*& text) { in.ReadCString(text); }
template <class P>
void ReadArgument(CIStream& in, P*& address) {
  void* value = nullptr;
  in >> value;
  address = static_cast<P*>(value);
}

}  // namespace slot_detail

template <int Id, class T>
class CSlot final : public ISignalObserver {
 public:
  template <class R, class... A>
  CSlot(T* object, R (T::*member)(A...))
      : call_([object, member](CIStream& in) {
          std::tuple<std::remove_cvref_t<A>...> values;
          std::apply([&in](auto&... v) { (slot_detail::ReadArgument(in, v), ...); }, values);
          std::apply([object, member](auto&... v) { (object->*member)(v...); }, values);
        }) {}

  // Connects a new slot of object's member to signal Id of dispatcher.
  template <class R, class... A>
  static int Connect(ISignalDispatcher& dispatcher, T* object, R (T::*member)(A...)) {
    return dispatcher.Connect(Id, new CSlot(object, member));
  }

  // A stream_error from arguments of the wrong shape reaches the dispatcher,
  // which drops it; the member is not called then.
  void OnSignal(CIStream& arguments) override { call_(arguments); }
  void Release() override { delete this; }

 private:
  std::function<void(CIStream&)> call_;
};
