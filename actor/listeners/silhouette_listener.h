#pragma once
// CActionSilhouetteControlListener (made for kind 17, reports -1): during its
// one period an effect is attached to the dancer under the text that is both
// its group and its key, and the effect's named node is given four corners
// and the dancer's skeleton model, so that the silhouette is drawn inside
// their quad. Actions whose name carries the tag "_b" are left alone.
#include <cstdint>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class CActionSilhouetteControlListener final : public ActionPeriodBaseListener {
 public:
  // Copies data of its own class (the data's kind is not taken); any other
  // leaves the listener empty, matching no action.
  explicit CActionSilhouetteControlListener(ActionPeriodEventBaseData* data);
  ~CActionSilhouetteControlListener() override;

  void onActionChange(const std::string& oldAction, const std::string& newAction) override {
    standardOnActionChange(oldAction, newAction, m_data.actionName);
  }
  bool needHandle(const std::string& name, std::int32_t t) override;
  bool needUndoHandle(const std::string& name, std::int32_t t) override;
  // Without dancer effects only the flag is set.
  void doHandle() override;
  void undoHandle() override;
  bool isActionMatch(std::string name) override { return standardIsActionMatch(name, m_data.actionName); }
  bool isInPeriod(std::int32_t t) override { return m_data.item.begin <= t && t <= m_data.item.end; }
  // The first occurrence of the tag only: it ends the name or "_" follows it.
  bool hasActionTag(const std::string& name, const std::string& tag) const;

  const ActionControlSilhouetteData& data() const { return m_data; }

 private:
  // Tested before the handled flag, so that a tagged action never decides.
  bool decides(const std::string& name) const;

  ActionControlSilhouetteData m_data;
};

}  // namespace KOV_CLIENT
