#pragma once
// CHumanActorEx: the actor of a human avatar in a UI scene. Its entity is an
// AvatarEntity, reached by a dynamic cast in every operation that needs one
// (without it: nothing, or the operation's default). On top of the skeleton
// actor it keeps
// - the action periods: a played action's event records, asked of the
//   actor's action data source, become listeners of its
//   "ActionPeriodController" control (collectActionPeriodEvents);
// - the change-reset listeners of its "ActorChangeResetController";
// - a copy actor ("<name>_copy") made for a dissolve and kept in step with
//   the actor: "copy" below means the operation is then called on it, "copy
//   first" that the copy gets it before the entity;
// - part hidden flags, the eye-blink / face-action switch, custom texts
//   handed to the scene's custom-text manager, and a lift that rises and
//   falls over kLiftMs while the played action asks for it;
// - an ActorDownloadHelper that follows the actor's load state (none in a
//   program without the actor downloads).
//
// The order of the virtual operations is part of the interface: the UI
// avatar derives from this class and fills in the eye blink, the UI camera
// records, the copy actor and the sex.
//
// The action data source is an outside object (the host UI's, in a scene):
// its interface 32001 is asked for for each use and released after it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actor/action_period_data.h"
#include "actor/skeleton_actor_ex.h"
#include "actor/sub_part_colour.h"
#include "engine/action_period_events.h"
#include "scene/avatar_pieces.h"

class IWellknown;

namespace ZARO {
class ISkeletonModel;
}

namespace KOV_CLIENT {

class ActionPeriodEventParam;
class ActorDownloadHelper;
class AvatarEntity;
class CActorChangeScaleResetListener;
class CAvatarFaceActionControl;
class HostUI;
class IActionPeriodListener;
class IActorChangeResetListener;
class IActorChangeResetListenerFactory;
class ICustomTextManager;
struct CustomTextInfo;

// The period key of an action named "period<key>_...": true for every name
// that begins with "period", the key then the text between "period" and
// the first "_" (empty without one). nameCopy is the name either way.
bool periodKeyFromActionName(const std::string& name, std::string& key, std::string& nameCopy);

// The seven values of a dissolve as the avatar model takes them: a block of
// four and a block of three. What they mean is the engine's.
struct DissolveValues {
  float first[4] = {};
  float second[3] = {};
};

// Body-part position -> resource name, the parts a dissolve puts on.
using DissolveParts = std::map<std::int32_t, std::string>;

// A colour factor pair of a body part: multiply, then add.
using ColorFactorPair = BodyPartColorPair;
// A dress colour: a channel name and five rows of four values.
using DressColorRecord = ExquisiteColor;
// Item id -> the body-part positions that dress hides.
using DressHideMap = std::map<std::int64_t, std::vector<std::int32_t>>;

class CHumanActorEx : public CSkeletonActorEx {
 public:
  static constexpr std::int32_t kLiftMs = 300;
  // The entity's first adornment id that the adornment flag switches.
  static constexpr int kAvatarIdFlag = 5;

  // The action data source is not owned and may be null. Makes the
  // download helper (told its actor) and the change-reset listener factory.
  CHumanActorEx(ActorManager* owner, const char* name, IWellknown* actionDataSource = nullptr);
  // The downloads cancelled and deleted, the copy actor taken out of the
  // owner and deleted, the event parameters and the reset factory deleted,
  // then every shown custom text's window and text removed.
  ~CHumanActorEx() override;

  // Actor. The skeleton's update, then the lift, then the pending custom
  // texts offered to the manager in key order (kept until it takes them).
  void Update(float elapsedMs) override;
  // With a scale reset listener the scale is what it will restore; while
  // that listener is armed the scale is not applied.
  void SetScale(const KOVVec3* scale) override;
  void UpdateTransform(const KOVMat4* matrix) override;
  void SetVisible(bool visible) override;
  // Copy; the values are kept for the copy a dissolve makes (getForwardFrame).
  void SetColorParams(const float* values, int count) override;
  // True once unloaded; else only with no download pending and every
  // entity loaded.
  bool IsAllEntitiesLoaded(int* notLoadedCount) override;
  // With a scale reset listener the offset is what it will restore; while
  // that listener is armed the offset applied is times its factor.
  void SetZOffset(float offset) override;

