// Random bytes as the no-offset list file, read through the outside XML
// DOM, then slices of the same bytes added as effects of a raised dancer
// and matched. The list keeps its bounds, and an effect is lifted exactly
// when no fragment is part of its name. No crash, no leak.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "core/registry/rumo_registry_access.h"
#include "engine/stand_in.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/store_notes.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "platform/client_frame/avatar/effectmng/no_offset_effect_list.h"
#include "scene/effect_entity.h"
#include "scene/entity_factory.h"
#include "scene/model_entity.h"
#include "scene/render_system.h"
#include "vfs/stand_in.h"

namespace {

using namespace KOV_CLIENT;

void Check(bool ok) {
  if (!ok) std::abort();
}

struct World {
  World()
      : folder(KOV_CLIENT::fuzz::ScratchFolder() / ("fuzz_no_offset_list_" + std::to_string(::getpid()))),
        path((folder / "list.xml").string()) {
    // Every read logs a line; the fuzzer would spend its time writing them.
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    // An empty store: no effect's file is there, and the names the store
    // was asked about are forgotten after each input (Reset).
    std::filesystem::create_directories(folder / "store");
    VFS::SetStoreRoot((folder / "store").string());
    factory = CEntityFactory::Instance(engine.renderer());
    factory->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    engine.journal().SetEnabled(false);
    dancer = factory->CreateModelEntity("", "dancer", 0, true, 0);
    effects = std::make_unique<DancerEffectsMng>(nullptr, factory->GetGraphicsResMng(), dancer, nullptr, 1, nullptr);
  }
  ~World() {
    effects.reset();
    factory->ReleaseEntity(dancer);
    VFS::SetStoreRoot("");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // What an input leaves behind: its effects, and what the store noted of
  // the names it was asked about (fuzzed names are new each time).
  void Reset() {
    effects->removeEffectGroup(nullptr);
    KOV_CLIENT::fuzz::ForgetStoreNotes();
    VFS::RescanStore();
  }

  std::filesystem::path folder;
  std::string path;
  headless_engine::Engine engine;
  CEntityFactory* factory = nullptr;
  CModelEntity* dancer = nullptr;
  std::unique_ptr<DancerEffectsMng> effects;
};

bool Holds(const NoOffsetEffectList& list, const std::string& name) {
  for (const std::string& fragment : list.fragments())
    if (name.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  std::ofstream(world.path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  NoOffsetEffectList& list = NoOffsetEffectList::Instance();
  list.load(world.path.c_str());
  Check(list.fragments().size() <= kMaxNoOffsetFragments);
  for (const std::string& fragment : list.fragments()) {
    Check(!fragment.empty() && fragment.size() <= kMaxNoOffsetFragmentBytes);
  }

  // Names cut from the input at a stride its first byte chooses.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t stride = size > 0 ? 1 + data[0] % 16 : 1;
  for (std::size_t at = 0, n = 0; at < bytes.size() && n < 16; at += stride, ++n) {
    std::string name = bytes.substr(at, 1 + (at * 7) % 40);
    name.resize(name.find('\0') != std::string::npos ? name.find('\0') : name.size());
    Check(list.matches(name) == Holds(list, name));
    world.effects->addEffect(name.c_str(), "fuzz", -1, 0, 0, 1.0f, nullptr, false, true, true, true, 1, 1, 1);
    CEffectEntity* effect = world.effects->findEffect(name);
    Check(effect != nullptr);
    float x = 0, y = 0, z = 0;
    effect->GetOffsetPosition(&x, &y, &z);
    Check(z == (list.matches(name) ? 1.0f : 1.0f + kRaiseOffset));
  }
  world.Reset();
  return 0;
}
