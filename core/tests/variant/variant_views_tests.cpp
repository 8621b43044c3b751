#include "core/variant/variant_views.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/codec/converter.h"
#include "core/reflection/register.h"
#include "core/tests/codec/sample_records.h"

namespace view_tests {
struct Root {
  int v = 0;
  int root = 0;
};
struct Leaf : Root {
  int leaf = 0;
  int shadow = 0;
};
struct Missing {};
struct Orphan : Missing {
  int own = 0;
};
}  // namespace view_tests

KOV_REFLECTED_CLASS(view_tests::Root, 9530, 10);
KOV_REFLECTED_CLASS(view_tests::Leaf, 9530, 20);
KOV_REFLECTED_CLASS(view_tests::Orphan, 9530, 30);
KOV_REFLECTED_CLASS(view_tests::Missing, 9530, 40);

namespace {

using namespace codec_samples;
using view_tests::Leaf;
using Ptr = std::unique_ptr<variant>;

void RegisterRecords() {
  RegisterSampleRecords();
  [[maybe_unused]] static const bool registered = [] {
    using oxa::reflection::Record;
    Record<view_tests::Root>("ViewRoot").Field("v", &view_tests::Root::v).Field("root", &view_tests::Root::root);
    // "v" again: the derived class's field is the one names find.
    Record<Leaf, view_tests::Root>("ViewLeaf").Field("leaf", &Leaf::leaf).Field("v", &Leaf::shadow);
    // Its base is never registered.
    Record<view_tests::Orphan, view_tests::Missing>("ViewOrphan").Field("own", &view_tests::Orphan::own);
    return true;
  }();
}

template <class T>
T ValueOf(const variant* v) {
  T value;
  std::memcpy(&value, v->ValuePtr(), sizeof(T));
  return value;
}

std::vector<std::string> Names(const variant& v) {
  std::vector<std::string> names;
  std::string name;
  for (int i = 0; v.NameAt(name, i) == 0; ++i) names.push_back(name);
  return names;
}

TEST(ArrayView, ChildrenAreCopiesOfTheElementsNamedByIndex) {
  {
    // An empty vector, then one appended element.
    const std::vector<int> none;
    const Ptr view(converter<std::vector<int>>::instance().MakeVariant(&none));
    EXPECT_EQ(view->Kind(), VariantKind::Array);
    EXPECT_EQ(view->Count(), 0u);
    EXPECT_EQ(view->ChildAt(0), nullptr);
    std::string name = "kept";
    EXPECT_EQ(view->NameAt(name, 0), -1);
    EXPECT_EQ(name, "kept");
    variant* appended = view->AppendNew();
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(view->Count(), 1u);
    EXPECT_EQ(view->ChildAt(0), appended);
    EXPECT_EQ(appended->Kind(), VariantKind::Int);
    EXPECT_EQ(ValueOf<int>(appended), 0);
    EXPECT_EQ(Names(*view), std::vector<std::string>{"0"});
  }
  {
    // Ten bools in element order; the view does not follow the vector.
    std::vector<bool> bits(10);
    bits[3] = bits[9] = true;
    const Ptr view(converter<std::vector<bool>>::instance().MakeVariant(&bits));
    bits[0] = true;
    ASSERT_EQ(view->Count(), 10u);
    for (int i = 0; i < 10; ++i) {
      ASSERT_EQ(view->ChildAt(i)->Kind(), VariantKind::Bool);
      EXPECT_EQ(ValueOf<bool>(view->ChildAt(i)), i == 3 || i == 9) << i;
    }
    EXPECT_EQ(view->ByteSize(), 10 * static_cast<int>(sizeof(bool)));
  }
  {
    // Its shape changes only by AppendNew.
    const std::vector<long long> bigs{1, 2};
    const Ptr view(converter<std::vector<long long>>::instance().MakeVariant(&bigs));
    EXPECT_EQ(view->ByteSize(), 16);
    Ptr child(variant_impl<0, long long>::Make(3));
    EXPECT_EQ(view->AddChild(child.get(), "2"), -1);
    EXPECT_EQ(view->SetChild(child.get(), "0"), -1);
    EXPECT_EQ(view->Count(), 2u);
    EXPECT_EQ(view->GetClass(), nullptr);
  }
}

TEST(ArrayView, ChildByNameReadsTheIndexAsAtoiDoes) {
  const std::vector<std::string> words{"a", "b", "c"};
  const Ptr view(converter<std::vector<std::string>>::instance().MakeVariant(&words));
  const struct {
    const char* name;
    int child;  // -1: none
  } cases[] = {
      {"0", 0},   {"2", 2},   {"+1", 1},  {"1x", 1}, {" 1", 1}, {"3", -1},
      {"-1", -1}, {"00", -1}, {" 0", -1}, {"x", -1}, {"", -1},  {"99999999999999999999", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(view->ChildByName(c.name), c.child < 0 ? nullptr : view->ChildAt(c.child)) << '"' << c.name << '"';
  }
}

TEST(CompoundView, ChildrenFollowTheFieldOrderOwnFieldsFirst) {
  RegisterRecords();
  Leaf leaf;
  leaf.leaf = 1;
  leaf.shadow = 2;
  leaf.v = 3;
  leaf.root = 4;
  const Ptr view(converter<Leaf>::instance().MakeVariant(&leaf));
  EXPECT_EQ(view->Kind(), VariantKind::Compound);
  EXPECT_EQ(view->GetClass(), oxa::reflection::FindClassByName("ViewLeaf"));
  EXPECT_EQ(Names(*view), (std::vector<std::string>{"leaf", "v", "v", "root"}));
  const int expected[] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ValueOf<int>(view->ChildAt(i)), expected[i]);
  EXPECT_EQ(view->ByteSize(), 16);
  // A name found in the class and its base: the derived class's field.
  EXPECT_EQ(view->ChildByName("v"), view->ChildAt(1));
  const auto& compound = static_cast<const variant_compound<0, Leaf>&>(*view);
  EXPECT_EQ(compound.IndexOfName("root"), 3);
  EXPECT_EQ(compound.IndexOfName("Root"), -1);
  EXPECT_EQ(view->ChildByName("none"), nullptr);
  // Its shape is fixed.
  Ptr child(variant_impl<0, int>::Make(5));
  EXPECT_EQ(view->AddChild(child.get(), "x"), -1);
  EXPECT_EQ(view->SetChild(child.get(), "v"), -1);
  EXPECT_EQ(view->AppendNew(), nullptr);
  EXPECT_EQ(view->Count(), 4u);

  // A copy is a free compound with the same names and values.
  const Ptr copy(view->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetClass(), nullptr);
  EXPECT_EQ(Names(*copy), Names(*view));
  EXPECT_EQ(ValueOf<int>(copy->ChildAt(3)), 4);
}

TEST(CompoundView, NewVariantsNestWithDefaults) {
  RegisterRecords();
  const Ptr view(converter<Sample>::instance().NewVariant());
  const struct {
    const char* name;
    int kind;
    unsigned count;
  } cases[] = {
      {"flag", VariantKind::Bool, 0},      {"count", VariantKind::Int, 0},      {"ratio", VariantKind::Float, 0},
      {"text", VariantKind::Text, 0},      {"tag", VariantKind::Text, 0},       {"player", VariantKind::LongLong, 0},
      {"handle", VariantKind::Pointer, 0}, {"window", VariantKind::Pointer, 0}, {"inner", VariantKind::Compound, 2},
      {"numbers", VariantKind::Array, 0},  {"switches", VariantKind::Array, 0}, {"slots", VariantKind::Compound, 0},
  };
  for (const auto& c : cases) {
    const variant* child = view->ChildByName(c.name);
    ASSERT_NE(child, nullptr) << c.name;
    EXPECT_EQ(child->Kind(), c.kind) << c.name;
    EXPECT_EQ(child->Count(), c.count) << c.name;
  }
  EXPECT_FALSE(ValueOf<bool>(view->ChildByName("flag")));
  EXPECT_EQ(ValueOf<float>(view->ChildByName("ratio")), 0.0f);
  EXPECT_EQ(ValueOf<void*>(view->ChildByName("handle")), nullptr);
  EXPECT_EQ(view->ChildByName("text")->ByteSize(), 0);
  EXPECT_EQ(view->ChildByName("inner")->ChildByName("x")->Kind(), VariantKind::Int);
  // A record element appended to a vector of records is such a compound.
  const Ptr inners(converter<std::vector<Inner>>::instance().NewVariant());
  EXPECT_EQ(Names(*inners->AppendNew()), (std::vector<std::string>{"x", "label"}));
}

TEST(CompoundView, WhatNoClassDescribesHasNoChildren) {
  RegisterRecords();
  // Pairs in a vector: compounds without children.
  const std::vector<std::pair<std::string, bool>> switches{{"a", true}, {"b", false}};
  const Ptr pairs(converter<std::vector<std::pair<std::string, bool>>>::instance().MakeVariant(&switches));
  ASSERT_EQ(pairs->Count(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pairs->ChildAt(i)->Kind(), VariantKind::Compound);
    EXPECT_EQ(pairs->ChildAt(i)->Count(), 0u);
    EXPECT_EQ(pairs->ChildAt(i)->GetClass(), nullptr);
  }
  // An unregistered record: no children, no class, no names.
  const Unregistered hidden{};
  const Ptr view(converter<Unregistered>::instance().MakeVariant(&hidden));
  EXPECT_EQ(view->Kind(), VariantKind::Compound);
  EXPECT_EQ(view->Count(), 0u);
  EXPECT_EQ(view->GetClass(), nullptr);
  std::string name;
  EXPECT_EQ(view->NameAt(name, 0), -1);
  // An unresolvable base: the error passes and the children made are freed.
  EXPECT_THROW(converter<view_tests::Orphan>::instance().NewVariant(), oxa::reflection::SuperClassError);
}

}  // namespace