  // CSkeletonActorEx.
  void setColorFactor(const float* factorA, int countA, const float* factorB, int countB, float factor,
                      bool flag) override;
  // A null name does nothing. The period events and the lift answer of the
  // action data source, the eye blink or face action ("_nb_" in the name
  // turns them off), the skeleton's play on the actor and on the copy, and
  // blend time A of channel 0 zeroed for the eight paired poses.
  void playAction(int channel, const char* name, bool loop, bool allowSync, bool apply) override;
  void setTransitionModeValue(int channel, int mode) override;
  void setBlendTimeA(int channel, float seconds) override;
  void setBlendTimeB(int channel, float seconds) override;
  void setBlendTimes(float seconds) override;
  void setChannelVector(int channel, float x, float y, float z) override;
  // The downloads resumed first.
  void reloadEntity(bool immediate, int option) override;
  // The downloads paused first.
  void unloadEntity() override;
  // Null is ignored. Without a CActionPeriodControl named
  // "ActionPeriodController" the listener is deleted; else it is given the
  // listener option and the control owns it (replacing one of its kind).
  void addActionPeriodListener(IActionPeriodListener* listener) override;

  // The human actor's own operations, in their interface order.
  virtual IWellknown* getActionDataSource() { return m_actionDataSource; }
  virtual void setBodyPart(int position, std::string_view resource, bool sync);
  // Copy first; null names are empty.
  virtual void setCosmetic(int index, const char* first, const char* second, bool sync);
  virtual std::vector<std::string> getCosmeticNames();
  virtual std::vector<std::string> getCosmeticSecondNames();
  virtual void setBaseValues(const float* four);
  virtual bool getBaseValues(float* four);
  // The dancer effects stored under the key.
  virtual void removeEffectGroup(std::int32_t key);
  // Copy; the hidden flag of the position becomes !show.
  virtual void setPartVisible(bool show, int position);
  // Copy; the hidden flags of 3 and 4 (all: 0 to 13) become !show.
  virtual void setPartsVisible(bool show, bool all);
  // Copy first. A null name takes the adornment off and resets its colour
  // factors (key position + 12).
  virtual void setAdornment(int position, const char* name, const char* action, bool sync,
                            const AdornmentOffset* offset);
  virtual bool getAdornmentInfo(int position, AdornmentOffset* out);
  // Only with an avatar entity; replaces a record pending under the key.
  // The record stays the caller's.
  virtual void setCustomText(std::int32_t key, CustomTextInfo* record);
  // Copy; the hidden flag of the position becomes hidden.
  virtual void setPartHidden(bool hidden, int position);
  // The UI avatar's eye-blink control; nothing here.
  virtual void setEyeBlinkEnabled(bool on);
  virtual bool isEyeBlinkEnabled();
  // Without a face-action control nothing. On with a face name gives the
  // control a new face (a running one stopped first); a change of on adds
  // the control to the actor or stops and removes it.
  virtual void setFaceAction(bool on, std::vector<std::string>& partNames, const char* faceName, std::int32_t duration,
                             std::int32_t interval);
  virtual bool isFaceActionOn() { return m_faceActionOn; }
  virtual void setLodLevel(int level);
  // Copy first; 0 without avatar entity.
  virtual int setDressColor(int key, const char* name, const float* row0, const float* row1, const float* row2,
                            const float* row3, const float* row4);
  virtual int setPartShade(int key, const char* variable, float x, float y, float z, float w);
  virtual void setPartParams(int key, int a, int b, float value);
  virtual void clearPartShade(int key, const char* variable);
  virtual void clearDressColor(int key, const char* name);
  virtual void setPlacementOverride(int a, int b);
  virtual void clearPlacementOverride();
  virtual void setDissolve(int kind, int mode, const DissolveValues& values);
  virtual void setDissolveProgress(float progress);
  // Nothing while a copy exists. Makes the copy (newCopyActor), gives it
  // the actor's look and action, adds it to the owner, puts on both part
  // tables and starts the dissolve: mode 0 on the copy, 1 on the actor.
  virtual void beginDissolve(const DissolveValues& values, DissolveParts copyParts, DissolveParts ownParts);
  // With a copy: the progress on both, then two info lines of their times.
  virtual void updateDissolve(float progress);
  // With a copy: the parts' dissolve ends (mode 2), the copy is taken out
  // of the owner and deleted.
  virtual void endDissolve(const DissolveValues& values, DissolveParts parts);
  // The UI avatar makes a copy of itself; null here (no dissolve).
  virtual std::unique_ptr<CHumanActorEx> newCopyActor(std::string name);
  virtual void setEntityParams(int a, int b, float c, int d);
  virtual ZARO::ISkeletonModel* getSkeletonModel();
  // The last SetColorParams values; false (outs untouched) before one.
  virtual bool getForwardFrame(const float** values, int* count);
  // Places the adornment's object (a translation by (c, -b, a), the angles
  // d, e, f) when it has one; copy.
  virtual void resetAdornmentTransform(int position, float a, float b, float c, float d, float e, float f);
  // The listener of that kind answers; false without one or the control.
  virtual bool isActionPeriodHandled(std::int32_t kind);
  // The holder of that name, made empty on first request; owned by the actor.
  virtual ActionPeriodEventParam* ensureActionPeriodParam(const std::string& name);
  // True for every human actor but the UI avatar of a female player.
  virtual bool isMale() { return true; }
  // reapply on every gradient listener (kind 8).
  virtual void notifyGradientListeners();
  // The block is handed on unchanged.
  virtual void beginGradientDissolve(const GradientDissolveBlock* block);
  virtual void setGradientDissolveValue(float value);
  virtual void setAvatarValue(float value);
  // 0 without avatar entity.
  virtual std::int32_t getAvatarState();
  // The plain actor's setters, past the reset listener.
  virtual void setScaleDirect(const KOVVec3* scale);
  virtual void setHeightOffsetDirect(float offset);
  // A listener of the factory for the kind (only 1, the scale), its id set
  // to the kind, added.
  virtual void createResetListener(std::int32_t kind);
  virtual void addResetListener(IActorChangeResetListener* listener);
  // The listener of that id resets and is deleted.
  virtual void removeResetListener(std::int32_t kind);
  // The listener of that id resets and stays.
  virtual void resetChange(std::int32_t kind);
  virtual IActorChangeResetListener* getResetListener(std::int32_t key);
  // Arms (or disarms) the listener of that id.
  virtual void setResetListenerValue(std::int32_t kind, bool value);
  virtual CActorChangeScaleResetListener* getScaleResetListener();
  // Only when the scale listener's id is kind.
  virtual void setScaleResetFactor(std::int32_t kind, float factor);
  // Every event record of the action's period key, in ascending index,
  // dispatched; nothing for a name that is no period action or without a
  // source, interface or table. Not virtual: the records are what varies.
  void collectActionPeriodEvents(const std::string& actionName);
  // Null is ignored; type 10 goes to handleUICameraAnimationEvent, every
  // other through a factory of this actor to addActionPeriodListener.
  virtual void dispatchActionPeriodEvent(const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record);
  // The UI avatar's (it drives the scene's camera); nothing here.
  virtual void handleUICameraAnimationEvent(const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record);
  // first-set listeners.
  // With an avatar entity the four values go to its engine model unchanged.
  virtual void playDressAction(std::uint32_t part, const std::string& action, float value, std::uint8_t flag);
  // The avatar model's root placed at a world position facing a direction,
  // until resetRootTransform; nothing without an avatar entity.
  virtual void setRootTransform(const KOVVec3& position, const KOVVec3& direction);
  virtual void resetRootTransform();
  // end of first-set listeners

