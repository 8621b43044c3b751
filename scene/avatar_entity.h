#pragma once
// AvatarEntity: a dressed human avatar over the engine's avatar model. The
// model exists from construction on; what the entity loads are its pieces:
// body parts at positions 0 to 11 (and 55, 56), 14 adornments, 4 cosmetics,
// per-part colour matrices and shader vectors, and the channels' actions.
// Every piece is remembered by its normalised resource name, so that
// Unload can drop the engine's resources and Load rebuild the whole figure
// from memory. Each piece goes through an operation queued on the entity.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "scene/avatar_pieces.h"
#include "scene/operation_records.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

class AvatarEntity : public CSkeletonModelEntity {
 public:
  static constexpr int kBodyParts = kAvatarBodyParts;
  static constexpr int kAdornments = kAvatarAdornments;
  static constexpr int kCosmetics = kAvatarCosmetics;

  // The renderer makes the avatar model at once; the first committed batch
  // completes the load. Shadow and layer flag on.
  AvatarEntity(CGraphicsResMng* resMng, const std::string& name, bool male, int lodLevel);

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  // Forwarded as they are, any count; nothing kept.
  void SetEngineParams(const float* values, int count) override;
  // The skeleton's update, then the avatar model by the seconds.
  void OnUpdate(float elapsedMs) override;
  // An avatar never swaps its engine object.
  bool ReplaceEngineObject(ZARO::IMoveObject*, bool) override { return false; }
  // Once (kUnloaded): operations gone, hidden, the model's resources released,
  // attachments and child effects unloaded; every remembered piece stays.
  void Unload() override;
  // Only in kUnloaded: a batch re-issuing every remembered piece, committed.
  void Load(bool sync, int queueIndex, int third) override;
  void ClearOperations() override;
  void SetEngineObject(ZARO::IMoveObject* object) override;
  ZARO::IAvatarModel* GetAvatarModel() const override { return m_avatarModel; }
  // The action is stored and queued through the catalogue (humans of the
  // avatar's sex); an empty name clears the channel at once.
  void PlayAction(int channel, const char* name, bool loop, bool preferSync) override;
  void PlayNextAction(int channel, const char* name, bool loop, bool preferSync) override;
  // Kinds 4 (body parts 0 to 11, 55 and 56), 5 (adornments 0 to 13) and 9
  // (cosmetics 0 to 3) besides the actions.
  void SetPendingOperation(int kind, int index, Operation* operation) override;
  Operation* GetPendingOperation(int kind, int index) const override;
  // The remembered name stays.
  void CancelBodyPartLoad(int position) override;
  // Only with a pending operation: it is cancelled and the adornment forgotten.
  void CancelAdornmentLoad(int index) override;
  void SetAvatarModelParam(int a, int b, float c, int d) override;
  // The four channels' stored actions again, then every adornment restarts.
  void Replay() override;

  // Names are normalised; the same name again does nothing. In kUnloaded a
  // change is only remembered. Positions outside 0..11, 55, 56 are loaded
  // but not remembered.
  virtual void ChangeBodyPart(int position, std::string_view resource, bool preferSync);
  // Split at every ';', each non-empty piece given to the model at once;
  // the entity is then ready.
  virtual void SetBodyPartList(const std::string& list);
  virtual void SetAvatarColor(const float rgba[4]);
  virtual void GetAvatarColor(float out[4]) const;
  // Nothing: the sex is fixed at construction.
  virtual void SetIsMale(bool) {}
  virtual bool IsMale() const { return m_male; }
  // Index 3 and 4 play their action on channels 2 and 3; an empty name
  // takes the adornment off at once; the same name with a valid offset
  // only moves the existing object. offset may be null.
  virtual void ChangeAdornment(int index, const char* resource, const char* action, bool preferSync,
                               const AdornmentOffset* offset);
  virtual bool GetAdornmentOffset(int index, AdornmentOffset* out) const;
  virtual void SetAdornmentPaused(bool paused, int index);
  // all: every adornment, else 3 and 4; then channels 2 and 3.
  virtual void SetAdornmentsPaused(bool paused, bool all);
  // 1 when a cosmetic operation was made; 0 otherwise (also when only remembered).
  virtual int ChangeCosmetic(int index, const char* resource, const char* secondName, bool preferSync);
  // Stores a record only for a download-then-load cosmetic (re-issued once
  // after a body part at position 2).
  virtual void SetCosmetic(int index, const char* resource, const char* secondName, bool preferSync);
  virtual std::vector<std::string> GetCosmeticNames() const;
  virtual std::vector<std::string> GetCosmeticSecondNames() const;
  // Body-part positions remember the value (sent again with every new part
  // there); adornment positions 12 to 25 go to adornment position - 12 and
  // are not remembered; 0 for other positions or without a model.
  virtual int SetPartColorMatrix(int position, const char* channel, const float* row0, const float* row1,
                                 const float* row2, const float* row3, const float* row4);
  virtual int SetPartShaderVector(int position, const char* variable, float x, float y, float z, float w);
  virtual void SetPartParameter(int position, int a, int b, float value);
  // A body-part position forgets every remembered value of the position
  // (callers rely on it), and only the named one is switched off.
  virtual void RemovePartShaderVector(int position, const char* variable);
  virtual void RemovePartColorMatrix(int position, const char* channel);
  virtual void AvatarModelSetPair(int a, int b);
  virtual void AvatarModelCall();
  virtual void AvatarModelSetVectors(int a, int b, float x0, float x1, float x2, float x3, float y0, float y1,
                                     float y2);
  // The actor's dissolve progress.
  virtual void AvatarModelSetFloatA(float value);
  virtual void AvatarModelSetWord(int value);
  // The actor's gradient dissolve value.
  virtual void AvatarModelSetFloatB(float value);
  // The actor's avatar value (CHumanActorEx::setAvatarValue).
  virtual void AvatarModelSetFloatC(float value);
  virtual ZARO::IMoveObject* GetAdornmentObject(int index) const;
  virtual int AvatarModelForward(int command, int a, int b);

