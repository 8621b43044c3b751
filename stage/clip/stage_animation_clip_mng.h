#pragma once
// StageAnimationClipMng: the stage's owner of its effect clips. So far the
// part its clips rely on: the stage it serves, through which a clip reaches
// the object manager, the level of detail and the render filter's lists.
namespace KOV_CLIENT {

class IStage;

class StageAnimationClipMng {
 public:
  // stage (not owned) may be null: clips then find no objects.
  explicit StageAnimationClipMng(IStage* stage) : m_stage(stage) {}
  virtual ~StageAnimationClipMng() = default;
  StageAnimationClipMng(const StageAnimationClipMng&) = delete;
  StageAnimationClipMng& operator=(const StageAnimationClipMng&) = delete;

  IStage* GetStage() const { return m_stage; }

 private:
  IStage* m_stage;
};

}  // namespace KOV_CLIENT
