/*
 * Runs the scene in which a new role's look is chosen: it makes the window and stage, puts two
 * avatars and two pets in it, and turns the player's choices into worn items. CreateScene comes
 * before SetupActors, which returns at once without a scene. A choice is kept as an index per body
 * position; ApplyLook resolves the indices against the item tables read from the starting-items
 * file and dresses the avatar with the resulting paths. The category boxes, the choice strip and
 * the worn look all read that same index table, so they agree after each choice.
 */
#include "ui_scene/tui_create_newrole_scene.h"

#include <memory>

#include "actor/human_actor_ex.h"
#include "appearance/role_init_cloth.h"
#include "core/log/log.h"
#include "core/signal/slot.h"
#include "core/variant/variant_getters.h"
#include "host/game_host.h"
#include "host/host_ui.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_move_adv.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_check_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"

namespace KOV_CLIENT {
namespace {

// The host value of the scene's window.
constexpr int kSceneHostValue = 9;

// Both avatars share this place, which works because ApplyLook leaves just one of them visible.
constexpr KOVVec3 kAvatarPlace{-0.5f, -3.5f, 0.5f};
constexpr KOVVec3 kPetPlace{0.5f, -3.5f, 0.5f};
constexpr const char* kMaleIdle = "found_player_idle_stand_m";
constexpr const char* kFemaleIdle = "found_player_idle_stand_f";
constexpr const char* kPetIdle = "pet_dress_stand_01";
constexpr const char* kMaleGreeting = "found_player_idle_m";
constexpr const char* kFemaleGreeting = "found_player_idle_f";
constexpr const char* kDressAction = "dress_upper_01";
constexpr const char* kChangeEffect = "../resources/art/eff/ui/fairy/fairy_3d_huanhua.spe";
constexpr const char* kSelectDressSound = "../resources/audio/UI/SelectDress_01.ogg";
constexpr int kSelectDressSoundMode = 2;
// The strip's choices slide in over their own width in this time.
constexpr int kSlideMs = 300;
// The suit's choice is worn at both of these positions.
constexpr std::int32_t kSuitPositions[] = {4, 6};
// The scene is stepped so often, so long, for the actors to stand settled.
constexpr int kSettleSteps = 10;
// Ten steps of 100 ms move the scene on by 1000 ms per StepScene call.
constexpr std::int32_t kSettleStepMs = 100;

// The parse result is dropped: when nothing is written, the 0 set beforehand is the answer.
template <class T>
T NumberOf(const variant* entry, const char* name) {
  T value = 0;
  (void)ParseVariantText<T>(entry->ChildByName(name), &value);
  return value;
}

// As with NumberOf, a failed read is not reported; the text stays empty if nothing is written to
// it.
std::string TextOf(const variant* entry, const char* name) {
  std::string text;
  (void)variant_cast<std::string>(entry->ChildByName(name), &text);
  return text;
}

// Each child entry of the named list, in document order.
template <class Visit>
void ForEachEntry(const variant& tree, const char* list, Visit visit) {
  // A tree without the list gives no visits, and a null child is passed over.
  const variant* entries = tree.ChildByName(list);
  for (unsigned i = 0; entries != nullptr && i < entries->Count(); ++i)
    if (const variant* entry = entries->ChildAt(static_cast<int>(i))) visit(*entry);
}

// Widgets are optional: a null box is ignored here, and a null window in Show, so callers need no
// checks of their own.
void Check(TUICheckBox* box, bool checked) {
  if (box != nullptr) box->SetChecked(checked);
}

void Show(TUIWnd* window, bool show) {
  if (window != nullptr) window->ShowWindow(show);
}

}  // namespace

TUICreateNewRoleSceneHost::~TUICreateNewRoleSceneHost() { DestroyScene(); }

void TUICreateNewRoleSceneHost::CreateScene() {
  // A second call keeps the scene that exists, and without a parent window none is made.
  if (m_scene != nullptr || m_widgets.scene_parent == nullptr) return;
  auto* scene = new TUICreateNewRoleScene();
  if (scene->CreateChild(m_widgets.scene_parent) != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("[create_new_role] the scene window could not be made");
    delete scene;
    return;
  }
  // Stored only once the child window exists. After a failure the member stays null, which the
  // other methods take as having no scene.
  m_scene = scene;
  scene->SetHostWindowValue(kSceneHostValue);
  scene->m_sceneFile.clear();
  scene->SetStageFile(kCreateRoleStageFile);
  scene->SetStageScriptFile(kCreateRoleStageScriptFile);
  (void)scene->LoadStage(true);
  scene->SetCameraName(kCreateRoleCamera);
  (void)scene->InitScene();
  scene->StartStage(true);
  scene->ShowWindow(true);
  // The slot points back at this host, so DestroyScene disconnects it before the scene is deleted.
  CSlot<kSignalHoverActor, TUICreateNewRoleSceneHost>::Connect(*scene, this, &TUICreateNewRoleSceneHost::PlayUISound);
  // The player turns the shown avatar by dragging; nothing else moves.
  scene->m_mouseDragEnabled = true;
  scene->m_rightDragEnabled = false;
  scene->SetWheelEnabled(false);
  scene->SetMouseDragDisabled(true);
}

void TUICreateNewRoleSceneHost::SetupActors() {
  if (m_scene == nullptr) return;
  TUICreateNewRoleScene& scene = *m_scene;
  scene.AddAvatarActor(kCreateRoleMale, true, kAvatarPlace);
  scene.AddAvatarActor(kCreateRoleFemale, false, kAvatarPlace);
  scene.SetAvatarIdleAction(kCreateRoleMale, kMaleIdle);
  scene.SetAvatarIdleAction(kCreateRoleFemale, kFemaleIdle);
  // Both are visible only for the moment; ApplyLook(true) below hides the male one.
  scene.SetAvatarVisible(kCreateRoleMale, true);
  scene.SetAvatarVisible(kCreateRoleFemale, true);
  scene.updateDoncerAppearance(kCreateRoleMale);
  scene.updateDoncerAppearance(kCreateRoleFemale);

  scene.AddPetActor(kCreatePetMale, true, kPetPlace);
  scene.AddPetActor(kCreatePetFemale, false, kPetPlace);
  scene.SetPetIdleAction(kCreatePetMale, kPetIdle);
  scene.SetPetIdleAction(kCreatePetFemale, kPetIdle);
  scene.SetPetVisible(kCreatePetMale, false);
  // The female pet is the one shown, matching the female avatar and the drag names that
  // ApplyLook(true) sets.
  scene.SetPetVisible(kCreatePetFemale, true);

  for (const char* name : {kCreateRoleMale, kCreateRoleFemale})
    if (auto* human = dynamic_cast<CHumanActorEx*>(scene.FindAvatarActor(name))) {
      human->setModelValuePair(0, 0);
      human->setPlacementOverride(0, 0);
    }

  // Must come before the pet parts, the choices and the look, which all read the tables it fills.
  LoadInitAvatars();
  for (const auto& [position, path] : m_male_pet_parts) scene.SetPetPart(kCreatePetMale, position, path.c_str());
  for (const auto& [position, path] : m_female_pet_parts) scene.SetPetPart(kCreatePetFemale, position, path.c_str());

  RebuildLookChoices();
  ApplyLook(true);
  // ApplyLook has already stepped the scene once, so the set-up advances it by 20 steps, 2000 ms
  // in all.
  StepScene();
  // The set-up's time is not the first frame's.
  HostUI* host = scene.GetHostUI();
  IEngineObject* engine = host != nullptr ? host->GetEngine() : nullptr;
  if (engine != nullptr) {
    engine->GetTimer()->Restart();
    engine->GetTimer()->Restart();
  }
}

void TUICreateNewRoleSceneHost::LoadInitAvatars() {
  const std::unique_ptr<variant> tree = LoadInitAvatarFile();
  if (tree == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::warning>("[create_new_role] ", kInitAvatarFile,
                                                " cannot be read; the starting items stay as they were");
    return;
  }
  // Read into fresh tables: every visit reads the file, and a second
  // reading appended to the first would offer a position's one item twice.
  InitAvatarItems male, female;
  InitPetParts malePet, femalePet;
  ForEachEntry(*tree, "Avatar", [&](const variant& entry) {
    InitAvatarItem item;
    item.id = static_cast<std::uint64_t>(NumberOf<long long>(&entry, "id"));
    item.icon = TextOf(&entry, "icon");
    item.path = TextOf(&entry, "path");
    // Sex 0 is male and any other number is female, so an entry whose sex reads as 0 for want of a
    // value lands in the male table.
    InitAvatarItems& items = NumberOf<int>(&entry, "sex") == 0 ? male : female;
    // Items of one position are appended in document order, and their place in the list is the
    // choice index. Two male entries at position 3 become choices 0 and 1.
    items[NumberOf<int>(&entry, "position")].push_back(std::move(item));
  });
  ForEachEntry(*tree, "PetAvatar", [&](const variant& entry) {
    InitPetParts& parts = NumberOf<int>(&entry, "sex") == 0 ? malePet : femalePet;
    // A pet has one path per position, so a later entry for the same sex and position replaces the
    // earlier one.
    parts[NumberOf<int>(&entry, "position")] = TextOf(&entry, "path");
  });
  // The members are replaced only here, after the whole tree is read, so nothing from an earlier
  // reading remains.
  m_male_items = std::move(male);
  m_female_items = std::move(female);
  m_male_pet_parts = std::move(malePet);
  m_female_pet_parts = std::move(femalePet);
}

// Switches the shown avatar and starts its look afresh. The sex is stored before ApplyLook, which
// picks the avatar to hide from it.
void TUICreateNewRoleSceneHost::ChooseRoleSex(bool male) {
  Check(m_widgets.boy, male);
  Check(m_widgets.girl, !male);
  m_is_male = male ? 1 : 0;
  // Without stored choices each position falls back to index 0. An index kept from the other sex
  // could lie past the end of this one's list.
  m_choice_index.clear();
  if (m_scene != nullptr) {
    m_scene->PlayAvatarAction(ShownAvatar(), male ? kMaleGreeting : kFemaleGreeting, true, false);
    m_scene->PlaySceneEffect(kChangeEffect, kChangeEffect, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, false);
  }
  ApplyLook(false);
  // With no category open, RebuildLookChoices ends by hiding the strip if this sex has choices; if
  // it has none, it hides the category area.
  m_category = kNoLookCategory;
  RebuildLookChoices();
}

// Changes only the pet; the role's sex and look choices stay as they are.
void TUICreateNewRoleSceneHost::ChoosePetSex(bool male) {
  if (m_scene == nullptr) return;
  m_scene->SetPetVisible(kCreatePetMale, false);
  m_scene->SetPetVisible(kCreatePetFemale, false);
  const char* shown = male ? kCreatePetMale : kCreatePetFemale;
  m_scene->SetPetVisible(shown, true);
  m_scene->m_dragPetName = shown;
  // This puts all four actors back in their places, the avatars included, not just the pet now
  // shown.
  ResetActorTransforms();
}

// With both set, as at set-up, both avatars are dressed and the female one is shown whatever
// m_is_male says. Otherwise only the shown avatar is dressed and the other is hidden.
void TUICreateNewRoleSceneHost::ApplyLook(bool both) {
  if (m_scene == nullptr) return;
  TUICreateNewRoleScene& scene = *m_scene;
  const char* shown = both ? kCreateRoleFemale : ShownAvatar();
  if (both) {
    scene.SetAvatarVisible(kCreateRoleMale, false);
    scene.SetAvatarVisible(kCreateRoleFemale, true);
    scene.m_dragAvatarName = kCreateRoleFemale;
    scene.m_dragPetName = kCreatePetFemale;
    DressAvatar(kCreateRoleMale, BuildLookPaths(m_male_items));
    DressAvatar(kCreateRoleFemale, BuildLookPaths(m_female_items));
    // The male one needs its own update here, because the shared call below covers only the shown
    // avatar.
    scene.updateDoncerAppearance(kCreateRoleMale);
  } else {
    scene.SetAvatarVisible(shown, true);
    scene.SetAvatarVisible(m_is_male != 0 ? kCreateRoleFemale : kCreateRoleMale, false);
    scene.m_dragAvatarName = shown;
    DressAvatar(shown, BuildLookPaths(CurrentItems()));
  }
  scene.updateDoncerAppearance(shown);
  ResetActorTransforms();
  StepScene();
}

// Picks one item per position. Positions with an empty list are left out of the result, so front()
// below has an item to return.
InitAvatarLook TUICreateNewRoleSceneHost::GetAvatarInfo(const InitAvatarItems& items) {
  InitAvatarLook look;
  for (const auto& [position, list] : items) {
    if (list.empty()) continue;
    const std::int32_t index = GetChoiceIndex(position);
    // A negative index would read before the list.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
      look[position] = list[static_cast<std::size_t>(index)];
      continue;
    }
    // An index outside the list is logged and the first item is worn instead: index 2 in a list of
    // two gives item 0.
    g_Log<LogCat::SystemLog, LogLevel::error>("[create_new_role] GetAvatarInfo error! pos:", position,
                                              ", index:", index);
    look[position] = list.front();
  }
  return look;
}