  // -1 without avatar entity. The argument is not used.
  std::int32_t getAvatarModelValue(int unused);
  std::string getBodyPartName(int position);
  std::map<std::int32_t, std::vector<ColorFactorPair>> copyColorFactors();
  std::map<std::int32_t, std::map<std::string, DressColorRecord>> copyDressColors();
  // Nothing here stores these (a subclass may): null for every key. A
  // custom-text entry holds the model that carries the text of its key.
  CustomTextInfo* getCustomText(std::int32_t key) const;
  // A change switches the eye blink (on when leaving face-action mode and
  // the blink is allowed).
  void setFaceActionMode(bool on);
  bool isFaceActionMode() const { return m_faceActionMode; }
  // The eye blink switched, unless the eyes are held closed.
  void setBlinkEnabled(bool on) {
    if (!m_eyesHeldClosed) setEyeBlinkEnabled(on);
  }
  // Whether an action may start the eye blink, and whether a face holds the
  // eyes closed (its eyes-closed action plays on the face layer).
  bool isBlinkAllowed() const { return m_eyeBlinkAllowed; }
  void setBlinkAllowed(bool allowed) { m_eyeBlinkAllowed = allowed; }
  bool areEyesHeldClosed() const { return m_eyesHeldClosed; }
  void setEyesHeldClosed(bool closed) { m_eyesHeldClosed = closed; }
  // onPlayStateChanged / stopHandle on every listener of the control.
  void setActionPeriodsPlaying(bool playing);
  void stopActionPeriods();
  // Over the actor and its chain of copies.
  void setHeldItemsVisible(bool visible);
  void cancelBodyPartLoad(int position);
  void cancelAdornmentLoad(int position);
  // The first actor of the chain with an avatar entity takes it.
  void setAvatarEntityOption(bool on);
  // The entity's adornment id kAvatarIdFlag switched on the first actor of
  // the chain with an avatar entity; false when that is a copy.
  void setAvatarIdFlag(bool on);

