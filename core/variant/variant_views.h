#pragma once
// Typed views: the variant trees the codecs build from records, vectors,
// pairs and fixed arrays. A view is a snapshot: its children are copies made
// when it is built and nothing in it refers back to the value. Changes reach
// a value only through the codec's FromVariant. A view's list of children is
// fixed at construction, except that an array view appends by AppendNew; its
// AddChild and SetChild answer -1.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/reflection/class.h"
#include "core/variant/variant.h"
#include "core/variant/variant_getters.h"

namespace variant_detail {

// The owned children of a view.
class TypedNode : public variant {
 public:
  unsigned Count() const override { return static_cast<unsigned>(children_.size()); }
  variant* ChildAt(int index) const override;

 protected:
  TypedNode() = default;
  std::vector<std::unique_ptr<variant>> children_;
};

// A compound (kind 15) whose children are the fields of a class record, in
// the one field order (own fields, then each base up the chain).
class CompoundView : public TypedNode {
 public:
  int Kind() const override { return VariantKind::Compound; }
  // The sum over the children.
  int ByteSize() const override;
  // ChildAt of IndexOfName; null when absent.
  variant* ChildByName(std::string_view name) const override;
  oxa::reflection::Class* GetClass() const override { return class_; }
  // The name of the field at index; -1 when there is none.
  int NameAt(std::string& out, int index) const override;
  // The position of the first field of exactly that name, or -1.
  int IndexOfName(std::string_view name) const;

 protected:
  // One child per field of cls (none when cls is null): the field codec's
  // NewVariant, or with a value its MakeVariant of the field inside it.
  // SuperClassError passes; the children made so far are destroyed.
  CompoundView(oxa::reflection::Class* cls, const void* value);

 private:
  oxa::reflection::Class* class_;
};

// An array (kind 14) whose children are the elements of a vector, named by
// their index in decimal.
class ArrayView : public TypedNode {
 public:
  int Kind() const override { return VariantKind::Array; }
  // The child whose index the name spells as atoi reads it (leading blanks
  // and a sign accepted, reading stops at the first non-digit); a name that
  // reads as 0 counts only when it is exactly "0". Null for a negative index
  // or one not below Count.
  variant* ChildByName(std::string_view name) const override;
  int NameAt(std::string& out, int index) const override;

 protected:
  ArrayView() = default;
};

}  // namespace variant_detail

// The compound view of T: a reflected record (looked up by its class id, the
// record found first kept for the type, FindClassOf), or a pair or fixed array, which no
// class describes and which so have no children.
template <int Tag, class T>
class variant_compound;

template <class T>
class variant_compound<0, T> : public variant_detail::CompoundView {
 public:
  // Each field's new variant.
  variant_compound() : CompoundView(TypeClass(), nullptr) {}
  // Each field's variant of its value inside *value.
  explicit variant_compound(const T* value) : CompoundView(TypeClass(), value) {}

 private:
  static oxa::reflection::Class* TypeClass() {
    if constexpr (oxa::reflection::ReflectedType<T>) {
      return oxa::reflection::FindClassOf<T>();
    } else {
      return nullptr;
    }
  }
};

// The array view of a container's elements, each one E's variant: vectors,
// lists and sets of E, and maps as their entries, pairs of key and value.
template <class E>
class variant_elements : public variant_detail::ArrayView {
 public:
  variant_elements() = default;
  template <class Container>
  explicit variant_elements(const Container& value) {
    children_.reserve(value.size());
    for (const auto& element : value) {
      std::unique_ptr<variant> child(converter_helper<E>::MakeVariant(element));
      children_.push_back(std::move(child));
    }
  }

  // The number of elements times the size of one in memory.
  int ByteSize() const override { return static_cast<int>(children_.size() * sizeof(E)); }
  // Appends E's new variant and returns it; the view owns it.
  variant* AppendNew() override {
    std::unique_ptr<variant> element(converter_helper<E>::NewVariant());
    children_.push_back(std::move(element));
    return children_.back().get();
  }
};

// The array view of a vector of E; elements become E's variants.
template <int Tag, class V>
class variant_array_impl;

template <class E>
class variant_array_impl<0, std::vector<E>> : public variant_elements<E> {
 public:
  using variant_elements<E>::variant_elements;
};

template <class E>
class variant_impl<0, std::vector<E>> final : public variant_array_impl<0, std::vector<E>> {
 public:
  using variant_array_impl<0, std::vector<E>>::variant_array_impl;
};

template <oxa::reflection::ReflectedType T>
class variant_impl<0, T> final : public variant_compound<0, T> {
 public:
  using variant_compound<0, T>::variant_compound;
};

template <class A, class B>
class variant_impl<0, std::pair<A, B>> final : public variant_compound<0, std::pair<A, B>> {
 public:
  using variant_compound<0, std::pair<A, B>>::variant_compound;
};

template <class E, std::size_t N>
class variant_impl<0, E[N]> final : public variant_compound<0, E[N]> {
 public:
  using variant_compound<0, E[N]>::variant_compound;
};
