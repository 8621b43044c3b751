#pragma once
// Getters: read one value of one entity through one bound operation. Only
// a GetSetApplier (applier.h) uses them, so that a curve starts from the
// entity's current value.
#include <functional>
#include <string>
#include <tuple>
#include <utility>

namespace KOV_CLIENT {

template <class E, class T>
class PropertyGetter {
 public:
  PropertyGetter() = default;
  PropertyGetter(const PropertyGetter&) = delete;
  PropertyGetter& operator=(const PropertyGetter&) = delete;
  virtual ~PropertyGetter() = default;

  // Fills value from the entity; without an entity, value stays.
  virtual void Get(T& value) = 0;
  // Not owned.
  virtual E* SetEntity(E* entity) {
    entity_ = entity;
    return entity_;
  }
  virtual E* GetEntity() { return entity_; }

 protected:
  E* entity_ = nullptr;
};

// A getter over a callable (a member function of E or a function whose
// first argument is the entity) and the fixed arguments that follow the
// entity, stored as copies.
template <class E, class T, class Callable, class... Fixed>
class BoundPropertyGetter final : public PropertyGetter<E, T> {
 public:
  explicit BoundPropertyGetter(Callable callable, Fixed... fixed) : callable_(callable), fixed_(std::move(fixed)...) {}

  void Get(T& value) override {
    E* entity = this->entity_;
    if (entity == nullptr) return;
    value = std::apply([&](const Fixed&... fixed) -> T { return std::invoke(callable_, entity, fixed...); }, fixed_);
  }

 private:
  Callable callable_;
  std::tuple<Fixed...> fixed_;
};

// entity.f() of a const member returning T.
template <class E, class T>
using FuncGetterConst = BoundPropertyGetter<E, T, T (E::*)() const>;
// A copy of entity.f() of a const member returning const T&.
template <class E, class T>
using ConstFuncGetterConst = BoundPropertyGetter<E, T, const T& (E::*)() const>;
// f(entity).
template <class E, class T>
using HelpFuncGetter = BoundPropertyGetter<E, T, T (*)(E*)>;
// f(entity, fixed1).
template <class E, class T, class F1>
using HelpFuncGetterFix1 = BoundPropertyGetter<E, T, T (*)(E*, F1), F1>;
// f(entity, fixed1, fixed2), both by const reference.
template <class E, class T, class F1, class F2>
using HelpFuncGetterFix2Const12 = BoundPropertyGetter<E, T, T (*)(E*, const F1&, const F2&), F1, F2>;

}  // namespace KOV_CLIENT
