#pragma once
// CCommonPetActorEx: the pet that stands beside an avatar. A pet takes one
// of kPetFormCount forms: form 0 is its own dressed body (the base entity,
// an avatar skeleton model), forms 1 to 34 are shapes loaded from the form
// table's model files, each with optional effect files. The pet keeps one
// entity per form it has used (hidden while not current, alive until the
// pet goes) and the actor's entity is always the current form's, so every
// inherited action operation works on the current form.
//
// A change to a form whose entity is still loading waits: the base body
// stays current, faded out under the waiting effect, until the new form and
// its effects are settled; then the pet switches with the transform effect
// (when the change asked for it) and replays its running actions there.
//
// Without a current entity the action operations give the skeleton actor's
// defaults (the blend times answer 0.0 here); the base-body operations do
// nothing and answer false without the base entity. The form table is
// built once per process, by the first pet, and shared by all.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actor/skeleton_actor_ex.h"

namespace KOV_CLIENT {

class ActorDownloadHelper;
class CAvatarSkeletonModelEntity;
class CEffectEntity;
class CLevelEntity;
class HostUI;
class PetSummonEffectManager;

inline constexpr int kPetFormCount = 35;
inline constexpr int kPetActionChannels = 4;
inline constexpr const char* kPetModelFolder = "../resources/art/role/npc/";
inline constexpr const char* kPetChangingEffect = "../resources/art/eff/web/web_pet_changing.spe";
inline constexpr const char* kPetTransformEffect = "../resources/art/eff/pet/transform/pet_eff_bs_tuzi.spe";
inline constexpr const char* kPetDressEffectGroup = "PET_BODYPART_DRESS_ATTACH_EFFECT";
inline constexpr const char* kPetEyeBlinkControlName = "eye_blink_control";

// One action of one channel; empty name: none.
struct PetActionRecord {
  std::string name;
  bool loop = false;
  bool allowSync = true;
};

// One row of the form table. Models and effects are full store paths.
struct PetFormRecord {
  std::string maleModel;  // "" for form 0, the base body
  std::vector<std::string> maleEffects;
  std::string femaleModel;
  std::vector<std::string> femaleEffects;
  float boxSize[3] = {0, 0, 0};  // the pick box's edge lengths in this form
  bool summonShown = true;       // whether the summon effects may show in this form
};

class CCommonPetActorEx : public CSkeletonActorEx {
 public:
  // hostUI and level are not owned and may be null; new form entities join
  // level's scene when it is set.
  CCommonPetActorEx(ActorManager* owner, const char* name, bool female, HostUI* hostUI, CLevelEntity* level);
  // The summon effects, the action records, the downloads (cancelled
  // first) and the form effects go; then the skeleton actor's part, whose
  // actor releases the form entities with its others.
  ~CCommonPetActorEx() override;

  // After actions due in this frame, the skeleton actor's frame, the
  // pending form change, the summon effects, the pick box.
  void Update(float elapsedMs) override;
  // Showing hides again every form entity but the current one.
  void SetVisible(bool visible) override;
  bool IsAllEntitiesLoaded(int* notLoadedCount) override;
  // Every form entity, frozen or not.
  void applyActions() override;
  void queueNextAction(int channel, const char* name, bool loop, bool allowSync) override;
  bool isActionLooped(int channel) override;
  float getActionTime(int channel) override;
  float getOwnActionTime(int channel) override;
  float getActionLength(int channel) override;
  void setTransitionMode(int channel, bool smooth) override;
  // On the current form's entity, made when missing.
  void setTransitionModeValue(int channel, int mode) override;
  void setBlendTimeA(int channel, float seconds) override;
  float getBlendTimeA(int channel) override;
  void setBlendTimeB(int channel, float seconds) override;
  float getBlendTimeB(int channel) override;
  void setBlendTimes(float seconds) override;
  // Every form entity, only when the value changes.
  void enableShadow(bool on) override;
  void replayStoredActions() override;
  // Every form entity; the downloads resume and pause with them.
  void reloadEntity(bool immediate, int option) override;
  void unloadEntity() override;
  void setHighLight(bool on) override;

