#include "stage/replace_all.h"

#include <gtest/gtest.h>

namespace KOV_CLIENT {
namespace {

TEST(ReplaceAll, ReplacesLeftToRightGoingOnAfterEachInsertion) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  const Case cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},  // an insertion holding the pattern is not scanned again
      {"clips.xml/cam.xml", ".xml", "_PostEffectSwitch.xml", "clips_PostEffectSwitch.xml/cam_PostEffectSwitch.xml"},
      {"abcabc", "abc", "", ""},
      {"nothing here", "xyz", "q", "nothing here"},
      {"aaaa", "aa", "b", "bb"},
      {"keep", "", "x", "keep"},  // an empty pattern replaces nothing (and ends)
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    replace_all(text, c.from, c.to);
    EXPECT_EQ(text, c.expected) << c.text << " " << c.from;
  }
}

}  // namespace
}  // namespace KOV_CLIENT