std::map<std::int32_t, std::string> TUICreateNewRoleSceneHost::BuildLookPaths(const InitAvatarItems& items) {
  std::map<std::int32_t, std::string> paths;
  for (const auto& [position, item] : GetAvatarInfo(items)) paths[position] = item.path;
  return paths;
}

void TUICreateNewRoleSceneHost::DressAvatar(const char* name, const std::map<std::int32_t, std::string>& paths) {
  // No scene, no actor of that name, or an actor of another class all end here without dressing
  // anything.
  auto* human = m_scene != nullptr ? dynamic_cast<CHumanActorEx*>(m_scene->FindAvatarActor(name)) : nullptr;
  if (human == nullptr) return;
  // Only the listed positions are set; this call does not touch what the avatar wears elsewhere.
  for (const auto& [position, path] : paths) human->setBodyPart(position, path, true);
}

// Offers only positions with a real choice. One with a single item is still worn through
// GetAvatarInfo but does not appear here.
void TUICreateNewRoleSceneHost::RebuildLookChoices() {
  m_choosable_items.clear();
  for (const auto& [position, list] : CurrentItems())
    if (list.size() > 1) m_choosable_items[position] = list;
  // Shown again too: a sex with choices may follow one without.
  Show(m_widgets.category_area, !m_choosable_items.empty());
  if (m_choosable_items.empty()) return;
  SetCategoryChecks();
  RefreshLookChoices();
}