  // The base body (form 0), whatever the current form; true with it.
  virtual bool setBodyPart(std::int32_t index, const char* name, bool preferSync);
  virtual bool setSlotPart(std::int32_t index, const char* name, const char* action, bool preferSync);
  virtual void setPartShown(std::int32_t kind, bool shown);
  // 0 without a current entity.
  virtual std::int32_t getFormTransitionModeValue(int channel);
  // Plays on the current entity and records the channel's current action;
  // its after action is cleared.
  virtual void playFormAction(int channel, const char* name, bool loop, bool allowSync);
  // The action to start once the current one of the channel has played its
  // length (in the frame whose time reaches it).
  virtual void setActionAfterCurrent(int channel, const char* name, bool loop, bool allowSync);
  // On needs a current entity: without one the blink stays off.
  virtual void setEyeBlinkEnabled(bool on);
  virtual void setEyeBlinkActionName(const char* name);
  virtual void setEngineTimeAll(std::int32_t ms);
  virtual void setAvatarModelValue(std::int32_t value, std::int32_t key);
  virtual bool setPartColors(const float* a, const float* b);
  // A changed kind goes to the summon effects with the host's effect source.
  virtual void setSummonKind(std::int32_t kind);
  virtual std::int32_t getSummonKind();
  // Shown only where the current form's row lets the summon effects show.
  virtual void setSummonEffectVisible(bool visible);
  virtual void allowFormChange();
  // Back to form 0 first (with the transform effect); later changes are
  // refused until allowFormChange.
  virtual void disallowFormChange();
  // Nothing while changes are refused, for the current form while nothing
  // waits, and for a form outside the table (one log line). Otherwise at
  // once when the form's entity is settled, else through the waiting state;
  // flag asks for the transform effect.
  virtual void changeForm(std::int32_t form, bool flag);
  virtual std::int32_t getCurrentForm();
  // Ignored below 0; 0 stands for 0.000001. The footprints step at
  // 0.6 / factor.
  virtual void setSummonEffectSpeed(float factor);
  // Null makes the blink forget its entity; any other entity changes nothing.
  virtual void setEyeBlinkEntity(CSkeletonModelEntity* entity);
  virtual void createActionRecords();
  virtual void destroyActionRecords();
  // Every channel's current and next action again on entity (null: nothing).
  virtual void replayActionsOn(CSkeletonModelEntity* entity);
  // The actor's pick box sized for the form, at the root bone of its entity.
  virtual void updatePickBox(std::int32_t form);
  virtual void buildFormTable();

  // A form outside the table stands for form 0; null when the entity
  // cannot be made (logged).
  CSkeletonModelEntity* getFormEntity(std::int32_t form);
  CSkeletonModelEntity* findFormEntity(std::int32_t form) const;
  // Null for a form without a row (logged) or without a factory.
  CSkeletonModelEntity* createFormEntity(std::int32_t form);
  static const PetFormRecord* findFormRecord(std::int32_t form);
  static const char* findFormModel(std::int32_t form, bool female);
  void startChangingEffect(bool flag);
  void stopChangingEffect();
  void hideForm(std::int32_t form);
  void switchToForm(std::int32_t form, bool flag, bool shown);
  void updatePendingFormChange();
  // Null is ready; else settled with every effect of the pending form.
  bool isFormReady(CSkeletonModelEntity* entity) const;

  // Null without a base entity (a pet whose owner has no factory).
  CAvatarSkeletonModelEntity* getBaseEntity() const;
  // Null in a program without the actor downloads.
  ActorDownloadHelper* getDownloadHelper() const { return m_downloads; }
  PetSummonEffectManager* getSummonEffects() const { return m_summonEffects.get(); }
  HostUI* getHostUI() const { return m_hostUI; }
  CLevelEntity* getLevelEntity() const { return m_levelEntity; }
  bool isFemale() const { return m_female; }
  bool isSummonEffectVisible() const { return m_summonEffectVisible; }
  bool isFormChangeAllowed() const { return m_formChangeAllowed; }
  bool isEyeBlinkOn() const { return m_eyeBlinkOn; }
  bool isShadowOn() const { return m_shadowOn; }
  bool isChanging() const { return m_changing; }
  bool getChangeFlag() const { return m_changeFlag; }
  std::int32_t getPendingForm() const { return m_pendingForm; }
  const std::map<std::int32_t, CSkeletonModelEntity*>& getFormEntities() const { return m_formEntities; }
  const std::map<std::int32_t, std::vector<CEffectEntity*>>& getFormEffects() const { return m_formEffects; }
  // Null outside channels 0 to 3.
  const PetActionRecord* getCurrentAction(int channel) const;
  const PetActionRecord* getNextAction(int channel) const;
  const PetActionRecord* getAfterAction(int channel) const;

 private:
  // The current form's entity, or null.
  CSkeletonModelEntity* currentEntity() const;
  const std::vector<std::string>* formEffectFiles(std::int32_t form) const;
  void addPetEffect(const std::string& file, bool loadValue);
  void releaseFormEffects();

  ActorDownloadHelper* m_downloads = nullptr;  // owned; may be null
  bool m_female;
  std::unique_ptr<PetSummonEffectManager> m_summonEffects;
  bool m_summonEffectVisible = true;
  std::int32_t m_summonKind = 0;
  bool m_formChangeAllowed = true;
  std::int32_t m_currentForm = 0;
  std::map<std::int32_t, CSkeletonModelEntity*> m_formEntities;  // the actor's entities
  std::map<std::int32_t, std::vector<CEffectEntity*>> m_formEffects;
  bool m_eyeBlinkOn = false;
  using ActionRecords = std::array<std::unique_ptr<PetActionRecord>, kPetActionChannels>;
  ActionRecords m_currentActions;
  ActionRecords m_nextActions;
  ActionRecords m_afterActions;
  bool m_shadowOn = true;
  HostUI* m_hostUI;  // not owned
  bool m_loadFlag = true;
  std::int32_t m_pendingForm = 0;
  bool m_changing = false;
  bool m_changeFlag = false;
  CLevelEntity* m_levelEntity;  // not owned
};

}  // namespace KOV_CLIENT
