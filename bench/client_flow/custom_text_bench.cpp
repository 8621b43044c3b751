// The custom-text manager's frame over 32 shown signs on the headless host
// and engine, beside the same 32 windows (the manager's own) rendered and
// their textures put on their sub-parts through PBufferTextureRender
// directly, each sign's part asked of its model by name as the manager asks
// it every frame (the anchor: the work every frame must do); and the heap
// allocations per frame of the manager's own work once warm (its frame's
// less the anchor's). The cost grows with the shown windows: the 8-window
// run shows the slope.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actor/human_actor_ex.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "client_flow/custom_text/custom_text_manager.h"
#include "client_flow/custom_text/tui_custom_text_hand_wnd.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "vfs/stand_in.h"

namespace {

using namespace KOV_CLIENT;

class SignAvatar final : public AvatarEntity {
 public:
  SignAvatar(CGraphicsResMng* resMng, ZARO::IMoveObject* model)
      : AvatarEntity(resMng, "sign_avatar", true, 0), sign(model) {}
  ZARO::IMoveObject* GetAdornmentObject(int index) const override { return index == 0 ? sign : nullptr; }
  ZARO::IMoveObject* sign;
};

// One of the manager's windows drawn into its texture and put on its
// sub-part by hand; the sub-part is asked again only of a part other than
// the one it was found on, as the manager's window does.
struct DirectSign {
  TUICustomTextHandWnd* window;
  ZARO::IModel* model;
  ZARO::IModelPart* part;
  ZARO::IModelPart* target;
  void Frame() const {
    window->ShowWindow(true);
    window->GetRenderer()->Render();
    ZARO::IModelPart* now = model->GetPart("board");
    ZARO::IModelPart* sub = now == part ? target : now != nullptr ? now->GetSubPart("face") : nullptr;
    if (void* shader = window->GetRenderer()->GetShader())
      if (sub != nullptr) sub->SetTextureByName("tex0", shader);
    window->ShowWindow(false);
  }
};

void CustomTextFrame(benchmark::State& state, int windows) {
  // The process's own: two runs at once would remove each other's file.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kov_custom_text_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  std::ofstream(root / "sign.dml") << "model 1\nbox -1 0 -1 1 2 1\npart board face\n";
  VFS::SetStoreRoot(root.string());
  headless_host::Host host;
  HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  ZARO::IRenderer* renderer = ui->GetRenderer()->GetDevice();
  CGraphicsResMng* resMng = CEntityFactory::Instance(renderer)->GetGraphicsResMng();
  resMng->GetRenderSystem()->SetRenderer(renderer);
  {
    ActorManager actors(resMng, nullptr);
    TUIWindow scene;
    scene.CreateTopLevel(ui);
    CustomTextManager manager(&scene, &actors);
    std::vector<ZARO::IModel*> models;
    std::vector<DirectSign> signs;
    for (int i = 0; i < windows; ++i) {
      const std::string name = "dancer" + std::to_string(i);
      models.push_back(renderer->CreateModel("sign.dml", 1));
      auto* human = new CHumanActorEx(&actors, name.c_str());
      actors.AddActor(human);
      human->setEntity(new SignAvatar(resMng, models.back()));
      auto* record = new CustomTextInfo;
      record->part_name = "board";
      record->sub_part_name = "face";
      record->texture_name = "tex0";
      record->content = "sign " + std::to_string(i);
      if (!manager.ShowActorText(name, 0, record)) {
        state.SkipWithError("a sign did not show");
        delete record;
        break;
      }
      ZARO::IModelPart* board = models.back()->GetPart("board");
      signs.push_back({dynamic_cast<TUICustomTextHandWnd*>(manager.Windows().at(name).at(0)), models.back(), board,
                       board->GetSubPart("face")});
    }
    host.journal().SetEnabled(false);
    auto anchor = [&] {
      for (const DirectSign& sign : signs) sign.Frame();
    };
    for (int i = 0; i < 10; ++i) {
      manager.Update(16);
      anchor();
    }
    constexpr int kCounted = 50;
    const std::int64_t before = AllocationCount();
    for (int i = 0; i < kCounted; ++i) manager.Update(16);
    const std::int64_t managed = AllocationCount() - before;
    for (int i = 0; i < kCounted; ++i) anchor();
    const std::int64_t direct = AllocationCount() - before - managed;
    bench::CompareWithAnchor(
        state, 1.2, [&] { manager.Update(16); }, anchor, [] {});
    state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(managed - direct) / kCounted;
    state.counters["windows"] = windows;
    actors.DeleteAllActors();
    for (ZARO::IModel* model : models) model->Release();
  }
  resMng->GetRenderSystem()->SetRenderer(nullptr);
  VFS::SetStoreRoot("");
  std::filesystem::remove_all(root);
}

void BM_Goal_CustomTextUpdate(benchmark::State& state) { CustomTextFrame(state, 32); }
BENCHMARK(BM_Goal_CustomTextUpdate);

void BM_CustomTextUpdate8(benchmark::State& state) { CustomTextFrame(state, 8); }
BENCHMARK(BM_CustomTextUpdate8);

}  // namespace
