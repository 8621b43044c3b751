// Random bytes as an item catalogue (written in the stand-in's catalogue
// form, so that its reader takes them in too: dresses, adornments, combine
// and fly-combine dresses, hide lists, two-form dresses, paints and
// accessories, positions inside and outside 0 to 63) and as a record whose
// ids are drawn from it and at random, dressed onto a human avatar over the
// headless engine; then the download callbacks on random positions and ids.
// Nothing crashes or reads out of range, every query is released.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "actor/finder_services.h"
#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "appearance/strategy/appearance_strategy.h"
#include "core/registry/rumo_registry_access.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "items/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kIds = 16;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  // Past the end this yields 0 and at_ stays put, so callers need no length check: a spent input
  // gives Bit() false, Id() 1, Position() -3 and repeat counts of 0, which ends the loops below.
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  bool Bit() { return (Byte() & 1) != 0; }
  // With just 16 possible ids, items, the references between them and the record's ids often meet,
  // and duplicates occur.
  int Id() { return 1 + Byte() % kIds; }
  // Mostly a position of the table, sometimes just outside it.
  int Position() { return static_cast<int>(Byte() % 70) - 3; }
  std::string Name() { return std::string(1, static_cast<char>('a' + Byte() % 6)) + ".bpt"; }
  // The first byte ends up highest. If the input stops inside the eight, zeros fill the low end: a
  // remaining 01 02 gives 0x0102000000000000.
  std::uint64_t Word() {
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word = word << 8 | Byte();
    return word;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The value is written as a decimal integer, a bool as 0 or 1, so it needs no escaping between the
// quotes; the strings from Name() hold just a letter a to f and ".bpt".
std::string Attribute(const char* name, long long value) {
  return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

// Optional parts depend on a drawn bit and repeated ones on a drawn count, so a spent input still
// gives a closed element: id 1, type 1000, sub 0 and no children.
std::string Item(Bytes& in) {
  static constexpr int kTypes[] = {1000, 1003, 5, 6};
  static constexpr int kSubTypes[] = {0, 2, 5, 9, 32, 34};
  std::string item = "<item" + Attribute("id", in.Id()) + Attribute("type", kTypes[in.Byte() % 4]) +
                     Attribute("sub", kSubTypes[in.Byte() % 6]) + Attribute("exclusive", in.Byte() % 8) +
                     Attribute("ring", in.Bit()) + Attribute("colour", in.Bit()) + Attribute("dress", in.Bit());
  if (in.Bit()) item += Attribute("fly_combine", in.Id());
  if (in.Bit()) item += " form0=\"" + in.Name() + "\"";
  if (in.Bit()) item += " form1=\"" + in.Name() + "\" form1_effect=\"" + in.Name() + "\"";
  item += ">";
  // The count, 0 to 3, is drawn once before the loop; the positions run from -3 to 66 and may
  // repeat within one item.
  for (int n = in.Byte() % 4; n > 0; --n)
    item += "<res" + Attribute("pos", in.Position()) + " name=\"" + in.Name() + "\"/>";
  for (int n = in.Byte() % 3; n > 0; --n) item += "<hide" + Attribute("pos", in.Position()) + "/>";
  for (int n = in.Byte() % 3; n > 0; --n) item += "<form_pos" + Attribute("pos", in.Position()) + "/>";
  if (in.Bit()) item += "<form0_effect file=\"" + in.Name() + "\"/>";
  if (in.Bit()) item += "<combine_record" + Attribute("result", in.Id()) + Attribute("kind", in.Byte() % 2) + "/>";
  if (in.Bit()) item += "<custom_text t5=\"" + in.Name() + "\"" + Attribute("last", in.Byte()) + "/>";
  // The anim attribute and the anim child must share the name "spin", or the detail would refer to
  // an animation it doesn't list.
  if (in.Bit()) {
    item += "<detail" + Attribute("model_kind", in.Byte() % 2) + " model=\"" + in.Name() + "\" anim=\"spin\">";
    for (int n = in.Byte() % 5; n > 0; --n) item += "<factor v=\"0.5\"/><offset v=\"0.25\"/>";
    item += "<anim name=\"spin\"/></detail>";
  }
  if (in.Bit()) item += "<res_info><file n=\"1\" path=\"art/" + in.Name() + "\"/></res_info>";
  return item + "</item>";
}

// More() is tested between items, so an item begun on the last bytes is completed from zeros. An
// empty input gives a catalogue with no entries.
std::string Catalogue(Bytes& in) {
  std::string text = "<catalogue>";
  for (int n = 0; n < 12 && in.More(); ++n) text += Item(in);
  for (int n = in.Byte() % 3; n > 0; --n)
    text += "<combine" + Attribute("id", in.Id()) + "><piece" + Attribute("id", in.Id()) + "/></combine>";
  for (int n = in.Byte() % 3; n > 0; --n)
    text += "<res_code name=\"" + in.Name() + "\"" + Attribute("code", in.Byte()) + "/>";
  return text + "</catalogue>";
}

void FillRecord(Bytes& in, AppearanceBuildRecord& record) {
  record.m_sex = in.Byte() % 3 - 1;
  for (long long& id : record.Items()) {
    // Half of the pick values leave the position at 0, 112 of 256 take a catalogue-range id, and
    // the last 16 take a full 64-bit word, which may be negative or far above any id. A pick of
    // 200 uses one more byte, a pick of 250 eight more.
    const std::uint8_t pick = in.Byte();
    id = pick < 128 ? 0 : pick < 240 ? in.Id() : static_cast<long long>(in.Word());
  }
  for (int n = in.Byte() % 3; n > 0; --n) {
    // This is a reference, so when both rounds draw the same id the second adds its paint and
    // accessory to the first one's lists.
    TProcessParam& param = record.m_avatar.process_params[in.Id()];
    TPaintData paint;
    paint.paint_bottle = in.Id();
    param.paint_bottles.bottles.push_back(paint);
    TAccessoryData accessory;
    accessory.accessory = in.Id();
    accessory.bodypart = in.Position();
    // Even lengths from 0 to 510, so both empty and long mesh names occur.
    accessory.mesh_name = std::string(in.Byte() * 2, 'm');
    param.accessories.accessories.push_back(accessory);
  }
  if (in.Bit()) record.m_item_colours[in.Id()].m_values[0] = 1;
  if (in.Bit()) record.m_id_texts[in.Id()] = in.Name();
  record.m_barcer = in.Bit();
  record.m_combine_dress = in.Bit();
  record.m_fly_combine_dress = in.Bit();
}

// The engine the avatar draws through; the logger quietened, since bad
// input makes it speak on every run.
struct World {
  World() {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    factory = CEntityFactory::Instance(engine.renderer());
    factory->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    engine.journal().SetEnabled(false);
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  }
  headless_host::Host host;
  HostUI* wm = nullptr;
  headless_engine::Engine engine;
  CEntityFactory* factory = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first call and kept for the whole process; the catalogue, record and avatar below
  // are made anew for each input.
  static World world;
  Bytes in(data, size);
  items::StandIn services;
  (void)services.LoadText(Catalogue(in));
  AppearanceBuildRecord record;
  FillRecord(in, record);
  // Set before the avatar exists, so that anything looked up through the finder during its life
  // reaches this run's catalogue.
  SetFinderServices({nullptr, services.Player(), nullptr});
  {
    ActorManager owner(world.factory->GetGraphicsResMng(), nullptr);
    CHumanActorEx avatar(&owner, "fuzz");
    if (!avatar.setEntity(new AvatarEntity(world.factory->GetGraphicsResMng(), "fuzz_body", true, 0))) std::abort();
    {
      // The inner scope destroys the handle before the references are counted, so what its
      // destructor gives back is included, while the avatar it points to is still alive.
      AvatarAppearanceHelperEx handle(&avatar, services.Player(), world.wm, in.Byte() % 2);
      handle.m_pImpl->m_immediateDownloads = in.Bit();
      // Word() uses eight bytes but the cast keeps the last four; the AND then drops bits outside
      // kAll and the two extra ones.
      const auto mask = static_cast<std::uint32_t>(in.Word()) & (strategy_bit::kAll | 0x4000 | 0x80000);
      handle.m_pImpl->ApplyChangedAppearance(record, mask);
      // Position and id are drawn afresh, so they need not match anything the record or the
      // strategies asked for.
      handle.m_pImpl->OnResourcesDownloaded(in.Position(), in.Id(), nullptr);
      handle.m_pImpl->AttachDressEffects(in.Byte() % 3 - 1, in.Id());
    }
    if (services.OpenReferences() != 0) std::abort();
  }
  // services is local to this call; without this the finder would keep a pointer to its player
  // after it is gone.
  SetFinderServices({});
  return 0;
}
