#pragma once
// CAvatarSkeletonModelEntity: a pet, over the engine's pet model. It keeps
// its model from construction on and remembers two body parts and four
// adornments by name, as the avatar does, so that Unload can drop the
// engine's resources and Load rebuild them; adornments 2 and 3 animate on
// action channels 2 and 3. Its colour follows the level of detail.
#include <string>

#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

class CAvatarSkeletonModelEntity : public CSkeletonModelEntity {
 public:
  static constexpr int kBodyParts = 2;
  static constexpr int kAdornments = 4;

  // The renderer makes the pet model at once.
  CAvatarSkeletonModelEntity(CGraphicsResMng* resMng, const std::string& name, bool male, int lodLevel);

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  // Then colour B at level 2, colour A at any other.
  void SetLodLevel(int level) override;
  bool ReplaceEngineObject(ZARO::IMoveObject*, bool) override { return false; }
  // As the avatar's: once, the model's resources released.
  void Unload() override;
  // Only in kUnloaded: parts, adornments, attachments and child effects, and
  // channel 0's action alone, then committed.
  void Load(bool sync, int queueIndex, int third) override;
  void ClearOperations() override;
  void SetEngineObject(ZARO::IMoveObject* object) override;
  // Through the catalogue's pet actions of the pet's sex.
  void PlayAction(int channel, const char* name, bool loop, bool preferSync) override;
  void PlayNextAction(int channel, const char* name, bool loop, bool preferSync) override;
  // Kinds 4 (body parts 0 and 1) and 5 (adornments 0 to 3) besides the actions.
  void SetPendingOperation(int kind, int index, Operation* operation) override;
  Operation* GetPendingOperation(int kind, int index) const override;
  // The stored actions again, then every adornment restarts.
  void Replay() override;

  // Names are normalised; the same name again does nothing; a pending
  // operation is cancelled only outside kBatchLoading (in kBatchLoading the new one
  // queues after it); in kUnloaded only remembered.
  virtual void ChangeBodyPart(int position, const std::string& resource, bool preferSync);
  // Index 2 and 3 play action (null: none) on channels 2 and 3; an empty
  // name takes the adornment off at once.
  virtual void ChangeAdornment(int index, const char* resource, const char* action, bool preferSync);
  virtual void SetAdornmentPaused(bool paused, int index);
  virtual void SetAdornmentsPaused(bool paused);
  virtual bool IsMale() const { return m_male; }
  // The colour of the current level goes to the model at once.
  virtual void SetColors(const float a[4], const float b[4]);

  void LoadBodyPart(int position, const std::string& resource, bool preferSync);
  // Straight to the pending queue of the current queue index.
  void LoadAdornment(int index, const char* resource, bool preferSync);
  void QueueAction(int channel, const char* name, bool loop, bool preferSync);
  void QueueNextAction(int channel, const char* name, bool loop, bool preferSync);
  ZARO::IAvatarSkeletonModel* GetPetModel() const { return m_petModel; }
  const std::string& GetBodyPartName(int position) const { return m_bodyPartNames[position & 1]; }
  const std::string& GetAdornmentName(int index) const { return m_adornmentNames[index & 3]; }

 private:
  void ApplyColour();

  ZARO::IAvatarSkeletonModel* m_petModel = nullptr;
  bool m_male;
  std::string m_adornmentNames[kAdornments];
  Operation* m_pendingAdornments[kAdornments] = {};
  std::string m_bodyPartNames[kBodyParts];
  Operation* m_pendingBodyParts[kBodyParts] = {};
  float m_colourA[4] = {1, 1, 1, 1};
  float m_colourB[4] = {1, 1, 1, 1};
};

}  // namespace KOV_CLIENT
