#pragma once
// CActionHumanChangeAppearanceActionControlListener (kind 16): during its
// periods the avatar is dressed in one of its stored bag appearances (the
// factory settled which, with some positions emptied); the undo rebuilds it
// from its stored appearance 0. An entry applies when its id is positive
// and not the one in force, so the default entry never applies and two
// items of one entry are one application. It lives beside the builder it
// drives, and this library installs its creator at load time.
#include <cstdint>
#include <memory>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"

namespace KOV_CLIENT {

class AvatarAppearanceHelperEx;

class CActionHumanChangeAppearanceActionControlListener final : public ActionPeriodBaseListener {
 public:
  // How a builder is made for one call: (avatar, iwellknown, pWndMng); the
  // builder may lack its implementation.
  using HelperMaker = std::unique_ptr<AvatarAppearanceHelperEx> (*)(CHumanActorEx*, IWellknown*, HostUI*);
  // The builder of the appearance layer, made in its synchronous form.
  static std::unique_ptr<AvatarAppearanceHelperEx> MakeHelper(CHumanActorEx* avatar, IWellknown* iwellknown,
                                                              HostUI* pWndMng);

  // Copies data of its own class, its default entry into the current item;
  // any other leaves the listener empty.
  explicit CActionHumanChangeAppearanceActionControlListener(ActionPeriodEventBaseData* data,
                                                             HelperMaker maker = &MakeHelper);
  ~CActionHumanChangeAppearanceActionControlListener() override;

  void onActionChange(const std::string& oldAction, const std::string& newAction) override {
    standardOnActionChange(oldAction, newAction, m_data.actionName);
  }
  // Whether t lies in an item of another positive entry, which becomes the
  // current item; the handled flag is not consulted.
  bool needHandle(const std::string& name, std::int32_t t) override;
  bool needUndoHandle(const std::string& name, std::int32_t t) override {
    return standardNeedUndoHandle(name, t, m_data.actionName);
  }
  // The changed appearance (with an implementation), then its colours.
  void doHandle() override;
  // Once an entry was applied and the avatar has its entry 0: that entry's
  // colours, then (with an implementation) its appearance.
  void undoHandle() override;
  bool isActionMatch(std::string name) override { return standardIsActionMatch(name, m_data.actionName); }
  bool isInPeriod(std::int32_t t) override { return FindActionPeriod(m_data.items, t) >= 0; }
  bool findPeriodItem(std::int32_t t, ActionControlHumanChangeAppearanceDataItem& out) const;

  const ActionControlHumanChangeAppearanceDataItem& currentItem() const { return m_currentItem; }

 private:
  // The appearance change: the entry's colours through a colour applier of
  // the avatar's.
  void applyColours(const PlayerFullInfo& info);
  // A builder for one call, released by the caller when the call is done.
  std::unique_ptr<AvatarAppearanceHelperEx> makeHelper() const;

  ActionControlHumanChangeAppearancePeriodEventBaseData m_data;
  ActionControlHumanChangeAppearanceDataItem m_currentItem;
  HelperMaker m_makeHelper;
};

}  // namespace KOV_CLIENT
