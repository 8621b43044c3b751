// A clip's modifier map against a plain ordered map of the same records:
// look-ups, insertions of records present, erasures from the middle of
// probe runs, walks between changes, entries that never move.
#include "scene/clip_modifier_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace scene_test {
namespace {

using namespace KOV_CLIENT;

// Fake modifiers: only their addresses are kept.
IPropertyModifier* Modifier(std::uintptr_t n) { return reinterpret_cast<IPropertyModifier*>((n + 1) * 16); }

// Records alike in their first 16 bytes and apart past them, in the path,
// the parameters or the flag alone: they share their words, so the walks
// and look-ups must read past them.
std::vector<StageClipRecord> Records() {
  std::vector<StageClipRecord> records;
  const std::vector<std::string> keys = {"Resource", "LocationMat", "Light_Colour_abcd_and_more",
                                         "Light_Colour_abcd_and_mord", ""};
  const std::vector<std::string> names = {"object_1", "object_2", "palace_finance_001_a", "palace_finance_001_b", ""};
  for (const std::string& key : keys)
    for (const std::string& name : names)
      for (const char* path : {"", "/child"})
        for (const char* fixed : {"", "1/2"})
          for (const bool curve : {false, true}) records.push_back({path, name, key, fixed, curve});
  return records;
}

using Oracle = std::map<StageClipRecord, IPropertyModifier*, StageClipRecordOrder>;

void ExpectSame(const ClipModifierMap& map, const Oracle& oracle) {
  ASSERT_EQ(map.size(), oracle.size());
  auto expected = oracle.begin();
  std::size_t place = 0;
  for (const auto& [record, modifier] : map) {
    ASSERT_NE(expected, oracle.end());
    const StageClipRecord& want = expected->first;
    EXPECT_TRUE(!StageClipRecordOrder{}(record, want) && !StageClipRecordOrder{}(want, record))
        << record.key.str() << "/" << record.entityName << " where " << want.key.str() << "/" << want.entityName;
    EXPECT_EQ(modifier, expected->second);
    EXPECT_EQ(&map.At(place++)->first, &record);
    ++expected;
  }
  EXPECT_EQ(map.At(place), nullptr);
}

TEST(ClipModifierMapTest, KeepsWhatAnOrderedMapKeepsThroughRandomChanges) {
  const std::vector<StageClipRecord> records = Records();
  std::mt19937 random(7);
  ClipModifierMap map;
  Oracle oracle;
  for (int round = 0; round < 40; ++round) {
    // A burst of changes, then a walk (every few rounds), as loads and
    // resource passes do.
    for (int step = 0; step < 60; ++step) {
      const StageClipRecord& record = records[random() % records.size()];
      const ClipRecordProbe probe(record);
      const auto known = oracle.find(record);
      if (random() % 3 != 0) {
        StageClipRecord copy = record;
        ClipModifierMap::Node* node = map.Insert(probe, std::move(copy), Modifier(random() % 1000));
        ASSERT_EQ(node == nullptr, known != oracle.end());
        if (node == nullptr) {
          EXPECT_EQ(copy.key.str(), record.key.str()) << "a refused record is left as it was";
        } else {
          oracle.emplace(record, node->entry.second);
        }
      } else if (known != oracle.end()) {
        ClipModifierMap::Node* node = map.Find(probe);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->entry.second, known->second);
        map.Erase(node);
        oracle.erase(known);
        EXPECT_EQ(map.Find(probe), nullptr);
      } else {
        EXPECT_EQ(map.Find(probe), nullptr);
      }
    }
    for (const auto& [record, modifier] : oracle) {
      const ClipModifierMap::Node* node = map.Find(ClipRecordProbe(record));
      ASSERT_NE(node, nullptr) << record.key.str() << "/" << record.entityName;
      EXPECT_EQ(node->entry.second, modifier);
    }
    if (round % 3 == 0) ExpectSame(map, oracle);
  }
  ExpectSame(map, oracle);
}

