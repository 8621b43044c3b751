#include "core/container/inline_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using KOV_CLIENT::InlineText;

template <std::size_t N>
bool InsideTheObject(const InlineText<N>& text) {
  const auto* first = reinterpret_cast<const char*>(&text);
  return text.c_str() >= first && text.c_str() < first + sizeof(text);
}

// Up to N - 1 characters stay inside the object, longer texts go to the
// heap; either way the text reads back whole and NUL-terminated.
TEST(InlineText, KeepsTextsThatFitInsideAndLongerOnesOnTheHeap) {
  const struct {
    std::string text;
    bool inside;
  } cases[] = {
      {"", true},
      {"a", true},
      {std::string(7, 'x'), true},  // N - 1: the NUL takes the last place
      {std::string(8, 'y'), false},
      {std::string(300, 'z'), false},
  };
  for (const auto& c : cases) {
    const InlineText<8> text(c.text);
    EXPECT_EQ(text.view(), c.text);
    EXPECT_EQ(text.size(), c.text.size());
    EXPECT_EQ(text.empty(), c.text.empty());
    EXPECT_EQ(std::string(text.c_str()), c.text);
    EXPECT_EQ(InsideTheObject(text), c.inside) << c.text.size();
  }
}

// The text is copied: the source may change or go at once.
TEST(InlineText, OwnsItsCopy) {
  std::string source = "art/avatar/body_01.bpt";
  const InlineText<64> text(source);
  source.assign("other");
  source.shrink_to_fit();
  EXPECT_EQ(text.view(), "art/avatar/body_01.bpt");
}

}  // namespace
