#include "core/container/name_table.h"

#include <gtest/gtest.h>

#include <string>

namespace KOV_CLIENT {
namespace {

TEST(FoldedNameTableTest, NamesAreFoundWithTheirCaseFoldedAndStoredOnce) {
  FoldedNameTable<int> table;
  EXPECT_EQ(table.Find("light_intensity"), nullptr);
  EXPECT_FALSE(table.Erase("light_intensity").has_value());
  EXPECT_TRUE(table.Insert("light_intensity", 1));
  EXPECT_TRUE(table.Insert("visible", 2));
  EXPECT_FALSE(table.Insert("LIGHT_Intensity", 3));
  EXPECT_EQ(table.size(), 2u);
  ASSERT_NE(table.Find("Light_Intensity"), nullptr);
  EXPECT_EQ(*table.Find("Light_Intensity"), 1);
  EXPECT_EQ(*table.Find("VISIBLE"), 2);
  EXPECT_EQ(table.Find("Light_Intensit"), nullptr);
  EXPECT_EQ(table.Find("visiblf"), nullptr);
}

// Hundreds of names share probe runs; taking every other one out leaves
// each of the rest findable and lets the same names in again.
TEST(FoldedNameTableTest, ErasingKeepsTheOtherNamesOfAProbeRunFindable) {
  FoldedNameTable<int> table;
  const auto name = [](int i) { return "Property_Name_" + std::to_string(i); };
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(table.Insert(name(i), i));
  for (int i = 0; i < 500; i += 2) {
    const std::optional<int> erased = table.Erase(name(i));
    ASSERT_TRUE(erased.has_value());
    EXPECT_EQ(*erased, i);
  }
  EXPECT_EQ(table.size(), 250u);
  for (int i = 0; i < 500; ++i) {
    const int* found = table.Find(name(i));
    if (i % 2 == 0) {
      EXPECT_EQ(found, nullptr) << i;
    } else {
      ASSERT_NE(found, nullptr) << i;
      EXPECT_EQ(*found, i);
    }
  }
  for (int i = 0; i < 500; i += 2) EXPECT_TRUE(table.Insert(name(i), -i));
  for (int i = 0; i < 500; ++i) EXPECT_EQ(*table.Find(name(i)), i % 2 == 0 ? -i : i) << i;
}

// Byte for byte: a name differing in case alone is another name, and the
// table emptied keeps nothing of the names it held.
TEST(ExactNameTableTest, NamesDifferInCaseAndAClearedTableHoldsNone) {
  ExactNameTable<int> table;
  EXPECT_TRUE(table.Insert("dancer1", 1));
  EXPECT_TRUE(table.Insert("Dancer1", 2));
  EXPECT_FALSE(table.Insert("dancer1", 3));
  EXPECT_TRUE(table.Insert("a_name_longer_than_sixteen", 4));
  ASSERT_NE(table.Find("Dancer1"), nullptr);
  EXPECT_EQ(*table.Find("Dancer1"), 2);
  EXPECT_EQ(*table.Find("dancer1"), 1);
  EXPECT_EQ(*table.Find("a_name_longer_than_sixteen"), 4);
  EXPECT_EQ(table.Find("DANCER1"), nullptr);
  EXPECT_EQ(table.Find("dancer"), nullptr);
  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.Find("dancer1"), nullptr);
  EXPECT_TRUE(table.Insert("dancer1", 5));
  EXPECT_EQ(*table.Find("dancer1"), 5);
}

}  // namespace
}  // namespace KOV_CLIENT