  // What the appearance builder puts on beside the interface operations.
  // A sub-part: the adornment of the index (0 to 13) with no action or
  // offset, its resource code and colour kept; a null name takes it off and
  // forgets both. An index outside 0 to 13 is ignored.
  void setSubPart(int index, const char* name, std::uint32_t code, bool sync, const SubPartColour* colour);
  // The colour kept for the sub-part into out; false (out untouched) when
  // none is kept.
  bool getSubPartColor(int index, SubPartColour& out) const;
  // 0 for a sub-part without one.
  std::uint32_t getSubPartCode(int index) const;
  // The accessory hung on its bone (one of the same bone key and id there
  // before goes); the record's entity goes with it, or is released when
  // the actor has no entity to hang it on.
  void addAccessory(const ZARO::AttachRecord& record, bool sync);
  // The dancer effects bound to that engine body-part index.
  void dropPartEffects(int index) { removeEffectGroup(index); }
  // setCustomText for a record the actor owns until the custom-text
  // manager takes it (an earlier one of the key goes).
  void adoptCustomText(std::int32_t key, std::unique_ptr<CustomTextInfo> record);
  // Items whose finished downloads re-apply nothing.
  std::set<std::int64_t>& getNoRefreshItems() { return m_noRefreshItems; }
  // Which worn dress hides which positions; the builder replaces it whole.
  const DressHideMap& getDressHideMap() const { return m_dressHideMap; }
  void setDressHideMap(DressHideMap map) { m_dressHideMap = std::move(map); }

