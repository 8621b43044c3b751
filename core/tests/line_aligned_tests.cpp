// The heap blocks of the line-aligned classes.
#include "core/line_aligned.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct alignas(64) Line : KOV_CLIENT::LineAligned {
  virtual ~Line() = default;
  char bytes[40] = {};
};
// A derived class that asks for more than a line.
struct alignas(128) Wide : Line {
  char more[200] = {};
};

bool AlignedTo(const void* p, std::uintptr_t alignment) { return reinterpret_cast<std::uintptr_t>(p) % alignment == 0; }

TEST(LineAligned, EveryObjectStartsOnItsAlignmentAndGivesItsBlockBack) {
  // Many, kept alive together, so that the heap's blocks start at every
  // offset a line can have; the sanitizer build checks each block freed.
  std::vector<std::unique_ptr<Line>> objects;
  for (int i = 0; i < 64; ++i) {
    objects.emplace_back(i % 3 == 0 ? new Wide() : new Line());
    Line* object = objects.back().get();
    EXPECT_TRUE(AlignedTo(object, i % 3 == 0 ? 128 : 64)) << i;
    std::memset(object->bytes, i, sizeof object->bytes);
    if (i % 3 == 0) std::memset(static_cast<Wide*>(object)->more, i, sizeof Wide::more);
  }
  for (int i = 0; i < 64; ++i) EXPECT_EQ(objects[i]->bytes[39], static_cast<char>(i)) << i;
  // Deleted through the base: the derived class's block all the same.
  objects.clear();
}

}  // namespace
