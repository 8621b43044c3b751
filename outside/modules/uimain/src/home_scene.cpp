/*
 * Builds the home page's scene from a layout, fills it with the player's avatar and pet, and
 * answers clicks on the avatar. Make does the work in order: controls from the factory, the scene
 * from the registry, stage loading, then the actors, and last the pointer signal and the display.
 * PlacePlayer, Label and OnPointer use scene_ without a test, so they rely on Make having found
 * it. Outcomes go to the shared journal.
 */
#include "home_scene.h"

#include <filesystem>

#include "core/signal/slot.h"
#include "engine/overlay.h"
#include "engine/renderer.h"
#include "host/host_ui.h"
#include "host/ui_scene.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace uimain {
namespace {

constexpr KOVVec3 kAvatarPlace{0.0f, 0.0f, 0.0f};
constexpr KOVVec3 kPetPlace{0.8f, -0.4f, 0.0f};

// Null when the host or its renderer is missing, so callers need a single test.
ZARO::IRenderer* RendererOf(KOV_CLIENT::HostUI* host) {
  KOV_CLIENT::IHostRenderer* renderer = host != nullptr ? host->GetRenderer() : nullptr;
  return renderer != nullptr ? renderer->GetDevice() : nullptr;
}

}  // namespace

HomeScene::~HomeScene() {
  // The controls belong to the window tree, which lets them go: deepest first.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) delete it->second->control;
  // The labels drew with it until the scene went.
  if (font_ != nullptr) font_->Release();
}

bool HomeScene::Make(KOV_CLIENT::TUIWnd* window) {
  // layout_ doubles as the mark that Make has run. It is set before anything can fail, so a failed
  // first call is not retried: later calls return false because scene_ is still null.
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
  // Two separate lookups must succeed: the registry gives the scene's interface, while the
  // layout's control map gives the window that is shown and whose signal is connected.
  const auto found = controls_.find(kHomeSceneId);
  KOV_CLIENT::TUIWnd* control = found != controls_.end() ? found->second->control : nullptr;
  if (scene_ == nullptr || control == nullptr) {
    // The registry may have found a scene although the layout has no home_scene control. Clearing
    // the pointer makes Scene() and later Make calls report the failure too.
    scene_ = nullptr;
    context_.journal.Call("HomeScene", "Make", "no scene");
    return false;
  }
  scene_->SetSettingsFile(kHallSettingsFile);
  scene_->SetSceneFile(kHallSceneFile);
  // In turn, not at once: the page shows while the hall's objects load.
  const bool loaded = scene_->LoadStage(false);
  // Both results are only journalled; Make goes on to place the player and returns true whatever
  // they are.
  const bool initialised = scene_->InitScene();
  KOV_CLIENT::SceneStageLook stage;
  // The journal line carries the file name without folder or extension, and one sum for the
  // objects: 10 stage objects and 5 scene objects show as 15.
  if (scene_->DescribeStage(&stage))
    context_.journal.Call("HomeScene", "Stage", std::filesystem::path(stage.file).stem().string(),
                          stage.objects + stage.scene_objects, stage.lights, stage.lod);
  context_.journal.Call("HomeScene", "Make", loaded, initialised);
  // Shown only while an action plays its UI effect.
  const auto effect = controls_.find(kHomeEffectId);
  effect_ = effect != controls_.end() ? effect->second->control : nullptr;
  if (effect_ != nullptr) effect_->ShowWindow(false);
  PlacePlayer(window);
  // Connected after PlacePlayer, so the attempts to add the avatar and pet are over before
  // OnPointer can run through this connection.
  CSlot<KOV_CLIENT::kSignalHoverActor, HomeScene>::Connect(*control, this, &HomeScene::OnPointer);
  control->ShowWindow(true);
  return true;
}

// The window must not be null; Make has already obtained the host from it. Avatar and pet are
// tried independently, so one can stand in the scene without the other.
void HomeScene::PlacePlayer(KOV_CLIENT::TUIWnd* window) {
  // Without a renderer font_ stays null: the actors are still placed, but Label then does nothing.
  if (ZARO::IRenderer* renderer = RendererOf(window->GetHostUI()))
    font_ = renderer->CreateFont(kLabelFace, kLabelHeight);
  KOV_CLIENT::ScenePlayerLook look;
  if (scene_->AddPlayerAvatar(kHomeAvatarName, kAvatarPlace, kHomeStrategies, &look) != nullptr) {
    context_.journal.Call("HomeScene", "Dressed", kHomeAvatarName, look.items, look.strategies);
    Label(kHomeAvatarName, look.nickname);
    scene_->SetAvatarIdleAction(kHomeAvatarName, kHomeAvatarIdle);
    // Looping its idle action, before its periods: the effect listener they
    // add is looked at as it comes, and an entity that plays nothing yet
    // says so at level error.
    scene_->PlayAvatarAction(kHomeAvatarName, kHomeAvatarIdle, false, true);
    // The cast gives null when the layout has no effect control or the control is of another type;
    // the periods are loaded in either case.
    const bool periods = scene_->LoadAvatarActionPeriods(kHomeAvatarName, kHomeActionPeriods,
                                                         dynamic_cast<KOV_CLIENT::TUIEffectRes*>(effect_));
    context_.journal.Call("HomeScene", "ActionPeriods", kHomeAvatarName, periods);
  } else {
    context_.journal.Call("HomeScene", "Dressed", kHomeAvatarName, "none");
  }
  // Starts from a fresh look, so the avatar's nickname and counts cannot carry over into the
  // pet's.
  look = KOV_CLIENT::ScenePlayerLook{};
  if (scene_->AddPlayerPet(kHomePetName, kPetPlace, &look) != nullptr) {
    context_.journal.Call("HomeScene", "Dressed", kHomePetName, look.items, look.strategies);
    Label(kHomePetName, look.nickname);
    scene_->SetPetIdleAction(kHomePetName, kHomePetIdle);
    scene_->PlayPetAction(kHomePetName, kHomePetIdle, 1);
  } else {
    context_.journal.Call("HomeScene", "Dressed", kHomePetName, "none");
  }
  scene_->SetMouseDrag(kHomeAvatarName, kHomePetName, 1);
}

void HomeScene::OnPointer(const char* name, std::int32_t state) {
  const std::string actor = name != nullptr ? name : "";
  context_.journal.Call("HomeScene", "Pointer", actor, state);
  // A click on the avatar: the dance, once through, and the pet's beside it.
  constexpr std::int32_t kLeftReleased = 2;
  // Each signal is journalled above, but only state 2 over home_avatar goes on: state 2 over
  // home_pet, or another state over the avatar, stops here.
  if (state != kLeftReleased || actor != kHomeAvatarName) return;
  scene_->PlayAvatarAction(kHomeAvatarName, kHomeAvatarDance, true, false);
  scene_->PlayPetAction(kHomePetName, kHomePetDance, 0);
}

void HomeScene::Label(const char* name, const std::string& text) {
  // A player or pet without a nickname gets no label, and no journal line either.
  if (text.empty() || font_ == nullptr) return;
  if (scene_->SetActorLabel(name, text.c_str(), font_)) context_.journal.Call("HomeScene", "Label", name);
}

}  // namespace uimain
