#include "core/reflection/class.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/reflection/register.h"
#include "corekit/stand_in.h"

namespace class_tests {
struct Shape {
  virtual ~Shape() = default;
  int sides = 0;
};
struct Square : Shape {
  int edge = 4;
};
struct Circle : Shape {};
struct Lonely {
  int value = 11;
};
}  // namespace class_tests

KOV_REFLECTED_CLASS(class_tests::Shape, 9200, 10);
KOV_REFLECTED_CLASS(class_tests::Square, 9200, 20);
KOV_REFLECTED_CLASS(class_tests::Circle, 9200, 30);
KOV_REFLECTED_CLASS(class_tests::Lonely, 9200, 40);

namespace {

using namespace oxa::reflection;
using class_tests::Circle;
using class_tests::Lonely;
using class_tests::Shape;
using class_tests::Square;

// Each test uses class ids and names of its own: the type map lives for the
// process.
Class* Declare(const char* name, int id, const BaseClass* base = nullptr) {
  return RegisterReflectedClass(name, id, 8, base, &NoCast, &NoCast);
}

TEST(ClassRegistration, RecordIsFoundByNameAndId) {
  Class* record = Declare("FoundTwice", ClassId(9201, 10));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(FindClassByName("FoundTwice"), record);
  EXPECT_EQ(FindClassById(ClassId(9201, 10)), record);
  EXPECT_EQ(record->Name(), "FoundTwice");
  EXPECT_EQ(record->Size(), 8u);
  EXPECT_EQ(record->GetSuperClass(), nullptr);
  // Names compare byte for byte.
  EXPECT_EQ(FindClassByName("foundtwice"), nullptr);
  EXPECT_EQ(FindClassByName(nullptr), nullptr);
}

TEST(ClassRegistration, TakenNameOrIdCreatesNothing) {
  corekit::LogCapture log;
  Class* first = Record<Lonely>("Lonely").Field("value", &Lonely::value).Get();
  ASSERT_NE(first, nullptr);

  // The same name again, under any id, adds nothing and logs nothing.
  EXPECT_EQ(Record<Lonely>("Lonely").Field("again", &Lonely::value).Get(), nullptr);
  EXPECT_EQ(Declare("Lonely", ClassId(9202, 10)), nullptr);
  EXPECT_EQ(first->Fields().size(), 1u);
  EXPECT_EQ(FindClassById(ClassId(9202, 10)), nullptr);
  EXPECT_TRUE(log.Texts().empty());

  // A new name under the taken id is refused with one error line.
  EXPECT_EQ(Declare("Intruder", ClassId(9200, 40)), nullptr);
  EXPECT_EQ(FindClassByName("Intruder"), nullptr);
  EXPECT_EQ(FindClassById(ClassId(9200, 40)), first);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "REFELCTION_SUPPORT repeat id 602931240 for Intruder exist Lonely\n");
  EXPECT_EQ(lines[0].category, 10);
  EXPECT_EQ(lines[0].level, 400);
}

TEST(ClassRegistration, BaseRegisteredFirstIsUsedDirectly) {
  Class* shape = Record<Shape>("Shape").Field("sides", &Shape::sides).Get();
  ASSERT_NE(shape, nullptr);
  Class* square = Record<Square, Shape>("Square").Field("edge", &Square::edge).Get();
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->GetSuperClass(), shape);

  // The casts test the object's class.
  Square a_square;
  Circle a_circle;
  EXPECT_EQ(square->CastA()(static_cast<Shape*>(&a_square)), &a_square);
  EXPECT_EQ(square->CastB()(static_cast<Shape*>(&a_circle)), nullptr);
  EXPECT_EQ(shape->CastA()(&a_square), nullptr);  // a root needs no cast
}

