#include "core/text/shared_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using KOV_CLIENT::kLongestSharedName;
using KOV_CLIENT::kMostSharedNames;
using KOV_CLIENT::SharedName;

const std::string kLong = "Light_Specular_Intensity";

// Names longer than a string holds in place share the process's one text;
// shorter ones, empty ones and ones past the bound keep their own, and
// every kind reads back as given.
TEST(SharedNameTest, LongNamesShareOneTextAndTheRestKeepTheirOwn) {
  const SharedName a(kLong), b(kLong.c_str());
  EXPECT_TRUE(a.IsShared());
  EXPECT_EQ(a.c_str(), b.c_str());
  const std::string longest(kLongestSharedName, 'k'), past(kLongestSharedName + 1, 'k');
  const struct {
    std::string text;
    bool shared;
  } cases[] = {{"", false},     {"Near_Range", false}, {std::string(15, 'n'), false}, {std::string(16, 'n'), true},
               {longest, true}, {past, false}};
  for (const auto& c : cases) {
    const SharedName name(c.text);
    EXPECT_EQ(name.IsShared(), c.shared) << c.text.size();
    EXPECT_EQ(name.str(), c.text);
    EXPECT_EQ(name.size(), c.text.size());
  }
  EXPECT_TRUE(SharedName().empty());
  EXPECT_TRUE(SharedName(static_cast<const char*>(nullptr)).empty());
}

// A copy or a move of a name that keeps its own text reads its own copy,
// not the source's, which may go first.
TEST(SharedNameTest, CopiesAndMovesOutliveTheirSource) {
  for (const std::string& text : {std::string("point"), kLong, std::string(kLongestSharedName + 5, 'x')}) {
    auto source = std::make_unique<SharedName>(text);
    auto movedFrom = std::make_unique<SharedName>(text);
    auto moveAssignedFrom = std::make_unique<SharedName>(text);
    SharedName copied(*source), assigned, moved(std::move(*movedFrom)), moveAssigned;
    assigned = *source;
    moveAssigned = std::move(*moveAssignedFrom);
    source.reset();
    movedFrom.reset();
    moveAssignedFrom.reset();
    for (const SharedName* name : {&copied, &assigned, &moved, &moveAssigned}) EXPECT_EQ(name->str(), text);
  }
}

TEST(SharedNameTest, ComparesAndPrintsAsItsText) {
  const SharedName name(kLong);
  EXPECT_TRUE(name == SharedName(kLong));
  EXPECT_TRUE(name == kLong);
  EXPECT_TRUE(name == "Light_Specular_Intensity");
  EXPECT_FALSE(name == "Light_Specular");
  EXPECT_FALSE(SharedName("a") == SharedName("b"));
  std::ostringstream out;
  out << name;
  EXPECT_EQ(out.str(), kLong);
}

// Names made at once on several threads end as one text each (long
// enough to be shared, so the texts outlive the names).
TEST(SharedNameTest, ThreadsShareTheSameTexts) {
  constexpr int kThreads = 4, kNames = 64;
  std::vector<std::vector<const char*>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&seen, t] {
      for (int n = 0; n < kNames; ++n)
        seen[t].push_back(SharedName("shared_across_threads_" + std::to_string(n)).c_str());
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t], seen[0]);
}

// Names alike but for their last bytes (numbered objects, indexed
// properties) start their searches apart, so that none walks the others.
TEST(SharedNameTest, NamesDifferingInTheirLastBytesStartInDifferentSlots) {
  std::set<std::size_t> slots;
  for (int n = 10; n < 100; ++n) slots.insert(KOV_CLIENT::KeptNameSlot("object_00000000" + std::to_string(n)));
  // Ninety texts over the table's slots meet in a few at most.
  EXPECT_GT(slots.size(), 60u);
}

// Outside input cannot grow the kept texts past their bound: new names past
// it keep their own text and still read as given.
TEST(SharedNameTest, NewNamesPastTheBoundKeepTheirOwnText) {
  std::set<const char*> kept;
  for (std::size_t n = 0; n < 2 * kMostSharedNames; ++n) {
    const std::string text = "bounded_name_" + std::to_string(n);
    const SharedName name(text);
    ASSERT_EQ(name.str(), text);
    if (name.IsShared()) kept.insert(name.c_str());
  }
  EXPECT_LE(kept.size(), kMostSharedNames);
  EXPECT_GT(kept.size(), 0u);
  EXPECT_FALSE(SharedName("bounded_name_" + std::to_string(2 * kMostSharedNames)).IsShared());
}

}  // namespace