TEST(ClipModifierMapTest, AnEntryStaysWhereItIsWhileOthersComeAndGo) {
  ClipModifierMap map;
  const StageClipRecord first{"", "object_0", "Resource", "", false};
  const ClipModifierMap::value_type* kept =
      &map.Insert(ClipRecordProbe(first), StageClipRecord(first), Modifier(0))->entry;
  // Enough to grow the index many times and to sort the walk in between.
  for (int i = 1; i < 3000; ++i) {
    const StageClipRecord record{"", "object_" + std::to_string(i), "LocationMat", "", false};
    ASSERT_NE(map.Insert(ClipRecordProbe(record), StageClipRecord(record), Modifier(i)), nullptr);
    if (i % 500 == 0) {
      EXPECT_FALSE(map.begin() == map.end());
    }
    if (i % 7 == 0)
      map.Erase(map.Find(ClipRecordProbe({"", "object_" + std::to_string(i - 3), "LocationMat", "", false})));
  }
  EXPECT_EQ(&map.Find(ClipRecordProbe(first))->entry, kept);
  EXPECT_EQ(kept->first.entityName, "object_0");
  EXPECT_EQ(kept->second, Modifier(0));
  // "Resource" sorts before "LocationMat": descending by key.
  EXPECT_EQ(&*map.begin(), kept);
}

TEST(ClipModifierMapTest, FilterAndDrainGoInRecordOrder) {
  // A few entries, searched one by one, and more, hashed.
  for (const int count : {5, 20}) {
    SCOPED_TRACE(count);
    ClipModifierMap map;
    for (int i = 0; i < count; ++i) {
      const StageClipRecord record{"", "object_" + std::to_string(i % 5), "Key" + std::to_string(i / 5), "", false};
      map.Insert(ClipRecordProbe(record), StageClipRecord(record), Modifier(i));
    }
    std::vector<std::string> seen;
    map.Filter([&](const ClipModifierMap::value_type& entry) {
      seen.push_back(entry.first.key.str() + "/" + entry.first.entityName);
      return entry.first.entityName != "object_3";
    });
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(seen.front(), "Key" + std::to_string((count - 1) / 5) + "/object_4");
    EXPECT_EQ(seen.back(), "Key0/object_0");
    const std::size_t left = static_cast<std::size_t>(count - count / 5);
    EXPECT_EQ(map.size(), left);
    EXPECT_EQ(map.Find(ClipRecordProbe({"", "object_3", "Key0", "", false})), nullptr);
    EXPECT_NE(map.Find(ClipRecordProbe({"", "object_2", "Key0", "", false})), nullptr);

    // Every entry is out of the map before the first modifier's call, and
    // what a call adds goes too.
    std::vector<IPropertyModifier*> gone;
    map.Drain([&](IPropertyModifier* modifier) {
      EXPECT_TRUE(map.empty());
      EXPECT_EQ(map.Find(ClipRecordProbe({"", "object_0", "Key0", "", false})), nullptr);
      gone.push_back(modifier);
      if (gone.size() == left) {
        const StageClipRecord late{"", "late", "Key9", "", false};
        map.Insert(ClipRecordProbe(late), StageClipRecord(late), Modifier(99));
      }
    });
    ASSERT_EQ(gone.size(), left + 1);
    EXPECT_EQ(gone.front(), Modifier(count - 1));  // the greatest key, then name
    EXPECT_EQ(gone.back(), Modifier(99));
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(map.begin() == map.end());
  }
}

// Numbered objects' children (paths such as "/stage_hall_part_1000/light_a")
// and long keys, names or parameters alike in their first 16 and last 8
// bytes start their searches apart, so that a clip of many of them does not
// walk one run of all.
TEST(ClipModifierMapTest, TextsAlikeAtBothEndsStartTheirSearchesApart) {
  constexpr std::uint32_t kSlots = 1024;
  for (const char* field : {"path", "parameters", "name", "key"}) {
    SCOPED_TRACE(field);
    std::set<std::uint32_t> starts;
    for (int i = 0; i < 64; ++i) {
      const std::string text = "/stage_hall_part_" + std::to_string(1000 + i) + "/light_a";
      const std::string_view which = field;
      const StageClipRecord record{which == "path" ? text : "", which == "name" ? text : "model",
                                   which == "key" ? text : "Resource", which == "parameters" ? text : "", false};
      starts.insert(ClipModifierMap::Hash(ClipRecordWords(record), record) % kSlots);
    }
    EXPECT_GE(starts.size(), 48u);
  }
}

}  // namespace
}  // namespace scene_test
