// The node blocks of one node-based container.
#include "core/container/node_blocks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using KOV_CLIENT::NodeBlockAllocator;
using KOV_CLIENT::NodeBlocks;
using Map = std::map<int, std::string, std::less<>, NodeBlockAllocator<std::pair<const int, std::string>>>;

TEST(NodeBlocks, AMapKeepsItsEntriesWhateverOrderTheyComeAndGoIn) {
  // The map's allocator keeps a pointer to these blocks, so they are declared first and destroyed
  // last, after the map has given back its nodes.
  NodeBlocks blocks;
  Map map{Map::allocator_type(&blocks)};
  // Past several blocks, with nodes given back in between and taken again.
  for (int i = 0; i < 200; ++i) map.emplace((i * 37) % 200, std::string(40, static_cast<char>('a' + i % 26)));
  for (int i = 0; i < 200; i += 3) map.erase(i);
  for (int i = 0; i < 200; i += 6) map.emplace(i, "again");
  std::vector<int> keys;
  // 37 and 200 share no factor, so the first loop makes each key from 0 to 199 once. 37 * 173 =
  // 6401 leaves 1 modulo 200, so key * 173 % 200 finds the i that made a key: key 1 came from i =
  // 173 and holds forty 'r', as 173 % 26 is 17.
  for (const auto& [key, value] : map) {
    keys.push_back(key);
    EXPECT_EQ(value,
              key % 6 == 0 ? std::string("again") : std::string(40, static_cast<char>('a' + (key * 173) % 200 % 26)))
        << key;
  }
  std::vector<int> expected;
  for (int i = 0; i < 200; ++i)
    if (i % 3 != 0 || i % 6 == 0) expected.push_back(i);
  EXPECT_EQ(keys, expected);
}

TEST(NodeBlocks, AGivenBackNodeIsTheNextTaken) {
  NodeBlocks blocks;
  void* first = blocks.Take(48);
  void* second = blocks.Take(48);
  EXPECT_NE(first, second);
  blocks.Give(first);
  EXPECT_EQ(blocks.Take(48), first);
  // Having handed out nodes of 48 bytes, the blocks turn down a size of 64.
  EXPECT_FALSE(blocks.Serves(64));
  EXPECT_TRUE(blocks.Serves(48));
}

}  // namespace
