// The home page's frame: the UI-main stand-in's home page (status 74) made
// from its layout under its frame window, its 3D scene with the player's
// avatar dressed by the appearance builder and the pet, both labelled, on
// the default UI stage, stepped by the window kit's frame step (every
// window of the page walked and drawn, the scene's update and render pass
// called back), both journals off; beside the same scene's frame without
// the kit: its Update, RenderPass and label pass called directly. Also the heap
// allocations of one frame once warm (goal 0).
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "corekit/stand_in.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "host/headless_ui.h"
#include "host/ui_scene.h"
#include "os/module.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_factory.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/defined/defined_item_collection.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tests/player_services.h"
#include "ui_scene/tui_scene.h"
#include "ui_scene/tui_scene_reflection.h"
#include "uimain/ui_main.h"
#include "uimain/window_frame.h"
#include "xml/xml_document_cache.h"

namespace {

using namespace KOV_CLIENT;

constexpr std::int32_t kFrameMs = 16;

void BM_Goal_HomePageFrame(benchmark::State& state) {
  headless_host::Host host;
  HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  headless_host::UIControl* control = headless_host::ControlOf(ui);
  host.journal().SetEnabled(false);
  control->EngineControl().journal().SetEnabled(false);
  InitTUIWidgetReflection();
  InitTUISceneReflection();
  TUIFactory factory;
  ui->SetUIFactory(&factory);
  CRenderSystem* render = CEntityFactory::Instance(HostRendererOf(ui))->GetGraphicsResMng()->GetRenderSystem();
  render->SetRenderer(HostRendererOf(ui));
  scene_test::PlayerServices player;
  host.answers().action_data_source = player.Player();
  void* module = os::LoadLibrary("uimain.dll");
  auto create = reinterpret_cast<CreateUIMainFunction>(os::GetProcAddress(module, "CreateUIMain"));
  TUIScene* scene = nullptr;
  if (player.loaded && create != nullptr) {
    I_WindowFrame* frame = create()->CreateFrameInterface();
    TUIWnd* home = create()->GetStatusWindow(static_cast<ClientUIStatus>(74));
    if (frame->FrameTUIWnd()->CreateTopLevel(ui) == 0 && home != nullptr &&
        home->CreateChild(frame->FrameTUIWnd()) == 0) {
      home->StartTask();
      corekit::RunTaskPass();
      scene = dynamic_cast<TUIScene*>(ui->GetWindowRegistry()->FindWindow("TUIScene"));
    }
  }
  if (scene == nullptr || scene->FindAvatarActor("home_avatar") == nullptr ||
      scene->FindPetActor("home_pet") == nullptr) {
    state.SkipWithError("the home page made no scene with the player's avatar and pet");
  } else {
    for (int i = 0; i < 100; ++i) control->StepFrame(kFrameMs);  // the models load, the first frames pass
    state.counters["allocations"] = AllocationsPerRun(2000, 1000, [&] { control->StepFrame(kFrameMs); });
    bench::CompareWithAnchor(
        state, 1.5, [&] { control->StepFrame(kFrameMs); },
        [&] {
          scene->Update(kFrameMs);
          scene->RenderPass();
          scene->UpdateActorLabels();
        },
        [] {});
  }
  if (create != nullptr) create()->Shutdown();
  host.answers().action_data_source = nullptr;
  ui->SetUIFactory(nullptr);
  ::ReleaseCachedXmlDocuments();
  SharedDefinedItemCollection()->clear();
  SetEngineReleaseInterface(nullptr);
  render->Shutdown();
  render->SetRenderer(nullptr);
}
BENCHMARK(BM_Goal_HomePageFrame);

}  // namespace
