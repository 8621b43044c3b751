#include "core/variant/variant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/codec/converter.h"
#include "core/reflection/class.h"
#include "core/variant/variant_getters.h"
#include "core/variant/variant_unknown.h"

namespace {

using oxa::reflection::Class;
using oxa::reflection::ClassId;
using Ptr = std::unique_ptr<variant>;

template <class T>
T ValueOf(const variant& v) {
  T value;
  std::memcpy(&value, v.ValuePtr(), sizeof(T));
  return value;
}

TEST(ScalarVariant, KindsSizesAndValues) {
  CDynamicStreamBuf bytes(16);
  bytes.Write("xyz", 0, 3);
  int object = 0;
  const struct {
    Ptr v;
    int kind;
    int size;
  } cases[] = {
      {Ptr(variant_impl<0, bool>::Make(true)), 0, 1},
      {Ptr(variant_impl<0, int>::Make(-5)), 5, 4},
      {Ptr(variant_impl<0, unsigned>::Make(5u)), 6, 4},
      {Ptr(variant_impl<0, long long>::Make(1LL << 40)), 7, 8},
      {Ptr(variant_impl<0, TGenericID<long long, 2>>::Make(TGenericID<long long, 2>(99))), 7, 8},
      {Ptr(variant_impl<0, float>::Make(0.5f)), 9, 4},
      {Ptr(variant_impl<0, std::string>::Make("hello")), 11, 5},
      {Ptr(variant_impl<0, CDynamicStreamBuf>::Make(bytes)), 12, 3},
      {Ptr(variant_impl<0, void*>::Make(&object)), 13, static_cast<int>(sizeof(void*))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v->Kind(), c.kind);
    EXPECT_EQ(c.v->ByteSize(), c.size) << c.kind;
    EXPECT_NE(c.v->ValuePtr(), nullptr);
    // A scalar has no children and takes none.
    EXPECT_EQ(c.v->Count(), 0u);
    EXPECT_EQ(c.v->ChildAt(0), nullptr);
    EXPECT_EQ(c.v->ChildByName("0"), nullptr);
    EXPECT_EQ(c.v->AppendNew(), nullptr);
    std::string name = "kept";
    EXPECT_EQ(c.v->NameAt(name, 0), -1);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(c.v->GetClass(), nullptr);
    EXPECT_FALSE(c.v->ReservedQuery());
    Ptr child(variant_impl<0, int>::Make(1));
    EXPECT_EQ(c.v->AddChild(child.get(), "a"), -1);
    EXPECT_EQ(c.v->SetChild(child.get(), "a"), -1);
  }
  EXPECT_TRUE(ValueOf<bool>(*cases[0].v));
  EXPECT_EQ(ValueOf<int>(*cases[1].v), -5);
  EXPECT_EQ(ValueOf<long long>(*cases[4].v), 99);
  EXPECT_EQ(*static_cast<std::string*>(cases[6].v->ValuePtr()), "hello");
  // A buffer is copied with its capacity, bytes and used size.
  const auto& copy = *static_cast<CDynamicStreamBuf*>(cases[7].v->ValuePtr());
  EXPECT_EQ(copy.Capacity(), 16u);
  EXPECT_EQ(std::memcmp(copy.Data(), "xyz", 3), 0);
  EXPECT_EQ(ValueOf<void*>(*cases[8].v), &object);
}

TEST(UnknownVariant, CompoundsKeepNamesAndArraysNameByIndex) {
  EXPECT_EQ(variant_unknown::Create(VariantKind::Int), nullptr);

  Ptr compound(variant_unknown::Create(VariantKind::Compound));
  EXPECT_EQ(compound->Kind(), 15);
  EXPECT_EQ(compound->ByteSize(), 0);
  EXPECT_EQ(compound->AddChild(variant_impl<0, int>::Make(1), "a"), 0);
  EXPECT_EQ(compound->AddChild(variant_impl<0, std::string>::Make("text"), "b"), 0);
  EXPECT_EQ(compound->AddChild(variant_impl<0, int>::Make(3), "a"), 0);  // names may repeat
  EXPECT_EQ(compound->Count(), 3u);
  EXPECT_EQ(compound->ByteSize(), 4 + 4 + 4);
  std::string name;
  EXPECT_EQ(compound->NameAt(name, 2), 0);
  EXPECT_EQ(name, "a");
  EXPECT_EQ(compound->NameAt(name, 3), -1);
  EXPECT_EQ(compound->NameAt(name, -1), -1);
  EXPECT_EQ(name, "a");
  // Lookups by name find the first match, exactly.
  EXPECT_EQ(compound->ChildByName("a"), compound->ChildAt(0));
  EXPECT_EQ(compound->ChildByName("A"), nullptr);
  EXPECT_EQ(compound->ChildAt(3), nullptr);
  EXPECT_EQ(compound->ChildAt(-1), nullptr);
  // SetChild replaces the first child of the name and keeps the name.
  EXPECT_EQ(compound->SetChild(variant_impl<0, int>::Make(10), "a"), 0);
  EXPECT_EQ(compound->Count(), 3u);
  int value = 0;
  EXPECT_EQ(converter_helper<int>::FromVariant(compound->ChildAt(0), &value), 0);
  EXPECT_EQ(value, 10);
  // Setting the child a name already holds keeps it alive.
  EXPECT_EQ(compound->SetChild(compound->ChildAt(0), "a"), 0);
  EXPECT_EQ(converter_helper<int>::FromVariant(compound->ChildAt(0), &value), 0);

  Ptr array(variant_unknown::Create(VariantKind::Array));
  EXPECT_EQ(array->AddChild(variant_impl<0, int>::Make(1), "ignored"), 0);
  EXPECT_EQ(array->AddChild(variant_impl<0, int>::Make(2), "ignored"), 0);
  EXPECT_EQ(array->NameAt(name, 1), 0);
  EXPECT_EQ(name, "1");
  EXPECT_EQ(array->ChildByName("1"), array->ChildAt(1));
  EXPECT_EQ(array->ChildByName("01"), nullptr);
  EXPECT_EQ(array->ChildByName("ignored"), nullptr);
  // SetChild with a new name appends under it, even on an array.
  EXPECT_EQ(array->SetChild(variant_impl<0, int>::Make(3), "x"), 0);
  EXPECT_EQ(array->Count(), 3u);
  EXPECT_EQ(array->NameAt(name, 2), 0);
  EXPECT_EQ(name, "x");
}

TEST(UnknownVariant, NodeShapedAfterAClassFollowsTheFieldChainAndKeepsItsShape) {
  Class base("ShapeBase", nullptr, 4, nullptr, nullptr, nullptr, ClassId(9400, 10));
  base.AddField(0, -60, &base, 0, "int", "c", &converter<int>::instance(), nullptr);
  Class derived("ShapeDerived", &base, 12, nullptr, nullptr, nullptr, ClassId(9400, 20));
  derived.AddField(4, -60, &derived, 0, "int", "a", &converter<int>::instance(), nullptr);
  derived.AddField(8, -60, &derived, 0, "int", "b", nullptr, nullptr);  // a type without codec

  Ptr node(variant_unknown::CreateForClass(&derived));
  EXPECT_EQ(node->Kind(), 15);
  EXPECT_EQ(node->GetClass(), &derived);
  ASSERT_EQ(node->Count(), 3u);
  std::string names;
  for (int i = 0; i < 3; ++i) {
    std::string name;
    node->NameAt(name, i);
    names += name;
  }
  EXPECT_EQ(names, "abc");
  ASSERT_NE(node->ChildByName("a"), nullptr);
  EXPECT_EQ(node->ChildByName("a")->Kind(), 5);
  EXPECT_EQ(node->ChildByName("b"), nullptr);
  EXPECT_EQ(node->ChildByName("c")->Kind(), 5);

  // Its shape is fixed: the caller keeps the refused child.
  Ptr child(variant_impl<0, int>::Make(1));
  EXPECT_EQ(node->AddChild(child.get(), "d"), -1);
  EXPECT_EQ(node->SetChild(child.get(), "a"), -1);
  EXPECT_EQ(node->Count(), 3u);

  // An unresolvable base lets the error pass and leaks nothing.
  Class orphan("ShapeOrphan", new oxa::reflection::Class_Holder(ClassId(9400, 90), "Nowhere"), 4, nullptr, nullptr,
               nullptr, ClassId(9400, 30));
  orphan.AddField(0, -60, &orphan, 0, "int", "own", &converter<int>::instance(), nullptr);
  EXPECT_THROW(variant_unknown::CreateForClass(&orphan), oxa::reflection::SuperClassError);
}

}  // namespace
