#pragma once
// TUIAvatarActorEx: the dancing avatar of a UI scene. Its constructor
// assembles the whole avatar: the avatar entity, the UI actor controller
// (registered under the avatar's name, found with getActorController), the
// dancer effects and texts, the eye-blink, face-action, action-period and
// change-reset controls. It fills the human actor's hooks: the eye-blink
// switch, the sex, the dissolve copy and the UI camera animation records of
// a played action. While an owner scene is set, the avatar floats up by the
// lift of the human actor; its position operations keep answering the base
// position, where it was placed.
//
// GetWorldMatrix is the avatar's location: scale, rotation and the base
// position, composed into a matrix of this avatar's own that holds until its
// next call.
#include <cstdint>
#include <map>
#include <string>

#include "actor/human_actor_ex.h"

namespace ZARO {
class IRenderer;
class IScene;
}  // namespace ZARO

namespace KOV_CLIENT {

class AvatarEyeBlinkControl;
class CAvatarFaceActionControl;
class CRenderSystem;
class HostUI;
class I_Entity_Cache_Pool;
class TUIScene;

// What a UI avatar is made from; copied, and handed on to its copies.
struct AvatarActorDesc {
  std::uint8_t sex = 0;  // 0 female, 1 male
  // Handed on unchanged; nothing reads them.
  std::map<std::int32_t, std::string> firstParts;
  std::map<std::int32_t, std::string> secondParts;
};

// The height a lifted avatar floats up to, over the lift's kLiftMs.
inline constexpr float kAvatarLiftHeight = 0.07f;

class TUIAvatarActorEx : public CHumanActorEx {
 public:
  // hostUI, cachePool and actionDataSource are not owned and may be null.
  // boxPick picks by the actor's pick box instead of the model's hits.
  TUIAvatarActorEx(ActorManager* owner, const char* name, const AvatarActorDesc& desc, HostUI* hostUI,
                   I_Entity_Cache_Pool* cachePool, IWellknown* actionDataSource, bool boxPick);
  // A detached eye-blink control and a detached face-action control are
  // deleted; attached ones go with the actor's controls.
  ~TUIAvatarActorEx() override;

  // The lift (with an owner scene), then the human actor's frame.
  void Update(float elapsedMs) override;
  void GetPosition(KOVVec3* out) override;
  // Also the base position.
  void SetPosition(const KOVVec3* position) override;
  const KOVMat4* GetWorldMatrix() override;
  // Its translation becomes the base position.
  void UpdateTransform(const KOVMat4* matrix) override;

  // Off clears channel 1 (a blink under way stops) and detaches the
  // control; on attaches it again. Refused (on) in face-action mode.
  void setEyeBlinkEnabled(bool on) override;
  bool isEyeBlinkEnabled() override { return m_eyeBlinkOn; }
  // A new avatar of the same making, under name, with this one's
  // custom-text manager.
  std::unique_ptr<CHumanActorEx> newCopyActor(std::string name) override;
  bool isMale() override { return m_desc.sex != 0; }
  // Kind-10 period data from the record's items that fit the avatar's sex
  // and the action's side (pair actions: the name's pair), made into a
  // listener; a record of another class is ignored.
  void handleUICameraAnimationEvent(const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record) override;

  // The avatar under the screen point of a view of width x height (point:
  // x, y; view: left, top, height or null): true with the smallest squared
  // distance from the pick ray's origin to a hit; false with 100000000.0.
  virtual bool pickAtScreenPoint(std::int32_t width, std::int32_t height, const std::int32_t* point, float* outDistance,
                                 const float* view);
  // No talk bubble is ever attached: each returns at once.
  virtual void showTalkBubbleAtHead(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
  virtual void updateTalkBubble(std::int32_t a, std::int32_t b, float c);
  virtual void setTalkText(const char* text);
  virtual void clearTalkBubble();
  virtual void setTalkBubbleFont(std::int32_t size, std::string face, std::string style);
  virtual void setTalkBubbleStyle(const void* style);
  virtual void setTalkBubbleRichText(const char* text);
  virtual void setTalkBubbleText(const char* text);
  virtual void drawTalkBubble(std::int32_t a, float b);
  // The avatar's own overlays over its head bone and in the scene's view;
  // like the talk bubble, nothing ever gives an avatar such an object, so
  // both return at once.
  virtual void drawHeadOverlay(const KOVVec3& up, const KOVVec3& direction, HostUI* hostUI, ZARO::IRenderer* renderer);
  virtual void drawOverlay(CRenderSystem* renderScene, ZARO::IScene* view, float fov);

  const AvatarActorDesc& getDesc() const { return m_desc; }
  HostUI* getHostUI() const { return m_hostUI; }
  bool isBoxPick() const { return m_boxPick; }
  AvatarEyeBlinkControl* getEyeBlinkControl() const { return m_eyeBlink; }
  bool isFemale() const { return m_female; }
  TUIScene* getOwnerScene() const { return m_ownerScene; }
  void setOwnerScene(TUIScene* scene) { m_ownerScene = scene; }
  const KOVVec3& getBasePosition() const { return m_basePosition; }

 private:
  AvatarActorDesc m_desc;
  HostUI* m_hostUI;                  // not owned
  I_Entity_Cache_Pool* m_cachePool;  // not owned
  bool m_boxPick;
  AvatarEyeBlinkControl* m_eyeBlink = nullptr;  // the actor's while attached
  bool m_eyeBlinkOn = true;
  bool m_female = false;
  TUIScene* m_ownerScene = nullptr;  // not owned
  KOVVec3 m_basePosition{0, 0, 0};
  KOVMat4 m_location;
};

}  // namespace KOV_CLIENT
