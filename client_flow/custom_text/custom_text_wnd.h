#pragma once
// A custom-text window: a small kit window laid out with an actor's text,
// rendered into a texture and put on a sub-part of the actor's model, again
// every frame once shown. I_CustomTextWnd is the face the manager holds,
// CustomTextWndBase its defaults, CustomTextWndOf the rendering both kinds
// share over their layouts, and CustomTextWndFactory makes a window by kind.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/client_frame/tui_framework_imp/tui_render/pbuffer_render.h"

namespace ZARO {
class IModelPart;
}

namespace KOV_CLIENT {

class ActorManager;
class CHumanActorEx;
class HostUI;
class TUIWnd;

class I_CustomTextWnd {
 public:
  // The host's value of a custom-text window and of its text
  // (TUIWnd::SetHostWindowValue).
  static constexpr int kHostWindowValue = 1;

  virtual ~I_CustomTextWnd() = default;
  virtual void OnReserved(std::int32_t) = 0;
  // Lays the text out and puts its texture on the model; false while the
  // model's part, sub-part or the texture is missing.
  virtual bool Show(const std::string& actor_name, std::int32_t slot, const std::string& part_name,
                    const std::string& sub_part_name, const std::string& texture_name, const std::string& font,
                    const std::string& content) = 0;
  virtual void Update(std::uint32_t frame) = 0;
  virtual void SetContentText(const std::string& text) = 0;
  // Show again with the last values.
  virtual void Refresh() = 0;
  virtual void SetOwner(ActorManager* owner) = 0;
  virtual void SetFont(const std::string& font) = 0;
  virtual void ApplyContentText(const std::string& text) = 0;
  virtual void OnUpdate(std::uint32_t frame) = 0;
  virtual bool ApplyTexture() = 0;
  // The sub-part that takes the texture; null when it cannot be found.
  virtual ZARO::IModelPart* FindTarget() = 0;
};

// The defaults: nothing shows, nothing is found.
class CustomTextWndBase : public I_CustomTextWnd {
 public:
  void OnReserved(std::int32_t) override {}
  bool Show(const std::string&, std::int32_t, const std::string&, const std::string&, const std::string&,
            const std::string&, const std::string&) override {
    return false;
  }
  void Update(std::uint32_t frame) override { OnUpdate(frame); }
  void SetContentText(const std::string& text) override {
    m_content = text;
    ApplyContentText(text);
  }
  void Refresh() override { Show(m_actorName, m_slot, m_partName, m_subPartName, m_textureName, m_font, m_content); }
  void SetOwner(ActorManager* owner) override { m_owner = owner; }
  void SetFont(const std::string&) override {}
  void ApplyContentText(const std::string&) override {}
  void OnUpdate(std::uint32_t) override {}
  bool ApplyTexture() override { return false; }
  ZARO::IModelPart* FindTarget() override { return nullptr; }

 protected:
  // The human actor of the window's actor name under the owner; null when
  // there is none or it is no human actor.
  CHumanActorEx* FindHuman() const;
  // The part of the model that carries the text for the slot: the avatar's
  // attached model (use_attached), else the model of the actor's
  // custom-text entry; null when there is no model or no such part.
  ZARO::IModelPart* FindPart(CHumanActorEx& human, bool use_attached) const;

  ActorManager* m_owner = nullptr;
  std::string m_actorName;
  std::int32_t m_slot = 0;
  std::string m_partName;
  std::string m_subPartName;
  std::string m_textureName;
  std::string m_font;
  std::string m_content;
};

// The rendering both kinds share, over a layout class Res (a TUIWindow):
// Show, the per-frame render and the texture's application.
template <class Res>
class CustomTextWndOf : public Res, public CustomTextWndBase {
 public:
  bool Show(const std::string& actor_name, std::int32_t slot, const std::string& part_name,
            const std::string& sub_part_name, const std::string& texture_name, const std::string& font,
            const std::string& content) override;
  // Every shown window runs these each frame: final, so that Update's way
  // to the texture makes one call through the table, not three.
  void Update(std::uint32_t frame) final { CustomTextWndOf::OnUpdate(frame); }
  void OnUpdate(std::uint32_t frame) final;
  bool ApplyTexture() final;
  // I_CustomTextWnd's Refresh; the kit's stays the window's own.
  using CustomTextWndBase::Refresh;

  bool IsActive() const { return m_active; }
  PBufferTextureRender* GetRenderer() const { return m_renderer.get(); }

 protected:
  std::unique_ptr<PBufferTextureRender> m_renderer;
  bool m_active = false;
};

// Makes the windows of a scene, owned by the caller.
class CustomTextWndFactory {
 public:
  CustomTextWndFactory(TUIWnd* scene, ActorManager* actors) : m_scene(scene), m_actors(actors) {}
  virtual ~CustomTextWndFactory() = default;
  // Kind 0 a hand-held sign, 1 a spy-mode text, each a top-level window on
  // the scene's host window manager owned by the actor manager; null for
  // any other kind.
  I_CustomTextWnd* Create(std::int32_t kind);

 private:
  TUIWnd* m_scene;
  ActorManager* m_actors;
};

}  // namespace KOV_CLIENT