TEST(ClassRegistration, BaseRegisteredLaterReplacesItsHolderOnFirstUse) {
  const BaseClass late{ClassId(9203, 10), "LateBase"};
  Class* derived = Declare("EarlyDerived", ClassId(9203, 20), &late);
  ASSERT_NE(derived, nullptr);
  // The holder standing for the base is never handed out by the lookups.
  EXPECT_EQ(FindClassByName("LateBase"), nullptr);
  EXPECT_EQ(FindClassById(ClassId(9203, 10)), nullptr);
  // While the base is missing every use throws, naming the derived class.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      derived->GetSuperClass();
      ADD_FAILURE() << "no SuperClassError";
    } catch (const SuperClassError& e) {
      EXPECT_STREQ(e.what(), "Unable to resolve super class of EarlyDerived");
    }
  }

  Class* base = Declare("LateBase", ClassId(9203, 10));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(FindClassByName("LateBase"), base);
  EXPECT_EQ(derived->GetSuperClass(), base);
  EXPECT_EQ(derived->GetSuperClass(), base);
}

TEST(ClassRegistration, HolderResolvesByIdFirstThenByName) {
  Class* by_id = Declare("ById", ClassId(9204, 10));
  Class* by_name = Declare("ByName", ClassId(9204, 20));
  // The id wins over the name.
  Class derived_a("HolderIdAndName", new Class_Holder(ClassId(9204, 10), "ByName"), 8, nullptr, nullptr, nullptr,
                  ClassId(9204, 30));
  EXPECT_EQ(derived_a.GetSuperClass(), by_id);
  // An unknown id falls back to the name.
  Class derived_b("HolderNameOnly", new Class_Holder(ClassId(9204, 90), "ByName"), 8, nullptr, nullptr, nullptr,
                  ClassId(9204, 40));
  EXPECT_EQ(derived_b.GetSuperClass(), by_name);
  // A holder without id is looked up by name only.
  Class derived_c("HolderNoId", new Class_Holder(Class::kNoId, "ById"), 8, nullptr, nullptr, nullptr,
                  ClassId(9204, 50));
  EXPECT_EQ(derived_c.GetSuperClass(), by_id);
  // An empty name and an unknown id resolve to nothing.
  Class derived_d("HolderNothing", new Class_Holder(ClassId(9204, 99), ""), 8, nullptr, nullptr, nullptr,
                  ClassId(9204, 60));
  EXPECT_THROW(derived_d.GetSuperClass(), SuperClassError);
}

TEST(ClassRegistration, ReplacedHoldersAndDestroyedRecordsLeaveTheTypeMap) {
  // The holder is registered under the name "GhostBase" and the id; the
  // real base takes the id under another name, so the holder's name entry
  // must go with it (a dangling entry would be read after free here).
  const BaseClass ghost{ClassId(9205, 10), "GhostBase"};
  Class* derived = Declare("GhostDerived", ClassId(9205, 20), &ghost);
  ASSERT_NE(derived, nullptr);
  Class* base = Declare("RealBase", ClassId(9205, 10));
  EXPECT_EQ(derived->GetSuperClass(), base);
  EXPECT_EQ(FindClassByName("GhostBase"), nullptr);
  {
    Class local("ShortLived", nullptr, 4, nullptr, nullptr, nullptr, ClassId(9205, 30));
    EXPECT_EQ(FindClassById(ClassId(9205, 30)), &local);
  }
  EXPECT_EQ(FindClassById(ClassId(9205, 30)), nullptr);
  EXPECT_EQ(FindClassByName("ShortLived"), nullptr);
}

TEST(ClassRegistration, NewInstanceUsesTheCreator) {
  Class* none = Declare("NoCreator", ClassId(9206, 10));
  EXPECT_EQ(none->NewInstance(), nullptr);

  Class* circle = Record<Circle, Shape>("Circle").Creator().Get();
  ASSERT_NE(circle, nullptr);
  std::unique_ptr<Shape> made(static_cast<Shape*>(circle->NewInstance()));
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<Circle*>(made.get()), nullptr);
  EXPECT_EQ(made->sides, 0);
}

}  // namespace
