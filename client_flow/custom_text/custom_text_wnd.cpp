/*
 * Renders an actor's text window into a texture and sets that texture on a part of the actor's
 * model. Show stores the text's values, lays the window out, makes the renderer if there is none
 * yet and applies the texture; once that has succeeded, OnUpdate renders and applies it again on
 * each call. FindHuman and FindPart turn the stored actor name, slot and part name into a model
 * part. The factory gives each new window its owner before creating it on the scene's host.
 */
#include "client_flow/custom_text/custom_text_wnd.h"

#include "actor/custom_text_manager.h"
#include "actor/human_actor_ex.h"
#include "client_flow/custom_text/tui_custom_text_hand_wnd.h"
#include "client_flow/custom_text/tui_spy_mode_custom_text_wnd.h"
#include "core/cached_cast.h"
#include "engine/objects.h"
#include "host/host_ui.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"

namespace KOV_CLIENT {

CHumanActorEx* CustomTextWndBase::FindHuman() const {
  if (m_owner == nullptr) return nullptr;
  // Every shown window asks every frame, of the same few classes: the cached
  // casts spare a walk of the class hierarchies each time.
  return CachedDynamicCast<CHumanActorEx>(m_owner->FindActor(m_actorName.c_str()));
}

ZARO::IModelPart* CustomTextWndBase::FindPart(CHumanActorEx& human, bool use_attached) const {
  ZARO::IModel* model = nullptr;
  if (use_attached)
    if (auto* avatar = CachedDynamicCast<AvatarEntity>(human.getEntity()))
      model = CachedDynamicCast<ZARO::IModel>(avatar->GetAdornmentObject(m_slot));
  // Also reached with use_attached set, when the avatar, its adornment for the slot or the cast to
  // a model is missing.
  if (model == nullptr)
    if (const CustomTextInfo* entry = human.getCustomText(m_slot)) model = entry->model;
  return model != nullptr ? model->GetPart(m_partName.c_str()) : nullptr;
}

template <class Res>
bool CustomTextWndOf<Res>::Show(const std::string& actor_name, std::int32_t slot, const std::string& part_name,
                                const std::string& sub_part_name, const std::string& texture_name,
                                const std::string& font, const std::string& content) {
  // Stored before anything is drawn, because ApplyTexture and FindPart read these members. Refresh
  // passes the same members back in, so each assignment must tolerate its own source.
  m_actorName = actor_name;
  m_slot = slot;
  m_partName = part_name;
  m_subPartName = sub_part_name;
  m_textureName = texture_name;
  m_font = font;
  SetFont(font);
  SetContentText(content);
  TUIDrawParam description;
  UIRect rect{};
  this->CopyArea(&rect);
  description.width = rect.right - rect.left;
  // Top is the larger edge: top 256 and bottom 0 give a height of 256.
  description.height = rect.top - rect.bottom;
  UIPoint position{};
  this->CopyPoint(&position);
  description.x = position.x;
  description.y = position.y;
  description.clear_colour = KOVColor{0, 0, 0, 0};
  description.AddWindow(this);
  HostUI* host = this->GetHostUI();
  if (host == nullptr) return false;
  // Later calls reuse the renderer, so the description counts only on the first one.
  if (m_renderer == nullptr) {
    IHostRenderer* renderer = host->GetRenderer();
    m_renderer = std::make_unique<PBufferTextureRender>(host->GetPBufferFactory(),
                                                        renderer != nullptr ? renderer->GetDevice() : nullptr,
                                                        host->GetUIDevice(), &description);
  }
  // The window is seen only while it is drawn into its texture.
  this->ShowWindow(true);
  m_renderer->Init(nullptr);
  this->ShowWindow(false);
  // A failure leaves m_active as it was: a window that has never succeeded stays idle in OnUpdate.
  if (!ApplyTexture()) return false;
  m_active = true;
  return true;
}

template <class Res>
void CustomTextWndOf<Res>::OnUpdate(std::uint32_t) {
  if (!m_active) return;
  this->ShowWindow(true);
  m_renderer->Render();
  // The result is ignored: a frame without a target or shader is skipped, and the next one tries
  // again.
  ApplyTexture();
  this->ShowWindow(false);
}

template <class Res>
bool CustomTextWndOf<Res>::ApplyTexture() {
  if (m_renderer == nullptr) return false;
  ZARO::IModelPart* target = FindTarget();
  void* shader = m_renderer->GetShader();
  if (target == nullptr || shader == nullptr) return false;
  target->SetTextureByName(m_textureName.c_str(), shader);
  return true;
}

// The member templates are defined in this source file, so both layouts are instantiated here for
// other sources to link against.
template class CustomTextWndOf<TUICustomTextHandWndRes>;
template class CustomTextWndOf<TUIspy_mode_custom_text_wndRes>;

I_CustomTextWnd* CustomTextWndFactory::Create(std::int32_t kind) {
  if (kind != 0 && kind != 1) return nullptr;
  HostUI* host = m_scene != nullptr ? m_scene->GetHostUI() : nullptr;
  auto make = [&](auto* window) -> I_CustomTextWnd* {
    window->SetOwner(m_actors);
    window->CreateTopLevel(host);
    window->SetHostWindowValue(I_CustomTextWnd::kHostWindowValue);
    return window;
  };
  if (kind == 0) return make(new TUICustomTextHandWnd());
  return make(new TUIspy_mode_custom_text_wnd());
}

}  // namespace KOV_CLIENT
