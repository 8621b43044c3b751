#include "core/reflection/member.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/reflection/callable.h"
#include "core/reflection/register.h"

namespace member_tests {
struct Inner {
  int x = 0;
};
struct Sample {
  bool flag = false;
  std::string text;
  int count = 0;
  long long big = 0;
  TGenericID<long long, 2> player;
  char tag[13] = {};
  std::vector<int> numbers;
  Inner inner;
  std::vector<Inner> inners;
  static int limit;
};
int Sample::limit = 7;

struct Opaque {};  // no declared identity
struct Window {
  virtual ~Window() = default;
  void Refresh() { ++refreshed; }
  void Rect(int, int, int, int) {}
  void ToolTips(const char*, int, bool, bool, float) {}
  void Number(long long) {}
  Window* Parent() const { return nullptr; }
  int Bind(Window*, Opaque*) { return 0; }
  int refreshed = 0;
};

struct Base {
  virtual ~Base() = default;
  int c = 3;
};
struct Derived : Base {
  int a = 1;
  int b = 2;
};
struct Second {
  int s = 5;
};
struct Multi : Base, Second {
  int m = 6;
};
}  // namespace member_tests

KOV_REFLECTED_CLASS(member_tests::Inner, 9300, 10);
KOV_REFLECTED_CLASS(member_tests::Sample, 9300, 20);
using member_tests::Window;
KOV_REFLECTED_CLASS(Window, 9300, 30);
KOV_REFLECTED_CLASS(member_tests::Base, 9300, 40);
KOV_REFLECTED_CLASS(member_tests::Derived, 9300, 50);
KOV_REFLECTED_CLASS(member_tests::Multi, 9300, 60);

namespace {

using namespace oxa::reflection;
using member_tests::Base;
using member_tests::Derived;
using member_tests::Inner;
using member_tests::Multi;
using member_tests::Sample;

TEST(FieldRegistration, FieldsKeepOrderOffsetsCodesAndNames) {
  // A name of its own: the codec tests' sample record is "Sample".
  Class* cls = Record<Sample>("MemberSample")
                   .Field("flag", &Sample::flag)
                   .Field("text", &Sample::text)
                   .Field("count", &Sample::count)
                   .Field("big", &Sample::big)
                   .Field("player", &Sample::player)
                   .Field("tag", &Sample::tag)
                   .Field("numbers", &Sample::numbers)
                   .Field("inner", &Sample::inner)
                   .Field("inners", &Sample::inners)
                   .StaticField("limit", &Sample::limit)
                   .Get();
  ASSERT_NE(cls, nullptr);
  const struct {
    const char* name;
    std::size_t offset;
    int code;
    const char* type;
  } expected[] = {
      {"flag", offsetof(Sample, flag), -150, "bool"},
      {"text", offsetof(Sample, text), -140, "string"},
      {"count", offsetof(Sample, count), -60, "int"},
      {"big", offsetof(Sample, big), -100, "long long"},
      {"player", offsetof(Sample, player), -100, "long long"},
      {"tag", offsetof(Sample, tag), 0, "char[13]"},
      {"numbers", offsetof(Sample, numbers), -58, "vector<int>"},
      {"inner", offsetof(Sample, inner), ClassId(9300, 10), "member_tests::Inner"},
      {"inners", offsetof(Sample, inners), ClassId(9300, 10) + 2, "vector<member_tests::Inner>"},
  };
  const auto& fields = cls->Fields();
  ASSERT_EQ(fields.size(), std::size(expected));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i]->Name(), expected[i].name) << i;
    EXPECT_EQ(fields[i]->Offset(), expected[i].offset) << expected[i].name;
    EXPECT_EQ(fields[i]->TypeCode(), expected[i].code) << expected[i].name;
    EXPECT_EQ(fields[i]->TypeName(), expected[i].type) << expected[i].name;
    EXPECT_EQ(fields[i]->Owner(), cls);
    EXPECT_EQ(fields[i]->Access(), 0u);
  }
  EXPECT_EQ(cls->FindField("count"), fields[2].get());
  EXPECT_EQ(cls->FindField("missing"), nullptr);

  // The field reaches the member inside an object.
  Sample sample;
  sample.count = 42;
  EXPECT_EQ(*static_cast<int*>(cls->FindField("count")->In(&sample)), 42);

  // A static field goes to its own list, with its address.
  ASSERT_EQ(cls->StaticFields().size(), 1u);
  const StaticField* limit = cls->FindStaticField("limit");
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(limit->Address(), &Sample::limit);
  EXPECT_EQ(limit->TypeCode(), -60);
  EXPECT_EQ(limit->TypeName(), "int");
}

