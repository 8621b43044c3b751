#pragma once
// CActionHumanCutControlListener (kind 2): during each of its items' periods
// the avatar model's root moves on a straight line from the item's start to
// its end point, facing the item's direction. The points are relative to a
// reference: the named bone of the reference actor (the "chair" of the
// avatar's manager when the data has one, else the avatar itself), or the
// reference's own placement with the avatar's root-bone position taken at
// the start of the period. Entering another item's period while moving
// switches the path but keeps that root position.
#include <cstdint>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class CActionHumanCutControlListener final : public ActionPeriodBaseListener {
 public:
  // Copies data when it is an ActionControlHumanCutData.
  explicit CActionHumanCutControlListener(ActionPeriodEventBaseData* data);

  // With a current item: the base step, then while handled the root placed
  // on the item's path (nothing that frame without the reference's matrix
  // or bone).
  void setCurAction(const std::string& actionName, std::int32_t timeMs) override;
  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  bool needHandle(const std::string& actionName, std::int32_t timeMs) override;
  bool needUndoHandle(const std::string& actionName, std::int32_t timeMs) override;
  // For an item without a bone, the root position in the reference's space
  // (0, 0, 0 when it cannot be read or the reference has no inverse). An
  // empty list never handles; a current index outside it logs an error.
  void doHandle() override;
  void undoHandle() override;
  bool isActionMatch(std::string actionName) override;
  // The first item holding t becomes the current one.
  bool isInPeriod(std::int32_t timeMs) override;

  const ActionControlHumanCutData& data() const { return m_data; }
  const KOVVec3& rootLocal() const { return m_rootLocal; }
  std::int32_t periodIndex() const { return m_periodIndex; }

 private:
  CSkeletonActorEx* reference() const;
  KOVVec3 rootPosition() const;

  ActionControlHumanCutData m_data;
  KOVVec3 m_rootLocal{0, 0, 0};
  std::int32_t m_periodIndex = -1;
};

}  // namespace KOV_CLIENT