// Hiding leaves the category and the choices made in it untouched.
void TUICreateNewRoleSceneHost::ShowLookChoices(bool show, std::int32_t category) {
  TUIWnd* strip = m_widgets.choice_strip;
  if (!show) {
    Show(strip, false);
    return;
  }
  if (m_widgets.window != nullptr) m_widgets.window->PlaySound(kSelectDressSound, kSelectDressSoundMode);
  Show(strip, true);
  // Set before the two calls below, since both read the category from the member.
  m_category = category;
  SetCategoryChecks();
  RefreshLookChoices();

  // The strip stands beside its category's box.
  const bool known = category >= 0 && category < kLookCategoryCount;
  // The range test guards the array index. For an unknown category the box is null and the strip
  // keeps its place.
  TUICheckBox* box = known ? m_category_checks[static_cast<std::size_t>(category)] : nullptr;
  if (strip != nullptr && box != nullptr) {
    UIPoint own, beside;
    strip->CopyPoint(&own);
    box->CopyPoint(&beside);
    // Only the height follows the box: a strip at (200, 40) with its box at (60, 120) goes to
    // (200, 120).
    strip->MoveTo(own.x, beside.y);
  }

  TUIWnd* choices = m_widgets.choices;
  if (choices == nullptr || choices->GetNativeWnd() == nullptr) return;
  UIRect area;
  choices->CopyArea(&area);
  // The edges are inclusive, hence the 1: left 0 and right 239 make 240. The choices then start at
  // x -240, just outside, and slide by that same width.
  const int width = area.right - area.left + 1;
  choices->MoveTo(-width, 0);
  auto* slide = new TUI_AniMoveAdv();
  slide->Init(choices, true, width, kSlideMs);
  choices->SetAnimation(slide);
}

