#include "music/song_url.h"

#include <gtest/gtest.h>

namespace {

TEST(MakeHttpsSongUrl, HttpBecomesHttpsAndEverythingElseIsRefused) {
  const struct {
    const char* url;
    const char* https;  // null: refused
  } cases[] = {
      {"http://songs.example/audio/90000001.ogg", "https://songs.example/audio/90000001.ogg"},
      {"https://songs.example/audio/90000001.ogg", "https://songs.example/audio/90000001.ogg"},
      {"HTTP://Songs.Example/a", "https://Songs.Example/a"},
      {"HttpS://h/a", "https://h/a"},
      // Never "httpss": the scheme is replaced, not patched.
      {"https://http/x", "https://http/x"},
      {"httpss://h/a", nullptr},
      {"ftp://songs.example/a.ogg", nullptr},
      {"file:///etc/passwd", nullptr},
      {"//songs.example/a.ogg", nullptr},
      {" https://h/a", nullptr},
      {"90000001.ogg", nullptr},
      {"http://", nullptr},
      {"https://", nullptr},
      {"", nullptr},
      {nullptr, nullptr},
  };
  for (const auto& c : cases) {
    std::string out = "untouched";
    const bool made = KOV_CLIENT::MakeHttpsSongUrl(c.url, &out);
    const char* shown = c.url != nullptr ? c.url : "(null)";
    EXPECT_EQ(made, c.https != nullptr) << shown;
    EXPECT_EQ(out, c.https != nullptr ? c.https : "untouched") << shown;
  }
}

}  // namespace
