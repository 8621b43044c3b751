/*
 * Compares the code and the name that TypeCode and TypeName give a type with a table of expected
 * values, one row per type. Two small classes are registered through KOV_REFLECTED_CLASS before
 * the table uses them, and a third is left unregistered. Container rows follow from their
 * element's row by adding a fixed offset. Two further tests cover the lifetime of built names and
 * the bit layout of class ids.
 */
#include "core/reflection/type_code.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace type_code_tests {
struct Item {};
struct Widget {
  virtual ~Widget() = default;
};
// Has no KOV_REFLECTED_CLASS line. The last row of the table depends on that: its pointer code is
// 0 + 1 = 1, with no name before the star.
struct Unnamed {};
}  // namespace type_code_tests

KOV_REFLECTED_CLASS(type_code_tests::Item, 9100, 10);
using type_code_tests::Widget;
// The class name is the macro argument as written. Item is registered with its namespace and
// reported as type_code_tests::Item, while Widget comes in through the using declaration and is
// reported without one.
KOV_REFLECTED_CLASS(Widget, 9100, 20);

namespace {

using namespace oxa::reflection;
using type_code_tests::Item;
using type_code_tests::Unnamed;
using Id2 = TGenericID<long long, 2>;

// Both constants must repeat the numbers of the registrations above. 9100 is 0x238C and 10 is
// 0x0A, so this one is 0x238C000A.
constexpr int kItem = ClassId(9100, 10);
constexpr int kWidget = ClassId(9100, 20);

struct Row {
  // The type as spelled in the row. It serves as the failure message and takes no part in the
  // comparison.
  const char* type;
  int code;
  // Held as std::string so that EXPECT_EQ compares text. With const char* on both sides it would
  // compare addresses.
  std::string name;
  int expected_code;
  const char* expected_name;
};

// The type comes last: it may hold commas.
#define ROW(code, name, ...) \
  Row { #__VA_ARGS__, TypeCode < __VA_ARGS__>, TypeName < __VA_ARGS__>(), code, name }

TEST(TypeCode, CodesAndNamesOfEveryFieldTypeFamily) {
  const Row rows[] = {
      ROW(-150, "bool", bool),
      ROW(-140, "string", std::string),
      ROW(-120, "float", float),
      ROW(-100, "long long", long long),
      ROW(-60, "int", int),
      ROW(-10, "void", void),
      ROW(-9, "void*", void*),
      ROW(-19, "const char*", const char*),
      ROW(-100, "long long", TGenericID<long long, 1>),
      ROW(-100, "long long", Id2),
      ROW(-100, "long long", TGenericID<long long, 3>),
      // Fixed arrays and pairs are 0; an id array is named after its number.
      ROW(0, "long long[64]", long long[64]),
      ROW(0, "long long[64]", Id2[64]),
      ROW(0, "char[13]", char[13]),
      ROW(0, "pair<string,bool>", std::pair<std::string, bool>),
      // A vector adds 2 to its element's code.
      ROW(-148, "vector<bool>", std::vector<bool>),
      ROW(-138, "vector<string>", std::vector<std::string>),
      ROW(-98, "vector<long long>", std::vector<long long>),
      ROW(-98, "vector<long long>", std::vector<Id2>),
      ROW(-58, "vector<int>", std::vector<int>),
      ROW(2, "vector<pair<string,bool>>", std::vector<std::pair<std::string, bool>>),
      ROW(2, "vector<pair<long long,long long>>", std::vector<std::pair<long long, Id2>>),
      // A record carries its class id and its name as declared.
      ROW(kItem, "type_code_tests::Item", Item),
      ROW(kItem + 2, "vector<type_code_tests::Item>", std::vector<Item>),
      // The module's own scalars; lists add 3, sets 4, maps are 0.
      ROW(-30, "signed char", signed char),
      ROW(-40, "unsigned char", unsigned char),
      ROW(-80, "short", short),
      ROW(-70, "unsigned short", unsigned short),
      ROW(-90, "unsigned long long", unsigned long long),
      ROW(-130, "CDynamicStreamBuf", CDynamicStreamBuf),
      ROW(-110, "ComponentUserID", ComponentUserID),
      ROW(-57, "list<int>", std::list<int>),
      ROW(kItem + 3, "list<type_code_tests::Item>", std::list<Item>),
      ROW(-56, "set<int>", std::set<int>),
      ROW(0, "map<int,map<long long,string>>", std::map<int, std::map<long long, std::string>>),
      // Pointers add 1; a class without identity is "*" and 1.
      ROW(kWidget + 1, "Widget*", Widget*),
      ROW(1, "*", Unnamed*),
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.code, row.expected_code) << row.type;
    EXPECT_EQ(row.name, row.expected_name) << row.type;
  }
}

TEST(TypeCode, CompositeNamesAreBuiltOnceAndKept) {
  using Pairs = std::vector<std::pair<std::string, bool>>;
  // The name is assembled from its parts, yet callers get a plain pointer. The next check compares
  // addresses, so building the text again in new storage would fail even if it read the same.
  const char* first = TypeName<Pairs>();
  EXPECT_EQ(TypeName<Pairs>(), first);
  EXPECT_STREQ(first, "vector<pair<string,bool>>");
}

TEST(TypeCode, ClassIdsPackGroupAndNumber) {
  // The group fills the upper 16 bits and the number the lower 16: 2000 is 0x07D0 and 40 is
  // 0x0028.
  EXPECT_EQ(ClassId(2000, 40), 0x07D00028);
  EXPECT_EQ(ClassId(1500, 200), 0x05DC00C8);
  EXPECT_EQ(ClassId(2550, 100), 0x09F60064);
}

}  // namespace
