#pragma once
// Appliers: write one value of one entity through one bound operation. A
// property modifier owns exactly one and hands it every value it computes;
// the entity is set once, by the modifier's constructor, and may be null
// (a creator whose cast to the property's entity class failed): Apply and
// Get then do nothing.
//
// A kind's name says how it calls: Func binds a member function of E,
// HelpFunc a function whose first argument is the entity; Const right after
// Applier passes the value by const reference, else by value; Fix1 and Fix2
// add one or two fixed arguments between the entity and the value; a
// trailing Const1, Const2 or Const12 names the fixed arguments passed by
// const reference (the others go by value). Fixed arguments are copied into
// the applier when it is made, so texts among them are owned. What the
// bound operation answers is dropped.
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "stage/property/getter.h"

namespace KOV_CLIENT {

template <class E, class T>
class Applier {
 public:
  Applier() = default;
  Applier(const Applier&) = delete;
  Applier& operator=(const Applier&) = delete;
  virtual ~Applier() = default;

  virtual void Apply(const T& value) = 0;
  // Not owned.
  virtual E* SetEntity(E* entity) {
    entity_ = entity;
    return entity_;
  }
  virtual E* GetEntity() { return entity_; }
  // Reads the entity's current value into value; only GetSetApplier reads,
  // every other kind leaves value as it was.
  virtual void Get(T&) {}

 protected:
  E* entity_ = nullptr;
};

// An applier over a callable and its fixed arguments: Apply(v) calls
// callable(entity, fixed..., v), through the entity for a member function.
// Final, so that a modifier holding the kind itself calls Apply directly
// and the bound operation is the one indirect call.
template <class E, class T, class Callable, class... Fixed>
class BoundApplier final : public Applier<E, T> {
 public:
  explicit BoundApplier(Callable callable, Fixed... fixed) : callable_(callable), fixed_(std::move(fixed)...) {}

  void Apply(const T& value) override {
    E* entity = this->entity_;
    if (entity == nullptr) return;
    std::apply([&](const Fixed&... fixed) { std::invoke(callable_, entity, fixed..., value); }, fixed_);
  }

 private:
  Callable callable_;
  std::tuple<Fixed...> fixed_;
};

template <class E, class R, class T>
using FuncApplier = BoundApplier<E, T, R (E::*)(T)>;
template <class E, class R, class T>
using FuncApplierConst = BoundApplier<E, T, R (E::*)(const T&)>;
template <class E, class R, class F1, class F2, class T>
using FuncApplierFix2 = BoundApplier<E, T, R (E::*)(F1, F2, T), F1, F2>;
template <class E, class R, class T>
using HelpFuncApplier = BoundApplier<E, T, R (*)(E*, T)>;
template <class E, class R, class T>
using HelpFuncApplierConst = BoundApplier<E, T, R (*)(E*, const T&)>;
template <class E, class R, class F1, class T>
using HelpFuncApplierFix1 = BoundApplier<E, T, R (*)(E*, F1, T), F1>;
template <class E, class R, class F1, class T>
using HelpFuncApplierConstFix1 = BoundApplier<E, T, R (*)(E*, F1, const T&), F1>;
template <class E, class R, class F1, class T>
using HelpFuncApplierConstFix1Const1 = BoundApplier<E, T, R (*)(E*, const F1&, const T&), F1>;
template <class E, class R, class F1, class F2, class T>
using HelpFuncApplierFix2Const2 = BoundApplier<E, T, R (*)(E*, F1, const F2&, T), F1, F2>;
template <class E, class R, class F1, class F2, class T>
using HelpFuncApplierConstFix2Const2 = BoundApplier<E, T, R (*)(E*, F1, const F2&, const T&), F1, F2>;
template <class E, class R, class F1, class F2, class T>
using HelpFuncApplierFix2Const12 = BoundApplier<E, T, R (*)(E*, const F1&, const F2&, T), F1, F2>;
template <class E, class R, class F1, class F2, class T>
using HelpFuncApplierConstFix2Const12 = BoundApplier<E, T, R (*)(E*, const F1&, const F2&, const T&), F1, F2>;

// The applier that can read: Get through its getter, Apply through its
// inner applier, both bound to its entity. A curve over it starts every
// evaluation from the entity's value, so that a composite animating some
// components of a vector or colour keeps the others.
template <class E, class T>
class GetSetApplier final : public Applier<E, T> {
 public:
  // Takes both over; either may be null (it then does nothing).
  GetSetApplier(std::unique_ptr<PropertyGetter<E, T>> getter, std::unique_ptr<Applier<E, T>> applier)
      : getter_(std::move(getter)), applier_(std::move(applier)) {}

  void Apply(const T& value) override {
    if (applier_ != nullptr) applier_->Apply(value);
  }
  E* SetEntity(E* entity) override {
    this->entity_ = entity;
    if (getter_ != nullptr) getter_->SetEntity(entity);
    if (applier_ != nullptr) applier_->SetEntity(entity);
    return entity;
  }
  void Get(T& value) override {
    if (getter_ != nullptr) getter_->Get(value);
  }

 private:
  std::unique_ptr<PropertyGetter<E, T>> getter_;
  std::unique_ptr<Applier<E, T>> applier_;
};

}  // namespace KOV_CLIENT