  // A body-part operation (sync when preferred and present, or for an empty
  // name), inserted before an open batch's end marker, else on the sync list.
  void LoadBodyPart(int position, const std::string& resource, bool preferSync);
  std::string GetBodyPartName(int position) const;
  // The same name without a copy, valid until the position's part changes.
  std::string_view BodyPartNameView(int position) const;
  // Applied after a body part of the position has loaded.
  void SetBodyPartColorSets(int position, const std::vector<BodyPartColorPair>& pairs);
  // A body-part task that has loaded goes to the model with the position's
  // colours and values; position 2 re-issues the stored cosmetic records
  // once; then the batch is committed.
  void ApplyLoadedBodyPart(ZARO::ITask* task, int position);
  // The position's colour matrices and shader vectors again.
  void ReapplyPartParameters(int position);
  void SetReapplyCosmetics(bool on) { m_reapplyCosmetics = on; }
  void LoadAdornment(int index, const std::string& resource, bool preferSync, const AdornmentOffset* offset);
  // Through the catalogue's file for humans of the avatar's sex; nothing
  // for an action it does not know.
  void QueueAction(int channel, const char* name, bool loop, bool preferSync);
  void QueueNextAction(int channel, const char* name, bool loop, bool preferSync);
  // The model's, and the list the adornment operations consult (no duplicates).
  void SetAdornmentHidden(int index, bool hidden);
  const std::vector<int>& GetHiddenAdornments() const { return m_hiddenAdornments; }
  void SetAvatarModelValue(int value, int key);
  // The block's values to the model; null does nothing.
  void BeginGradientDissolve(const GradientDissolveBlock* block);
  // The colour factor pairs and colour matrices kept per position.
  const std::map<int, std::vector<BodyPartColorPair>>& GetColorSets() const { return m_colorSets; }
  const std::map<int, std::map<std::string, ExquisiteColor>>& GetColorMatrices() const { return m_colorMatrices; }
  int QueryAvatarModel(int);
  // After an adornment was set: hidden again when listed, and placed by a valid offset.
  void ReapplyAdornmentPlacement(int index, const AdornmentOffset& offset);
  const std::string& GetBodyPartList() const { return m_bodyPartList; }
  const AdornmentRecord& GetAdornment(int index) const { return m_adornments[index]; }
  const CosmeticRecord& GetCosmeticRecord(int index) const { return m_cosmeticRecords[index]; }

 private:
  static bool IsBodyPart(int position) { return (position >= 0 && position < kBodyParts) || IsExtra(position); }
  static bool IsExtra(int position) { return position == 55 || position == 56; }
  static bool IsAdornmentPosition(int position) { return position >= 12 && position < 12 + kAdornments; }

  ZARO::IAvatarModel* m_avatarModel = nullptr;
  bool m_male;
  std::string m_cosmeticNames[kCosmetics];
  std::string m_cosmeticSecondNames[kCosmetics];
  Operation* m_pendingCosmetics[kCosmetics] = {};
  CosmeticRecord m_cosmeticRecords[kCosmetics];
  bool m_reapplyCosmetics = true;
  AdornmentRecord m_adornments[kAdornments];
  Operation* m_pendingAdornments[kAdornments] = {};
  std::string m_bodyPartNames[kBodyParts];
  // A name asked for, normalised here to be compared with the one worn:
  // the builder changes every part at once, and a copy each would cost an
  // allocation each. A changed name is swapped into its slot, this taking
  // the old one's storage.
  std::string m_changedName;
  Operation* m_pendingBodyParts[kBodyParts] = {};
  std::vector<int> m_hiddenAdornments;
  std::map<int, std::vector<BodyPartColorPair>> m_colorSets;
  std::map<int, std::map<std::string, ExquisiteColor>> m_colorMatrices;
  std::map<int, std::map<std::string, ShaderVectorValue>> m_shaderVectors;
  float m_avatarColor[4] = {1, 1, 1, 1};
  std::map<int, std::string> m_extraBodyPartNames;    // positions 55 and 56
  std::map<int, Operation*> m_extraPendingBodyParts;  // positions 55 and 56
  std::string m_bodyPartList;
};

// Places an adornment's object by the six values of its offset: a
// translation by (c, -b, a), and the angles d, e, f.
void ApplyAdornmentOffset(ZARO::IMoveObject* object, float a, float b, float c, float d, float e, float f);

}  // namespace KOV_CLIENT
