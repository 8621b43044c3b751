#pragma once
// The role-creation window's 3D scene and its outfit choice. Two avatars
// (male and female) and two pets stand on the role-creation stage; only the
// chosen role and the chosen pet are shown. The avatars wear the starting
// items of "../resources/config/shared/item/initavatar_newrole.xml"; for
// hair, suit and shoes the player picks one of up to three items in a strip.
//
// TUICreateNewRoleSceneHost is the part of the role-creation window that
// owns the scene (TUICreateNewRoleScene, tui_scene.h) and the outfit state;
// the window derives from it, hands it its widgets (m_widgets and the three
// lists) once they exist, and implements PlayUISound. Its check-box
// handlers call the operations below. Everything runs on the frame thread.
//
// Lifecycle of a visit of status 62: CreateScene (pre-show) -> SetupActors
// (entry) -> choices -> the four actors removed and DestroyScene (leaving).
// The item tables live as long as the window.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

class TUICheckBox;
class TUIImage;
class TUIWnd;

// The role-creation stage and its camera.
inline constexpr const char* kCreateRoleStageFile =
    "../resources/stage/createrole_ui_stage/client/createrole_ui_stage.xml";
inline constexpr const char* kCreateRoleStageScriptFile =
    "../resources/stage/createrole_ui_stage/client/ui_stage_script.xml";
inline constexpr const char* kCreateRoleCamera = "actorcreate_stationary";

// The four actors' scene names.
inline constexpr const char* kCreateRoleMale = "createroleMale";
inline constexpr const char* kCreateRoleFemale = "createroleFeMale";
inline constexpr const char* kCreatePetMale = "createpetMale";
inline constexpr const char* kCreatePetFemale = "createpetFeMale";

// The outfit categories 0 hair, 1 suit, 2 shoes, and none.
inline constexpr std::int32_t kNoLookCategory = -1;
inline constexpr std::int32_t kLookCategoryCount = 3;

// One starting item of a body position.
struct InitAvatarItem {
  std::uint64_t id = 0;  // the item id the role is created with
  std::string icon;      // image shown in the choice strip
  std::string path;      // part file put on the avatar
};

// Body position -> the items of that position, in file order; the first is
// the default.
using InitAvatarItems = std::map<std::int32_t, std::vector<InitAvatarItem>>;
// Body position -> the chosen item.
using InitAvatarLook = std::map<std::int32_t, InitAvatarItem>;
// Body position -> the part file of a pet.
using InitPetParts = std::map<std::int32_t, std::string>;

// The window's widgets the scene part drives (not owned).
struct CreateNewRoleSceneWidgets {
  TUIWnd* window = nullptr;         // the role-creation window (its sound call)
  TUIWnd* scene_parent = nullptr;   // img_create_role
  TUICheckBox* boy = nullptr;       // chk_boy
  TUICheckBox* girl = nullptr;      // chk_girl
  TUIWnd* choice_strip = nullptr;   // wnd_ani_cut
  TUIWnd* category_area = nullptr;  // wnd_select_avatar
  TUIWnd* choices = nullptr;        // wnd_pre_select_avatar, slid in
};

class TUICreateNewRoleSceneHost {
 public:
  TUICreateNewRoleSceneHost() = default;
  // A scene still held is deleted.
  virtual ~TUICreateNewRoleSceneHost();
  TUICreateNewRoleSceneHost(const TUICreateNewRoleSceneHost&) = delete;
  TUICreateNewRoleSceneHost& operator=(const TUICreateNewRoleSceneHost&) = delete;

  // The scene's actor-hover signal (name, state) reaches this.
  virtual void PlayUISound(const char* text, std::int32_t kind) = 0;

  // Only without a scene: made under img_create_role, the stage loaded with
  // its camera, started and shown, the hover signal connected, the mouse
  // limited to turning the shown avatar.
  void CreateScene();
  // On every entry into 62: the four actors placed with their idle actions,
  // the starting items read and worn, the scene settled by ten 100 ms steps.
  void SetupActors();
  // Replaces the item tables and the pet parts by one reading of the file;
  // an unreadable file leaves them as they are.
  void LoadInitAvatars();
  // The role's sex: the sex boxes, the greeting action and the change
  // effect; the choices start again from each position's first item.
  void ChooseRoleSex(bool male);
  void ChoosePetSex(bool male);
  // both: the two avatars dressed, the female shown (the page's first look);
  // else the avatar of m_is_male shown and dressed, the other hidden.
  void ApplyLook(bool both);
  // The chosen item of every position that has items; an index past its
  // list logs an error and takes the first item.
  InitAvatarLook GetAvatarInfo(const InitAvatarItems& items);
  // The positions of the current sex with more than one item; without any
  // the category area is hidden.
  void RebuildLookChoices();
  // show: the strip opens on category beside its check box and slides its
  // choices in over 300 ms; else it is hidden.
  void ShowLookChoices(bool show, std::int32_t category);
  // The item at index for the open category (the suit's for positions 4 and
  // 6), worn at once with the dress action.
  void SelectLookChoice(std::int32_t index);
  // The avatars and the pets back at their places, untransformed.
  void ResetActorTransforms();
  // After the four actors were removed: the scene's signals disconnected,
  // the scene reset, its pets cleared and the scene deleted.
  void DestroyScene();

  // The body position a category chooses for (3 hair, 4 suit, 8 shoes);
  // -1 for any other category.
  static std::int32_t CategoryToPosition(std::int32_t category);
  // The stored choice of position, 0 when none was stored.
  std::int32_t GetChoiceIndex(std::int32_t position) const;

  TUICreateNewRoleScene* m_scene = nullptr;  // owned; null outside 62
  std::uint8_t m_is_male = 0;
  InitAvatarItems m_male_items;
  InitAvatarItems m_female_items;
  InitPetParts m_male_pet_parts;
  InitPetParts m_female_pet_parts;
  InitAvatarItems m_choosable_items;
  std::map<std::int32_t, std::int32_t> m_choice_index;
  std::int32_t m_category = kNoLookCategory;
  std::array<TUICheckBox*, kLookCategoryCount> m_choice_checks{};    // chk_pre_select_avatar0..2
  std::array<TUIImage*, kLookCategoryCount> m_choice_images{};       // img_pre_select_avatar0..2
  std::array<TUICheckBox*, kLookCategoryCount> m_category_checks{};  // chk_hair_style, chk_suit, chk_shoe
  CreateNewRoleSceneWidgets m_widgets;

 private:
  const InitAvatarItems& CurrentItems() const { return m_is_male != 0 ? m_male_items : m_female_items; }
  const char* ShownAvatar() const { return m_is_male != 0 ? kCreateRoleMale : kCreateRoleFemale; }
  // Position -> part file of the chosen items of one sex.
  std::map<std::int32_t, std::string> BuildLookPaths(const InitAvatarItems& items);
  // The parts put on the avatar in ascending position order.
  void DressAvatar(const char* name, const std::map<std::int32_t, std::string>& paths);
  void SetCategoryChecks();
  void SetChoiceChecks(std::int32_t index);
  void RefreshLookChoices();
  void PlayDressAction();
  void StepScene();
};

}  // namespace KOV_CLIENT
