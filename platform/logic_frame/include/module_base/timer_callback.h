#pragma once
// The callback of a repeating selector timer: calls a member function of an
// object, with the timer's user data when the member takes it. The
// selector's release of the callback deletes it.
#include <type_traits>

#include "corekit/event_selector.h"

template <class T, class M = void (T::*)()>
class _TimerCB final : public ITimerCallback {
 public:
  _TimerCB(T* object, M member) : object_(object), member_(member) {}

  void OnTimer(void* user_data) override {
    if constexpr (std::is_invocable_v<M, T*, void*>) {
      (object_->*member_)(user_data);
    } else {
      (object_->*member_)();
    }
  }
  void Release() override { delete this; }

 private:
  ~_TimerCB() = default;
  T* object_;
  M member_;
};