TEST(FieldRegistration, NullHandleAddsNothing) {
  EXPECT_EQ(RegisterField<int>(nullptr, 0, "x"), nullptr);
  EXPECT_EQ(RegisterStaticField(nullptr, &Sample::limit, "limit"), nullptr);
  EXPECT_EQ(RegisterMethod(nullptr, &Window::Refresh, "Refresh"), nullptr);
}

TEST(FieldRegistration, DuplicateNamesStayInOrderAndTheIndexFindsTheFirst) {
  Class cls("Twins", nullptr, 8, nullptr, nullptr, nullptr, ClassId(9301, 10));
  RegisterField<bool>(RegisterField<bool>(&cls, 0, "m_bLockByPeer"), 1, "m_bLockByPeer");
  ASSERT_EQ(cls.Fields().size(), 2u);
  EXPECT_EQ(cls.FindField("m_bLockByPeer"), cls.Fields()[0].get());
  EXPECT_EQ(cls.Fields()[1]->Offset(), 1u);
}

TEST(FieldRegistration, InheritedMembersCountFromTheStartOfTheObject) {
  Class* cls = Record<Multi>("Multi").Field("s", &Multi::s).Field("m", &Multi::m).Get();
  ASSERT_NE(cls, nullptr);
  Multi object;
  const auto offset_of = [&object](const void* member) {
    return static_cast<std::uint32_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&object));
  };
  // s lies in the second base, not at the start of the object.
  ASSERT_NE(offset_of(&object.s), 0u);
  EXPECT_EQ(cls->Fields()[0]->Offset(), offset_of(&object.s));
  EXPECT_EQ(cls->Fields()[1]->Offset(), offset_of(&object.m));
  EXPECT_EQ(*static_cast<int*>(cls->Fields()[0]->In(&object)), 5);
}

TEST(FieldOrder, OwnFieldsFirstThenEachBaseUpTheChain) {
  Class* base = Record<Base>("OrderBase").Field("c", &Base::c).Get();
  Class* derived = Record<Derived, Base>("OrderDerived").Field("a", &Derived::a).Field("b", &Derived::b).Get();
  ASSERT_NE(base, nullptr);
  ASSERT_NE(derived, nullptr);
  std::vector<std::string> names;
  EXPECT_TRUE(ForEachField(*derived, [&names](const Field& f) { names.push_back(f.Name()); }));
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  // A visitor that answers false stops the walk.
  names.clear();
  EXPECT_FALSE(ForEachField(*derived, [&names](const Field& f) {
    names.push_back(f.Name());
    return f.Name() != "b";
  }));
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
  // An unresolvable base throws after the fields before it were visited.
  Class orphan("Orphan", new Class_Holder(ClassId(9303, 10), "NeverRegistered"), 4, nullptr, nullptr, nullptr,
               ClassId(9303, 20));
  RegisterField<int>(&orphan, 0, "own");
  names.clear();
  EXPECT_THROW(ForEachField(orphan, [&names](const Field& f) { names.push_back(f.Name()); }), SuperClassError);
  EXPECT_EQ(names, std::vector<std::string>{"own"});
}

