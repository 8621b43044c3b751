#pragma once
// CFuncClosure<member function, 0>: a member function run as a scheduler
// task. It holds the object, the member and the values bound after the
// token; run, it calls object->member(token, bound...) and keeps the result.
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/stream/stream.h"
#include "corekit/task_scheduler.h"

template <class Member, int Flags>
class CFuncClosure;

// Token is TaskToken& or TaskToken; Flags is 0 for every closure of the module.
template <class T, class R, class Token, class... A, int Flags>
class CFuncClosure<R (T::*)(Token, A...), Flags> final : public IFuncClosure {
  static_assert(std::is_same_v<std::remove_cvref_t<Token>, TaskToken>, "the member takes the task's token first");

 public:
  using Member = R (T::*)(Token, A...);

  template <class... B>
  CFuncClosure(T* object, Member member, B&&... bound)
      : object_(object), member_(member), bound_(std::forward<B>(bound)...) {}

  void Run(TaskToken& token) override {
    std::apply(
        [&](auto&... bound) {
          if constexpr (std::is_void_v<R>) {
            (object_->*member_)(token, bound...);
          } else {
            result_ = (object_->*member_)(token, bound...);
          }
        },
        bound_);
  }
  // Writes the kept result to out (a R*); nothing for a void member.
  void GetResult(void* out) override {
    if constexpr (!std::is_void_v<R>) {
      if (out != nullptr) *static_cast<R*>(out) = result_;
    }
  }
  // Writes the bound values in order, as a scheduler that asks a closure for
  // its arguments reads them: an address as a signed 64-bit number holding
  // all of it, anything else as the stream writes it.
  void WriteArguments(COStream& out) const {
    std::apply([&out](const auto&... bound) { (WriteArgument(out, bound), ...); }, bound_);
  }

 private:
  template <class V>
  static void WriteArgument(COStream& out, const V& value) {
    if constexpr (std::is_pointer_v<V>) {
      out << static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(value));
    } else {
      out << value;
    }
  }

  struct NoResult {};
  T* object_;
  Member member_;
  std::tuple<std::remove_cvref_t<A>...> bound_;
  [[no_unique_address]] std::conditional_t<std::is_void_v<R>, NoResult, R> result_{};
};
