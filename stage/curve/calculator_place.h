#pragma once
// Where a serializer makes the calculator it reads: in room its owner keeps
// (a property modifier, whose curve is evaluated every frame, holds it in
// its own block, so an update reads no calculator of its own elsewhere), or
// on the heap when there is no room or the kind does not fit in it.
#include <cstddef>
#include <new>
#include <utility>

#include "stage/curve/calculator.h"

namespace KOV_CLIENT {

class CalculatorPlace {
 public:
  // The heap alone.
  CalculatorPlace() = default;
  // bytes of room at room, aligned for any object; the first calculator
  // that fits goes there.
  CalculatorPlace(void* room, std::size_t bytes) : room_(room), bytes_(bytes) {}
  CalculatorPlace(const CalculatorPlace&) = delete;
  CalculatorPlace& operator=(const CalculatorPlace&) = delete;

  // A C made of args: in the room while it is free and C fits, else with new.
  template <class C, class... Args>
  C* Make(Args&&... args) {
    if (room_ != nullptr && !taken_ && sizeof(C) <= bytes_ && alignof(C) <= alignof(std::max_align_t)) {
      C* made = new (room_) C(std::forward<Args>(args)...);
      taken_ = true;
      return made;
    }
    return new C(std::forward<Args>(args)...);
  }
  // Whether a calculator was made in the room (it is then ended in place,
  // never deleted).
  bool Taken() const { return taken_; }

 private:
  void* room_ = nullptr;
  std::size_t bytes_ = 0;
  bool taken_ = false;
};

// The owner's side: one calculator of T, read by a serializer S into Bytes
// of room kept here, or held on the heap when S made it there.
template <class T, std::size_t Bytes>
class CalculatorSlot {
 public:
  CalculatorSlot() = default;
  CalculatorSlot(const CalculatorSlot&) = delete;
  CalculatorSlot& operator=(const CalculatorSlot&) = delete;
  ~CalculatorSlot() { reset(); }

  // The calculator held goes first; then the one S reads from text, null
  // when it reads none.
  template <class S>
  CalculatorT<T>* Read(const S& serializer, const char* text) {
    reset();
    CalculatorPlace place(room_, Bytes);
    calculator_ = serializer.ReadText(text, place);
    in_room_ = place.Taken() && calculator_ != nullptr;
    return calculator_;
  }
  void reset() {
    CalculatorT<T>* held = std::exchange(calculator_, nullptr);
    if (held == nullptr) return;
    if (in_room_) {
      held->~CalculatorT<T>();
    } else {
      delete held;
    }
    in_room_ = false;
  }
  CalculatorT<T>* get() const { return calculator_; }
  bool InRoom() const { return in_room_; }

 private:
  CalculatorT<T>* calculator_ = nullptr;
  alignas(std::max_align_t) unsigned char room_[Bytes];
  bool in_room_ = false;
};

}  // namespace KOV_CLIENT
