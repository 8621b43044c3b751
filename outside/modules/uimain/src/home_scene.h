#pragma once
// The home page's 3D scene: made under the home page's window from the
// shipped layout through the layout factory (a control of type
// "TUIScene"), found in the host's window registry as the scene face,
// loaded with the default stage (with the hall's settings and scene
// objects, read in turn: their resources load over the frames that follow,
// and one the store lacks is fetched first), initialised, given one avatar
// and shown.
// It goes with the window.
#include <memory>

#include "host/ui_factory.h"
#include "journal.h"

namespace KOV_CLIENT {
class TUIWnd;
class IUIScene;
}  // namespace KOV_CLIENT

namespace uimain {

// The new home page (CUS_Zk2_New_HomePage).
inline constexpr int kHomePageStatus = 74;
inline constexpr const char* kHomePageLayout = "../resources/config/client/ui_main/home_page.xml";
inline constexpr const char* kHomeSceneId = "home_scene";
inline constexpr const char* kHomeAvatarName = "home_avatar";
// The hall's settings and scene objects, beside the default stage's file.
inline constexpr const char* kHallSettingsFile = "../resources/stage/zk2_ui_stage/client/settings.xml";
inline constexpr const char* kHallSceneFile = "../resources/stage/zk2_ui_stage/client/scene_objects.xml";

class HomeScene {
 public:
  explicit HomeScene(Context& context) : context_(context) {}
  ~HomeScene();
  HomeScene(const HomeScene&) = delete;
  HomeScene& operator=(const HomeScene&) = delete;

  // Once: later calls find it made. False (journalled) when the host offers
  // no factory or registry, or the layout makes no scene.
  bool Make(KOV_CLIENT::TUIWnd* window);
  KOV_CLIENT::IUIScene* Scene() const { return scene_; }

 private:
  Context& context_;
  KOV_CLIENT::TUIControlMap controls_;
  std::unique_ptr<KOV_CLIENT::TUILayout> layout_;
  KOV_CLIENT::IUIScene* scene_ = nullptr;
};

}  // namespace uimain