TEST(MethodRegistration, KeysSignaturesAndArgumentDescriptions) {
  Class* cls = Record<Window>("Window")
                   .Method("Refresh", &Window::Refresh)
                   .Method("Rect", &Window::Rect)
                   .Method("ToolTips", &Window::ToolTips)
                   .Method("Number", &Window::Number)
                   .Method("GetParentTUI", &Window::Parent)
                   .Method("Bind", &Window::Bind)
                   .Get();
  ASSERT_NE(cls, nullptr);
  const int window_pointer = ClassId(9300, 30) + 1;
  const struct {
    const char* name;
    const char* key;
    const char* signature;
    const char* argument_text;
    int return_code;
    std::vector<int> codes;
  } expected[] = {
      {"Refresh", "Refresh__void", "void Window::Refresh()", "()", -10, {}},
      {"Rect",
       "Rect__int__int__int__int",
       "void Window::Rect(int, int, int, int)",
       "(int, int, int, int)",
       -10,
       {-60, -60, -60, -60}},
      {"ToolTips",
       "ToolTips__const char*__int__bool__bool__float",
       "void Window::ToolTips(const char*, int, bool, bool, float)",
       "(const char*, int, bool, bool, float)",
       -10,
       {-19, -60, -150, -150, -120}},
      {"Number", "Number__long long", "void Window::Number(long long)", "(long long)", -10, {-100}},
      {"GetParentTUI", "GetParentTUI__void", "Window* Window::GetParentTUI()", "()", window_pointer, {}},
      {"Bind", "Bind__Window*__*", "int Window::Bind(Window*, *)", "(Window*, *)", -60, {window_pointer, 1}},
  };
  const auto& methods = cls->Methods();
  ASSERT_EQ(methods.size(), std::size(expected));
  for (std::size_t i = 0; i < methods.size(); ++i) {
    const Method& m = *methods[i];
    EXPECT_EQ(m.Name(), expected[i].name);
    EXPECT_EQ(m.Key(), expected[i].key);
    EXPECT_EQ(m.Signature(), expected[i].signature);
    EXPECT_EQ(m.ArgumentText(), expected[i].argument_text);
    ASSERT_NE(m.Callable(), nullptr);
    EXPECT_EQ(m.Callable()->ReturnTypeCode(), expected[i].return_code) << m.Name();
    EXPECT_EQ(m.TypeName(), m.Callable()->ReturnTypeName());
    EXPECT_EQ(m.Callable()->ArgTypeCodes(), expected[i].codes) << m.Name();
    EXPECT_EQ(m.Callable()->ArgCount(), static_cast<int>(expected[i].codes.size()));
    EXPECT_EQ(m.Callable()->ArgCodecs().size(), expected[i].codes.size());
  }
  // A method without result has no result codec and the name "void".
  EXPECT_EQ(methods[0]->Callable()->ReturnCodec(), nullptr);
  EXPECT_STREQ(methods[0]->Callable()->ReturnTypeName(), "void");

  // The callable keeps the very member function.
  const auto* refresh = dynamic_cast<const Callable<void (Window::*)()>*>(cls->FindMethod("Refresh")->Callable());
  ASSERT_NE(refresh, nullptr);
  Window window;
  (window.*refresh->Function())();
  EXPECT_EQ(window.refreshed, 1);
}

TEST(MethodRegistration, ReplacingTheCallableRederivesKeyAndSignature) {
  Class cls("Replacing", nullptr, 8, nullptr, nullptr, nullptr, ClassId(9304, 10));
  Method* method = cls.AddMethod(__callable_void0__<Window>::Create(&Window::Refresh), &cls, 0, "void", "Act", "()");
  EXPECT_EQ(method->Key(), "Act__void");
  // The old callable is destroyed (the leak checker watches).
  method->SetCallable(Callable<void (Window::*)(long long)>::Create(&Window::Number));
  EXPECT_EQ(method->Key(), "Act__long long");
  EXPECT_EQ(method->Signature(), "void Replacing::Act(long long)");
}

}  // namespace
