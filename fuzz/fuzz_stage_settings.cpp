// Random and mutated stage settings files, in text and in .xm6 form, read
// by a fresh player of a stage over the headless engine. No crash, no leak,
// no document left in the cache; a file read sends both fogs' commands and
// values, a refused one sends nothing; the lens flare never holds more than
// its bound of elements.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/stage_fuzz.h"
#include "stage/player/stage_animation_player.h"
#include "xml/xml_document_cache.h"

namespace {

using namespace KOV_CLIENT;

// The player's lens flare, open to the checks.
class Player final : public StageAnimationPlayer {
 public:
  using StageAnimationPlayer::StageAnimationPlayer;
  const LensFlareSettings& Flare() const { return lensFlare; }
};

fuzz::StageWorld& World() {
  static fuzz::StageWorld world;
  return world;
}

void Run(const std::string& path) {
  fuzz::StageWorld& world = World();
  const headless_engine::RendererSettings& engine = world.engine.Settings();
  const std::size_t commands = engine.console_commands.size();
  const int fogs = engine.fog.sets;
  {
    Player player(&world.stage);
    const bool read = player.LoadStageSettings(path.c_str(), 0);
    fuzz::Check(FindCachedXmlDocument(path.c_str(), false) == nullptr);
    fuzz::Check(engine.console_commands.size() == commands + (read ? 2 : 0));
    fuzz::Check(engine.fog.sets == fogs + (read ? 1 : 0));
    const LensFlareSettings& flare = player.Flare();
    fuzz::Check(flare.count <= kMaxLensFlareElements);
    fuzz::Check(!flare.valid || (flare.count >= 1 && flare.elements != nullptr));
    player.ApplySceneLook();
  }
  ReleaseCachedXmlDocuments();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const KOV_CLIENT::fuzz::StageForms forms(KOV_CLIENT::fuzz::TempStem("fuzz_stage_settings"));
  forms.Feed(data, size, Run);
  return 0;
}
