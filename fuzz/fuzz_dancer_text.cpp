// A dancer's labels, sprites, images and fades built from the input (texts
// of any bytes, rectangles, offsets, modes, batch counts near its ends),
// stepped and drawn through the build and draw passes over the headless
// host's shared vertex batch. The batch never holds more than its room and
// no draw reaches past it; every text and image object the manager made is
// given back when it goes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/registry/rumo_registry_access.h"
#include "engine/overlay.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "fuzz/fuzz_input.h"
#include "host/headless_host.h"
#include "host/headless_ui.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"

namespace {

using namespace KOV_CLIENT;
using KOV_CLIENT::fuzz::Check;
using KOV_CLIENT::fuzz::Input;
using Batch = ZARO::IVertexBatch;

// A shipped model whose skeleton has the head bone.
constexpr const char* kDancer = "../resources/art/role/npc/pet_change_dragon_m/pet_change_dragon_m.chr";
// Operate gives this file to an image for 200 of the 256 values of its choosing byte; the other 56
// make a file name out of input text.
constexpr const char* kImage = "../resources/art/eff/ui/common/ui_jiemian_jindutou.spe";
// The host keeps every text object it made: a fresh one now and then.
constexpr int kInputsPerWorld = 256;

// Costly to build, so it is kept across inputs. Each input makes its own DancerTextMng over it,
// which must be gone before the World is, since the manager is built from the graphics, dancer and
// ui held here.
struct World {
  World() {
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 800, 600, 0, nullptr, 0, nullptr);
    // The lines below dereference ui, so a failed creation has to stop here.
    Check(ui != nullptr);
    control = headless_host::ControlOf(ui);
    device = ui->GetRenderer()->GetDevice();
    CEntityFactory* factory = CEntityFactory::Instance(device);
    graphics = factory->GetGraphicsResMng();
    graphics->GetRenderSystem()->SetRenderer(device);
    dancer = std::make_unique<CSkeletonModelEntity>(graphics, "dancer", kDancer, 0, false);
    dancer->BeginLoad(true, 0, 1, nullptr, 0);
    fonts[1] = device->CreateFont("song", 12);
    fonts[2] = device->CreateFont("hei", 1);
    device->SetLookAt({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    device->SetPerspective(60, 4.0f / 3.0f, 1, 1000, 0);
  }
  // The body runs before the members are destroyed, so the host still exists while the model, the
  // fonts and the render system's renderer pointer are let go.
  ~World() {
    dancer.reset();
    for (ZARO::IFont* font : fonts)
      if (font != nullptr) font->Release();
    graphics->GetRenderSystem()->SetRenderer(nullptr);
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  headless_host::Host host;
  HostUI* ui = nullptr;
  headless_host::UIControl* control = nullptr;
  ZARO::IRenderer* device = nullptr;
  CGraphicsResMng* graphics = nullptr;
  std::unique_ptr<CSkeletonModelEntity> dancer;
  // Slot 0 stays null on purpose of the index Byte() % 3 in Operate, so labels without a font are
  // tried too.
  ZARO::IFont* fonts[3] = {nullptr, nullptr, nullptr};
};

// Reinterprets four input bytes, lowest first, instead of converting a number, so NaN, infinities
// and denormals turn up as well. Bytes 00 00 80 3F give 1.0; an exhausted input gives 0.0.
float Float(Input& in) {
  const std::int32_t bits = in.Int();
  float f = 0;
  static_assert(sizeof f == sizeof bits);
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Names from a few, so that operations meet each other's entries.
std::string Name(Input& in) {
  // Bytes below 192 pick evenly, 5 giving "title"; the rest take up to 23 input bytes, possibly
  // none. A zero byte inside such a name ends it early wherever it is passed through c_str().
  static const char* const kNames[] = {"PlayerName", "title", "vip", "a"};
  const std::uint8_t pick = in.Byte();
  return pick < 192 ? kNames[pick % 4] : in.Text();
}

// One byte sets the range for all four values: -128 to 127, or the full 32 bits. Nothing orders
// the edges, so inverted and empty rectangles occur.
void Rect(Input& in, std::int32_t (&rect)[4]) {
  const bool small = in.Byte() < 200;
  for (std::int32_t& v : rect) v = small ? static_cast<std::int8_t>(in.Byte()) : in.Int();
}

// The counts a host could leave: empty, or close to either capacity.
void PresetBatch(Input& in, headless_engine::Engine& engine) {
  const std::uint8_t how = in.Byte() % 4;
  // The cast to unsigned comes before the remainder, which keeps back within 0 to 511: an Int of
  // -1 gives 511, not -1. The subtractions below therefore land from 511 short of a capacity up to
  // exactly full.
  const std::uint32_t back = static_cast<std::uint32_t>(in.Int()) % 512;
  std::uint32_t floats = 0, indices = 0;
  if (how == 1) floats = Batch::kFloatCapacity - back;
  if (how == 2) indices = Batch::kIndexCapacity - back;
  if (how == 3) floats = Batch::kFloatCapacity, indices = Batch::kIndexCapacity;
  engine.SetBatchCounts(floats, indices);
}

// Builds first, then draws what was built. It runs both between operations and once at the end, so
// later changes also meet state that has already been drawn.
void Pass(World& w, DancerTextMng& mng, Input& in) {
  // Braced values are evaluated left to right, so the three floats follow input order.
  mng.setCameraAxes({Float(in), Float(in), Float(in)}, {0, 1, 0});
  mng.buildTextBatches(0.5f, w.ui, w.device, 0);
  mng.buildSpriteBatches(w.device);
  const bool given = in.Byte() % 2 != 0;
  const float x = Float(in), y = Float(in), z = Float(in);
  mng.drawTextItems(0.5f, w.ui, w.device, 0, given, x, y, z);
  mng.drawOverlays(w.device, given, x, y, z);
  mng.drawSprites(w.device, false, 0, 0, 0);
  mng.drawImages(w.device, given, x, y, z);
  mng.drawOverlaysAt(w.device, x, y, z);
  (void)mng.getOverlayExtent();
}

// Remainders 0 to 18 change the manager and 19 runs a whole Pass. Arguments read past the input's
// end are zeros.
void Operate(World& w, DancerTextMng& mng, Input& in) {
  switch (in.Byte() % 20) {
    case 0: {
      DancerTextItem item;
      item.text = in.Text();
      item.font = w.fonts[in.Byte() % 3];
      for (float& v : item.offset) v = Float(in);
      if (in.Byte() % 2 != 0) item.group.assign(1, 'g');  // a literal's assign: a false -Wrestrict of g++ 12
      const std::string id = Name(in);
      mng.setTextItem(in.Byte() == 255 ? nullptr : id.c_str(), item);
      break;
    }
    case 1: mng.setItemText(Name(in).c_str(), in.Text().c_str()); break;
    case 2: mng.removeTextItem(Name(in).c_str()); break;
    // "g" is the group that case 0 assigns, so this can hit existing labels.
    case 3: mng.removeTextGroup(in.Byte() % 2 != 0 ? "g" : nullptr); break;
    case 4:
    case 5: {
      const bool replace = in.Byte() % 2 != 0;
      DancerTextSprite sprite;
      sprite.text = in.Text();
      Rect(in, sprite.rect);
      sprite.partial = in.Byte();
      sprite.fraction = Float(in);
      sprite.vertexStart = static_cast<std::uint32_t>(in.Int());
      sprite.indexStart = static_cast<std::uint32_t>(in.Int());
      const std::string name = Name(in);
      if (replace) {
        mng.setSprite(name.c_str(), sprite);
      } else {
        mng.addSprite(name.c_str(), sprite);
      }
      break;
    }
    case 6: mng.removeSprite(Name(in).c_str()); break;
    case 7: mng.clearSprites(); break;
    case 8: {
      DancerTextImage image;
      image.file = in.Byte() < 200 ? kImage : in.Text();
      image.name = Name(in);
      Rect(in, image.rect);
      image.depthBias = in.Int();
      mng.addImage(image);
      break;
    }
    case 9: mng.removeImage(Name(in).c_str()); break;
    case 10: mng.clearImages(); break;
    case 11: {
      DancerTextFade fade(Float(in), Float(in), in.Int(), in.Int(), in.Byte() % 2 != 0);
      // Up to two successors from the same small pool of names, so a fade can name itself or form
      // a cycle with others.
      for (std::uint8_t n = in.Byte() % 3; n > 0; --n) fade.successors.push_back(Name(in));
      mng.addFade(Name(in).c_str(), fade);
      break;
    }
    case 12: mng.setItemAlpha(Name(in).c_str(), Float(in)); break;
    case 13: mng.removeFade(Name(in).c_str()); break;
    case 14: mng.setMode(in.Byte() % 3); break;
    case 15: mng.setDistanceScale(Float(in), Float(in), Float(in), Float(in)); break;
    case 16:
      mng.enableDistanceScale(in.Byte() % 2 != 0);
      mng.setAlwaysShow(in.Byte() % 2 != 0);
      mng.setEnabled(in.Byte() % 4 != 0);
      mng.setUseOwnColour(in.Byte() % 2 != 0);
      break;
    case 17:
      mng.setHeightOffset(Float(in));
      mng.setHeightScale(Float(in));
      break;
    case 18: mng.update(Float(in)); break;
    default: Pass(w, mng, in); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    return true;
  }();
  (void)quiet;
  static std::unique_ptr<World> world;
  static int inputs = 0;
  // The first call builds the world without counting, because the null test short-circuits; the
  // 257th call then brings inputs to 256 and rebuilds it.
  if (world == nullptr || ++inputs % kInputsPerWorld == 0) {
    // Assigning directly would build the new world while the old one lives, and the old
    // destructor's SetRenderer(nullptr) would run after the new constructor's SetRenderer(device).
    world.reset();
    world = std::make_unique<World>();
  }
  World& w = *world;
  headless_engine::Engine& engine = w.control->EngineControl();
  Input in(data, size);
  PresetBatch(in, engine);
  w.host.journal().Clear();
  engine.ClearOverlayDraws();
  // Taken before the manager exists and compared after its block closes, so only objects it left
  // behind make a difference.
  const int textsBefore = w.control->LiveTextObjects(), imagesBefore = w.control->LiveImageObjects();
  {
    DancerTextMng mng(w.graphics, w.dancer.get(), w.ui, in.Byte() % 2);
    for (int n = 0; n < 96 && !in.Empty(); ++n) Operate(w, mng, in);
    // Runs even for an exhausted input, so the last operations are always followed by a build and
    // draw.
    Pass(w, mng, in);
  }
  const auto [floats, indices] = engine.BatchCounts();
  Check(floats <= Batch::kFloatCapacity && indices <= Batch::kIndexCapacity);
  for (const headless_engine::BatchDraw& draw : engine.BatchDraws()) {
    // Negative values must be ruled out before the casts below, which would turn them into huge
    // unsigned ones.
    Check(draw.values[3] >= 0 && draw.values[4] >= 0);
    // Dividing by 4 turns a byte offset into a count of floats: offset 400 is float 100, and 136
    // must fit. The next check does the same with two-byte indices.
    Check(static_cast<std::uint64_t>(draw.values[3]) / 4 + 36 <= Batch::kFloatCapacity);
    Check(static_cast<std::uint64_t>(draw.values[4]) / 2 + 4 <= Batch::kIndexCapacity);
  }
  Check(w.control->LiveTextObjects() == textsBefore && w.control->LiveImageObjects() == imagesBefore);
  return 0;
}
