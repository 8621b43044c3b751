// Random and mutated render strategy files read by a stage over a store of
// the target's own, under a folder name taken from the input's first line
// (so that seeds may name folders that climb out), then under the input's
// own folder. No crash, no leak, the two lists and their exact-name
// answers agree, and nothing comes from the planted file beside the
// strategies' folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz/stage_fuzz.h"
#include "stage/stage.h"
#include "vfs/stand_in.h"

namespace {

using namespace KOV_CLIENT;
using fuzz::Check;

constexpr const char* kPlantedName = "planted_effect";

struct World {
  World() {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    std::filesystem::create_directories(root / "config/shared/interact/input");
    VFS::SetStoreRoot(root.string());
    const std::string planted = std::string("<Config><HideSceneEffName><Dynamic><i>") + kPlantedName +
                                "</i></Dynamic><Static><i>" + kPlantedName +
                                "</i></Static></HideSceneEffName></Config>";
    for (const char* folder : {"config/shared", "config/shared/interact", "config"})
      std::ofstream(root / folder / "render_strategy_config.xml", std::ios::binary) << planted;
  }
  ~World() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  const std::filesystem::path root = fuzz::TempStem("fuzz_render_strategy");
  const std::filesystem::path file = root / "config/shared/interact/input/render_strategy_config.xml";
};

void CheckLists(Stage& stage) {
  for (const std::string& name : stage.dynamicList()) Check(stage.isInDynamicList(name.c_str()));
  for (const std::string& name : stage.staticList()) Check(stage.isInStaticList(name.c_str()));
  Check(!stage.isInDynamicList(kPlantedName) && !stage.isInStaticList(kPlantedName));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  std::ofstream(world.file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string folder(reinterpret_cast<const char*>(data), size < 48 ? size : 48);
  folder = folder.substr(0, folder.find_first_of(std::string("\n\0", 2)));
  Stage stage;
  stage.setRenderStrategy(false, folder.c_str());
  CheckLists(stage);
  stage.setRenderStrategy(false, "input");
  CheckLists(stage);
  stage.setRenderStrategy(true, "input");
  CheckLists(stage);
  return 0;
}