  // Null when the entity is none or of another kind.
  AvatarEntity* getAvatarEntity() const { return m_avatarCastFrom == m_entity ? m_avatarEntity : CastAvatarEntity(); }
  CHumanActorEx* getCopyActor() const { return m_copyActor; }
  // Null in a program without the actor downloads.
  ActorDownloadHelper* getDownloads() const { return m_downloads; }
  // The scene's; not owned, null until the scene adds the avatar.
  void setCustomTextManager(ICustomTextManager* manager) { m_customTextManager = manager; }
  ICustomTextManager* getCustomTextManager() const { return m_customTextManager; }
  bool isCustomTextShown(std::int64_t key) const { return m_shownCustomTexts.count(key) != 0; }
  std::size_t pendingCustomTextCount() const { return m_pendingCustomTexts.size(); }
  // The record queued under the key, or null.
  CustomTextInfo* getPendingCustomText(std::int32_t key) const {
    const auto it = m_pendingCustomTexts.find(key);
    return it != m_pendingCustomTexts.end() ? it->second : nullptr;
  }
  bool isLiftWanted() const { return m_liftWanted; }
  std::int32_t getLiftProgress() const { return m_liftProgress; }
  // Position -> hidden; the sub-part visibility is this map read inverted.
  const std::map<std::int32_t, bool>& getPartHiddenFlags() const { return m_partHidden; }

  // The stored entry of that bag id, or null.
  const ActionPeriodAppearanceEntry* findBagAppearance(std::int32_t bagId) const;
  void setBagAppearance(std::int32_t bagId, const ActionPeriodAppearanceEntry& entry);
  IWellknown* getWellknown() const { return iwellknown; }
  HostUI* getWndMng() const { return pWndMng; }
  void setContexts(IWellknown* wellknown, HostUI* wndMng);
  // The listener option, handed to each listener (setAllowed) just before
  // it is registered.
  void setListenerAllowed(bool allowed) { m_listenerAllowed = allowed; }

 protected:
  // Whether the action data source says the action lifts the avatar; false
  // for *known without an event table.
  bool askLift(const std::string& actionName, bool* known);

  bool m_eyeBlinkAllowed = true;
  bool m_eyesHeldClosed = false;
  bool m_faceActionMode = false;
  bool m_faceActionOn = false;
  CAvatarFaceActionControl* m_faceActionControl = nullptr;  // set by the subclass; not owned
  CHumanActorEx* m_copyActor = nullptr;                     // owned
  bool m_forwardFrameSet = false;
  std::vector<float> m_forwardFrame;
  IWellknown* m_actionDataSource = nullptr;  // not owned
  std::map<std::string, std::unique_ptr<ActionPeriodEventParam>> m_eventParams;
  ICustomTextManager* m_customTextManager = nullptr;  // not owned
  std::map<std::int64_t, bool> m_shownCustomTexts;
  std::map<std::int32_t, CustomTextInfo*> m_pendingCustomTexts;  // not owned
  bool m_liftWanted = false;
  std::int32_t m_liftProgress = 0;
  ActorDownloadHelper* m_downloads = nullptr;  // owned
  std::unique_ptr<IActorChangeResetListenerFactory> m_resetFactory;
  bool m_listenerAllowed = true;
  std::map<std::int32_t, bool> m_partHidden;
  std::map<std::int32_t, CustomTextInfo*> m_customTextRecords;  // not owned; only a subclass fills it

 private:
  // The copy the owner took (and so may delete itself in its own teardown).
  bool m_copyInOwner = false;
  // The entity's avatar side, cast once for the entity it was cast from:
  // the period listeners ask for it every frame.
  mutable const CSkeletonModelEntity* m_avatarCastFrom = nullptr;
  mutable AvatarEntity* m_avatarEntity = nullptr;
  AvatarEntity* CastAvatarEntity() const;
  std::map<std::int32_t, ActionPeriodAppearanceEntry> m_bagAppearances;
  // By sub-part index; a builder clears and sets them all each time.
  struct SubPartRecord {
    std::uint32_t code = 0;
    bool coloured = false;
    SubPartColour colour;
  };
  std::array<SubPartRecord, kAvatarAdornments> m_subParts{};
  std::map<std::int32_t, std::unique_ptr<CustomTextInfo>> m_adoptedCustomTexts;
  std::set<std::int64_t> m_noRefreshItems;
  DressHideMap m_dressHideMap;
  IWellknown* iwellknown = nullptr;  // not owned
  HostUI* pWndMng = nullptr;         // not owned
};

}  // namespace KOV_CLIENT
