#pragma once
// The building blocks of the property table's creators: the modifiers of one
// row (a constant, a per-frame curve, a curve that reads its start value, a
// curve whose values carry their key's time), each bound to the row's
// operations given as template arguments. The entity is down-cast to the
// row's class; another class leaves the modifier without a target, so that
// applying it changes nothing.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <type_traits>

#include "core/cached_cast.h"
#include "stage/property/applier.h"
#include "stage/property/constant_modifier.h"
#include "stage/property/curve_modifier.h"
#include "stage/property/getter.h"
#include "stage/property/modifier_creator.h"
#include "stage/property/property_value.h"

namespace KOV_CLIENT {

// Set is a member of E or a function taking E* first, then the value.
template <class E, class T, auto Set>
using RowApplier = BoundApplier<E, T, decltype(Set)>;

// Reads a value that an operation fills through a reference.
template <class E, class T, auto Read>
T ReadThroughOut(E* entity) {
  T value = PropertyDefaultValue<T>();
  std::invoke(Read, entity, value);
  return value;
}

// Hands a timed value's value and time to Set (entity, value, time).
template <class E, class T, auto Set>
void ApplyTimed(E* entity, const TimeRelatedValueT<T>& value) {
  std::invoke(Set, entity, value.value, value.time);
}

template <class E>
E* CastEntity(CMediaEndEntity* entity) {
  return CachedDynamicCast<E>(entity);
}

template <class E, class T, auto Set>
IPropertyModifier* MakeConstantModifier(E* target, int type) {
  using A = RowApplier<E, T, Set>;
  return new PropertyModifierUsingTemplate<E, A, T>(target, type, Set);
}

template <class E, class T, class S, auto Set>
IPropertyModifier* MakeCurveModifier(E* target, int type) {
  using A = RowApplier<E, T, Set>;
  return new PropertyCurvModifierStreambleFrame<E, A, S, T>(target, type, Set);
}

// Get is a member of E answering T, or a function of E* answering T.
template <class E, class T, class S, auto Set, auto Get>
IPropertyModifier* MakeReadingCurveModifier(E* target, int type) {
  using A = GetSetApplier<E, T>;
  return new PropertyCurvModifierStreambleFrame<E, A, S, T>(
      target, type, std::make_unique<BoundPropertyGetter<E, T, decltype(Get)>>(Get),
      std::make_unique<RowApplier<E, T, Set>>(Set));
}

// SetTimed takes (entity, value, time in ms).
template <class E, class T, class S, auto SetTimed>
IPropertyModifier* MakeTimedCurveModifier(E* target, int type) {
  using A = BoundApplier<E, TimeRelatedValueT<T>, void (*)(E*, const TimeRelatedValueT<T>&)>;
  return new PropertyCurvModifierStreambleFrameTimeRelated<E, A, S, T>(target, type, &ApplyTimed<E, T, SetTimed>);
}

// A creator answering its type id.
template <int Id>
class TypedPropertyModifierCreator : public PropertyModifierCreator {
 public:
  static constexpr int kType = Id;
  int GetPropertyType() override { return Id; }
};

// The common row: entity form only, a constant and a per-frame curve over
// Set; with Get, the curve starts from the entity's value.
template <int Id, class E, class T, class S, auto Set, auto Get = nullptr>
class EntityPropertyModifierCreator : public TypedPropertyModifierCreator<Id> {
 public:
  bool ReadsFixedParams() const override { return false; }
  IPropertyModifier* CreateEntityModifier(CMediaEndEntity* entity, const std::string&, const std::list<std::string>&,
                                          bool curve) override {
    E* target = CastEntity<E>(entity);
    if (!curve) return MakeConstantModifier<E, T, Set>(target, Id);
    if constexpr (std::is_same_v<decltype(Get), std::nullptr_t>) {
      return MakeCurveModifier<E, T, S, Set>(target, Id);
    } else {
      return MakeReadingCurveModifier<E, T, S, Set, Get>(target, Id);
    }
  }
};

// A row whose curve values carry their key's time: the constant over Set,
// the curve over SetTimed.
template <int Id, class E, class T, class S, auto Set, auto SetTimed>
class TimedEntityPropertyModifierCreator : public TypedPropertyModifierCreator<Id> {
 public:
  bool ReadsFixedParams() const override { return false; }
  IPropertyModifier* CreateEntityModifier(CMediaEndEntity* entity, const std::string&, const std::list<std::string>&,
                                          bool curve) override {
    E* target = CastEntity<E>(entity);
    if (!curve) return MakeConstantModifier<E, T, Set>(target, Id);
    return MakeTimedCurveModifier<E, T, S, SetTimed>(target, Id);
  }
};

// A row with the constant form alone.
template <int Id, class E, class T, auto Set>
class ConstantEntityPropertyModifierCreator : public TypedPropertyModifierCreator<Id> {
 public:
  bool ReadsFixedParams() const override { return false; }
  IPropertyModifier* CreateEntityModifier(CMediaEndEntity* entity, const std::string&, const std::list<std::string>&,
                                          bool curve) override {
    if (curve) return nullptr;
    return MakeConstantModifier<E, T, Set>(CastEntity<E>(entity), Id);
  }
};

}  // namespace KOV_CLIENT
