// A clip's map key orders exactly as the records' own order, the texts
// differing before, at and after the bytes its words hold.
#include "scene/clip_record_key.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace scene_test {
namespace {

using namespace KOV_CLIENT;

using namespace std::string_literals;

// Texts around the 8- and 16-byte words: prefixes of one another, a zero
// byte where a word pads with zeros, bytes above 0x7f, a difference past
// the words.
const std::vector<std::string> kTexts = {
    "",
    "a",
    "Light_C",
    "Light_Co",
    "Light_Col",
    "Light_Color",
    "Light_Color\0"s,
    "Light_Colour_abc",
    "Light_Colour_abcd",
    "Light_Colour_abce",
    "Light_Colour_abcd_and_more",
    "Light_Colour_abcd_and_mord",
    "Light_intensity",
    "\xe7\x81\xaf\xe5\x85\x89",
    "object_0000000001",
    "object_0000000002",
    "ab\0\0\0\0\0\0x"s,
    "ab",
};

TEST(ClipRecordKeyTest, OrdersEveryPairAsTheRecordsDo) {
  std::vector<StageClipRecord> records;
  for (const std::string& key : kTexts)
    for (const std::string& name : {kTexts[0], kTexts[4], kTexts[6], kTexts[9], kTexts[14], kTexts[16]})
      records.push_back({"", name, key, "", false});
  // The fields after the words: path, fixed parameters and the flag.
  for (const auto& [path, fixed, curve] : std::vector<std::tuple<std::string, std::string, bool>>{
           {"/a", "", false}, {"/b", "", false}, {"", "1/2", false}, {"", "1/3", false}, {"", "", true}}) {
    records.push_back({path, "Light_Colour_abcd", "Light_Colour_abcd", fixed, curve});
    records.push_back({path, "x", "Resource", fixed, curve});
  }
  std::vector<ClipRecordKey> keys;
  for (StageClipRecord record : records) keys.emplace_back(std::move(record));
  const StageClipRecordOrder expected;
  const ClipRecordKeyOrder order;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ClipRecordProbe probe(records[i]);
    for (std::size_t j = 0; j < records.size(); ++j) {
      const bool before = expected(records[i], records[j]);
      ASSERT_EQ(order(keys[i], keys[j]), before) << i << " " << j;
      ASSERT_EQ(order(probe, keys[j]), before) << i << " " << j;
      ASSERT_EQ(order(keys[j], probe), expected(records[j], records[i])) << i << " " << j;
    }
  }
}

}  // namespace
}  // namespace scene_test
