#pragma once
// DancerTextMng: what is shown over one dancer's head (labels, text sprites,
// images and their alpha fades), following the model entity it is bound to.
// The actor that makes it owns it, steps it every frame with its own frame
// time, passes every visibility change to setEnabled and deletes it with
// itself. So far the manager keeps its target, the host UI object and the
// enabled flag; the labels, sprites, images and fades join with their issue,
// which keeps the order of these virtual operations and adds its own.
#include <cstdint>

namespace KOV_CLIENT {

class CGraphicsResMng;
class CSkeletonModelEntity;
class HostUI;

class DancerTextMng {
 public:
  // raised: the labels stand 0.13 higher (byte 0 of an avatar's look).
  DancerTextMng(CGraphicsResMng* graphics, CSkeletonModelEntity* target, HostUI* hostUI, std::uint8_t raised);
  virtual ~DancerTextMng();
  DancerTextMng(const DancerTextMng&) = delete;
  DancerTextMng& operator=(const DancerTextMng&) = delete;

  // When the actor replaces its model entity.
  virtual void bindTarget(CSkeletonModelEntity* target);
  // Nothing moves yet: there are no fades to step.
  virtual void update(float frameMs);
  // The actor's per-frame render preparation; nothing is done with it.
  virtual void noOperation(std::intptr_t value);
  virtual void setEnabled(bool on);
  virtual bool isEnabled();

  CGraphicsResMng* getGraphics() const { return m_graphics; }
  CSkeletonModelEntity* getTarget() const { return m_target; }
  HostUI* getHostUI() const { return m_hostUI; }
  bool isRaised() const { return m_raised != 0; }

 private:
  CGraphicsResMng* m_graphics;
  std::uint8_t m_raised;
  CSkeletonModelEntity* m_target;  // not owned
  std::uint8_t m_enabled = 1;
  HostUI* m_hostUI;  // not owned
};

}  // namespace KOV_CLIENT