void TUICreateNewRoleSceneHost::SelectLookChoice(std::int32_t index) {
  SetChoiceChecks(index);
  // Without an open category the boxes still show the index, but nothing is stored or worn.
  if (m_category == kNoLookCategory) return;
  if (m_category == 1) {
    // Both positions get the same index, so one click changes the two together. The strip reads it
    // back from position 4.
    for (std::int32_t position : kSuitPositions) m_choice_index[position] = index;
  } else {
    m_choice_index[CategoryToPosition(m_category)] = index;
  }
  ApplyLook(false);
  // Started after ApplyLook, whose settling steps would otherwise already have moved the action on
  // by 1000 ms.
  PlayDressAction();
}

// Hidden actors are reset as well, so whichever is shown next stands in its place. The positions
// are set last, after the transforms have been reset.
void TUICreateNewRoleSceneHost::ResetActorTransforms() {
  if (m_scene == nullptr) return;
  TUICreateNewRoleScene& scene = *m_scene;
  scene.ResetAvatarTransform(kCreateRoleMale);
  scene.ResetAvatarTransform(kCreateRoleFemale);
  scene.ResetPetTransform(kCreatePetMale);
  scene.ResetPetTransform(kCreatePetFemale);
  scene.ResetActorMatrix(kCreateRoleMale, kAvatarPlace);
  scene.ResetActorMatrix(kCreateRoleFemale, kAvatarPlace);
  scene.SetPetPosition(kCreatePetMale, kPetPlace);
  scene.SetPetPosition(kCreatePetFemale, kPetPlace);
}

