#include "home_scene.h"

#include <filesystem>

#include "host/host_ui.h"
#include "host/ui_scene.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace uimain {

HomeScene::~HomeScene() {
  // The controls belong to the window tree, which lets them go: deepest first.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) delete it->second->control;
}

bool HomeScene::Make(KOV_CLIENT::TUIWnd* window) {
  if (layout_ != nullptr) return scene_ != nullptr;
  layout_ = std::make_unique<KOV_CLIENT::TUILayout>();
  KOV_CLIENT::HostUI* host = window != nullptr ? window->GetHostUI() : nullptr;
  KOV_CLIENT::I_UIFactroy* factory = host != nullptr ? host->GetUIFactory() : nullptr;
  KOV_CLIENT::IHostWindowRegistry* registry = host != nullptr ? host->GetWindowRegistry() : nullptr;
  if (factory == nullptr || registry == nullptr) {
    context_.journal.Call("HomeScene", "Make", "no factory or registry");
    return false;
  }
  factory->Load(kHomePageLayout, window, &controls_, layout_.get());
  scene_ = registry->FindWindow("TUIScene");
  const auto found = controls_.find(kHomeSceneId);
  KOV_CLIENT::TUIWnd* control = found != controls_.end() ? found->second->control : nullptr;
  if (scene_ == nullptr || control == nullptr) {
    scene_ = nullptr;
    context_.journal.Call("HomeScene", "Make", "no scene");
    return false;
  }
  scene_->SetSettingsFile(kHallSettingsFile);
  scene_->SetSceneFile(kHallSceneFile);
  // In turn, not at once: the page shows while the hall's objects load.
  const bool loaded = scene_->LoadStage(false);
  const bool initialised = scene_->InitScene();
  KOV_CLIENT::SceneStageLook stage;
  if (scene_->DescribeStage(&stage))
    context_.journal.Call("HomeScene", "Stage", std::filesystem::path(stage.file).stem().string(),
                          stage.objects + stage.scene_objects, stage.lights, stage.lod);
  const bool added = scene_->AddAvatarActor(kHomeAvatarName, true, KOVVec3{0.0f, 0.0f, 0.0f}) != nullptr;
  // Looping its idle action.
  scene_->PlayAvatarAction(kHomeAvatarName, "idle", false, true);
  control->ShowWindow(true);
  context_.journal.Call("HomeScene", "Make", loaded, initialised, added);
  return true;
}

}  // namespace uimain
