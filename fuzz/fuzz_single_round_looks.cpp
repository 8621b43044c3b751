// Random text as the test room's appearance file, read at each start of a
// fixed round of many players. Nothing crashes and each start builds the
// round's players, whatever the looks say.
#include <cstdint>
#include <string>

#include "fuzz/single_round_fuzz.h"

namespace {

constexpr const char* kRounds =
    "<R><Round><GameName>a</GameName><DefaultGame>true</DefaultGame><PlayerCount>6</PlayerCount>"
    "<TeamFight>true</TeamFight></Round>"
    "</R>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static KOV_CLIENT::fuzz::RoomWorld* world = [] {
    auto* made = new KOV_CLIENT::fuzz::RoomWorld;
    made->Write("single_round.xml", kRounds);
    return made;
  }();
  world->Write("single_round_apperance.xml", std::string(reinterpret_cast<const char*>(data), size));
  world->PlayEveryRound();
  return 0;
}