// Does nothing when no scene exists, so the destructor may follow an explicit call. With the
// pointer back at null, CreateScene can make a new scene.
void TUICreateNewRoleSceneHost::DestroyScene() {
  if (m_scene == nullptr) return;
  m_scene->DisconnectAll();
  m_scene->ResetScene();
  m_scene->ClearPetActors();
  delete m_scene;
  m_scene = nullptr;
}

// Gives the body position whose list a category offers. Category 1 also covers position 6, which
// SelectLookChoice handles; -1 means the category has no position.
std::int32_t TUICreateNewRoleSceneHost::CategoryToPosition(std::int32_t category) {
  switch (category) {
    case 0: return 3;
    case 1: return 4;
    case 2: return 8;
    default: return -1;
  }
}

// A position never chosen counts as index 0, its first item. The lookup uses find, so asking adds
// no entry to the table.
std::int32_t TUICreateNewRoleSceneHost::GetChoiceIndex(std::int32_t position) const {
  const auto found = m_choice_index.find(position);
  return found != m_choice_index.end() ? found->second : 0;
}

// Makes the boxes exclusive: each one is set, so the previously checked box is cleared in the same
// pass.
void TUICreateNewRoleSceneHost::SetCategoryChecks() {
  for (std::size_t i = 0; i < m_category_checks.size(); ++i)
    Check(m_category_checks[i], static_cast<std::int32_t>(i) == m_category);
}

void TUICreateNewRoleSceneHost::SetChoiceChecks(std::int32_t index) {
  // A negative index matches no box and clears them all.
  for (std::size_t i = 0; i < m_choice_checks.size(); ++i)
    Check(m_choice_checks[i], static_cast<std::int32_t>(i) == index);
}

void TUICreateNewRoleSceneHost::RefreshLookChoices() {
  if (m_category == kNoLookCategory) {
    Show(m_widgets.choice_strip, false);
    return;
  }
  const std::int32_t position = CategoryToPosition(m_category);
  SetChoiceChecks(GetChoiceIndex(position));
  const auto found = m_choosable_items.find(position);
  // The open category may have no choice for this sex; the pictures are then left as they are.
  if (found == m_choosable_items.end()) return;
  const std::vector<InitAvatarItem>& items = found->second;
  // Stops at the shorter of the two: with four images and two items, only the first two pictures
  // are set.
  for (std::size_t i = 0; i < m_choice_images.size() && i < items.size(); ++i)
    if (m_choice_images[i] != nullptr) m_choice_images[i]->SetResourceID(items[i].icon.c_str());
}

void TUICreateNewRoleSceneHost::PlayDressAction() {
  if (m_scene != nullptr) m_scene->PlayAvatarAction(ShownAvatar(), kDressAction, true, false);
}

// Needs a scene and does not check for one; ApplyLook and SetupActors both return early without
// it.
void TUICreateNewRoleSceneHost::StepScene() {
  for (int i = 0; i < kSettleSteps; ++i) m_scene->Update(kSettleStepMs);
}

}  // namespace KOV_CLIENT
