#pragma once
// The home page's 3D scene: made under the home page's window from the
// shipped layout through the layout factory (a control of type
// "TUIScene"), found in the host's window registry as the scene face,
// loaded with the default stage (with the hall's settings and scene
// objects, read in turn: their resources load over the frames that follow,
// and one the store lacks is fetched first) and initialised; then the
// player's avatar and pet, as the player's services know them, stand in it
// with their name labels and idle actions, and the scene is shown. A click
// on the avatar has both dance; the pointer's drags turn them (left) and
// orbit the camera (right). It goes with the window.
#include <cstdint>
#include <memory>

#include "host/ui_factory.h"
#include "journal.h"

namespace ZARO {
class IFont;
}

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
inline constexpr const char* kHomePetName = "home_pet";
inline constexpr const char* kHomeEffectId = "home_effect";
inline constexpr const char* kHomeAvatarIdle = "period11_home_idle";
inline constexpr const char* kHomeAvatarDance = "period12_home_dance_pf";
inline constexpr const char* kHomePetIdle = "pet_home_idle";
inline constexpr const char* kHomePetDance = "pet_home_dance";
// What no record of the avatar's actions carries.
inline constexpr const char* kHomeActionPeriods = "../resources/config/client/ui_main/home_actions.xml";
// The appearance strategies the home page dresses its avatar with: no
// fake adornments, no instrument and the night versions of the clothes.
inline constexpr std::uint32_t kHomeStrategies = 0x2 | 0x80 | 0x100;
// The labels' font.
inline constexpr const char* kLabelFace = "SimHei";
inline constexpr int kLabelHeight = 16;

class HomeScene {
 public:
  explicit HomeScene(Context& context) : context_(context) {}
  ~HomeScene();
  HomeScene(const HomeScene&) = delete;
  HomeScene& operator=(const HomeScene&) = delete;

  // Once: later calls find it made. False (journalled) when the host offers
  // no factory or registry, or the layout makes no scene. Journalled: what
  // the avatar and the pet were dressed in ("HomeScene.Dressed(name,items,
  // strategies)", or "HomeScene.Dressed(name,none)"), each label, the
  // action periods loaded, and each actor the pointer was over with its
  // state ("HomeScene.Pointer(home_avatar,2)": released over it, a click).
  bool Make(KOV_CLIENT::TUIWnd* window);
  KOV_CLIENT::IUIScene* Scene() const { return scene_; }

 private:
  void PlacePlayer(KOV_CLIENT::TUIWnd* window);
  void Label(const char* name, const std::string& text);
  // The scene's signal of what the pointer is over.
  void OnPointer(const char* name, std::int32_t state);

  Context& context_;
  KOV_CLIENT::TUIControlMap controls_;
  std::unique_ptr<KOV_CLIENT::TUILayout> layout_;
  KOV_CLIENT::IUIScene* scene_ = nullptr;
  KOV_CLIENT::TUIWnd* effect_ = nullptr;  // the layout's, or null
  ZARO::IFont* font_ = nullptr;           // released after the scene
};

}  // namespace uimain
