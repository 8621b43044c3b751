// Random texts where the appearance builder reads item data: a buff
// record's face text, an item's "dress_eff_pos" and "scale" values, an
// underwear path with a random variant, and a channel's row selectors. No
// crash, nothing read past a text, every path made is lower case with "/"
// only, every face made is a face path (or none), and every query is
// released.
#include <cstdint>
#include <string>

#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "appearance/exquisite_colour_applier.h"
#include "core/registry/rumo_registry_access.h"
#include "engine/stand_in.h"
#include "fuzz/fuzz_input.h"
#include "host/headless_host.h"
#include "items/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"

namespace {

using namespace KOV_CLIENT;
using fuzz::Check;

constexpr std::uint64_t kColour = 900;
constexpr std::uint64_t kDress = 7;
constexpr std::int64_t kBuff = 5;

struct World {
  World() {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    engine.journal().SetEnabled(false);
    graphics = CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng();
    graphics->GetRenderSystem()->SetRenderer(engine.renderer());
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    Check(wm != nullptr);
    owner = new ActorManager(graphics, nullptr);
    avatar = new CHumanActorEx(owner, "dancer");
    Check(avatar->setEntity(new AvatarEntity(graphics, "dancer_body", true, 0)));
    items::ItemFields colour;
    colour.id = kColour;
    colour.look.colour = items::ColourFields{{1, 0.5f, 0, 1}, 0.5f};
    services.AddItem(colour);
  }

  headless_engine::Engine engine;
  CGraphicsResMng* graphics = nullptr;
  headless_host::Host host;
  HostUI* wm = nullptr;
  items::StandIn services;
  // Kept for the process: the render system outlives every run.
  ActorManager* owner = nullptr;
  CHumanActorEx* avatar = nullptr;
};

bool IsPlainPath(const std::string& path) {
  for (const char c : path)
    if (c == '\\' || (c >= 'A' && c <= 'Z')) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  fuzz::Input in(data, size);
  const std::string face = in.Text(), position = in.Text(), scale = in.Text(), path = in.Text();
  const auto variant = static_cast<std::uint32_t>(in.Int());
  const std::string selectors[3] = {in.Text(), in.Text(), in.Text()};

  world.services.AddBuff(kBuff, face, face);
  items::ItemFields dress;
  dress.id = kDress;
  dress.type = items::kDressType;
  dress.sub_type = items::kSuitSubType;
  dress.resources = {{0, "suit"}, {12, ""}};
  dress.attributes["dress_eff_pos"] = position;
  dress.attributes["scale"] = scale;
  world.services.AddItem(dress);

  {
    AvatarAppearanceHelperImpl builder(world.avatar, world.services.Player(), world.wm, 1);
    for (const bool male : {true, false}) {
      const std::string made = builder.FaceFromBuffRecord(male, kBuff);
      Check(made.empty() || made.rfind("../resources/art/role/BodyPart/", 0) == 0);
    }
    for (const std::int32_t at : {0, 12, 3}) builder.AttachDressAttachEffects(kDress, at);
    AppearanceBuildRecord record;
    record.Items()[0] = kDress;
    builder.ApplyScales(record);

    const std::string made = builder.MakeVariantResourcePath(variant, path.c_str());
    Check(IsPlainPath(made));
    Check(builder.MakeVariantResourcePath(variant, nullptr).empty());

    ExquisiteColourMap out;
    builder.m_colourApplier->ComputeExquisiteColours(
        kColour, {{"diffuse", {selectors[0], selectors[1]}}, {"rim", {selectors[2]}}}, out);
    Check(out.size() == 2);
    for (const auto& [channel, colour] : out)
      for (const float marked : colour.rows[4]) Check(marked == 0 || marked == 1);
  }
  Check(world.services.OpenReferences() == 0);
  return 0;
}
