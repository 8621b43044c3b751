// Random text as the test room's round file: the table it reads, then every
// listed round started and wound up. Nothing crashes, each start builds a
// bounded number of players, and every round handed over is ended.
#include <cstdint>
#include <string>

#include "fuzz/single_round_fuzz.h"

namespace {

constexpr const char* kLooks =
    "<A><a/><b/><BodypartPreFix>b/</BodypartPreFix><AdornmentPreFix>a/</AdornmentPreFix>"
    "<P><IsMale>true</IsMale><BodyParList><I>x</I></BodyParList></P></A>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static KOV_CLIENT::fuzz::RoomWorld* world = [] {
    auto* made = new KOV_CLIENT::fuzz::RoomWorld;
    made->Write("single_round_apperance.xml", kLooks);
    return made;
  }();
  world->Write("single_round.xml", std::string(reinterpret_cast<const char*>(data), size));
  world->PlayEveryRound();
  return 0;
}
