/*
 * Attaches one silhouette effect to the dancer for the length of a period and shapes it by four
 * corner points from the data. The need methods share decides for the action and tag tests and add
 * the handled flag and the period; doHandle and undoHandle then find the effect again by its fixed
 * key, so no effect pointer is kept between calls.
 */
#include "actor/listeners/silhouette_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/effect_entity.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kSilhouetteGroup = "silhouette_effect_group";  // also the key
constexpr const char* kTag = "_b";
// The order matters: doHandle passes the points to SetSilhouetteCorners by position.
constexpr const char* kCorners[4] = {"ru", "lu", "lb", "rb"};

// The corner's first three values; a missing entry or value reads 0.
void ReadCorner(const ActionControlSilhouetteDataItem& item, const char* name, float (&point)[3]) {
  point[0] = point[1] = point[2] = 0;
  const auto corner = item.corners.find(name);
  if (corner == item.corners.end()) return;
  // Stops at the shorter of the two lengths: values {0.5, 1} give the point 0.5, 1, 0, and a
  // fourth value is ignored.
  for (std::size_t i = 0; i < 3 && i < corner->second.size(); ++i) point[i] = corner->second[i];
}

IActionPeriodListener* Make(ActionPeriodEventBaseData* data) { return new CActionSilhouetteControlListener(data); }

const bool kInstalled = (g_SetActionPeriodListenerCreator(action_period_kind::kSilhouette, &Make), true);

}  // namespace

CActionSilhouetteControlListener::CActionSilhouetteControlListener(ActionPeriodEventBaseData* data) {
  // Counts as a use of the constant, whose initialisation does the registration.
  static_cast<void>(kInstalled);
  if (auto* own = dynamic_cast<ActionControlSilhouetteData*>(data)) m_data = *own;
}

CActionSilhouetteControlListener::~CActionSilhouetteControlListener() = default;

// For the tag "_b", "walk_b" and "walk_b_2" match, while "walk_back" does not because 'a' follows.
// "a_bc_b" does not match either, since the search ends at its first "_b".
bool CActionSilhouetteControlListener::hasActionTag(const std::string& name, const std::string& tag) const {
  const std::size_t pos = name.find(tag);
  if (pos == std::string::npos) return false;
  const std::size_t after = pos + tag.size();
  return after == name.size() || name[after] == '_';
}

bool CActionSilhouetteControlListener::decides(const std::string& name) const {
  return m_humanActor != nullptr && m_enabled && name == m_data.actionName && !hasActionTag(name, kTag);
}

bool CActionSilhouetteControlListener::needHandle(const std::string& name, std::int32_t t) {
  return decides(name) && !m_handled && isInPeriod(t);
}

bool CActionSilhouetteControlListener::needUndoHandle(const std::string& name, std::int32_t t) {
  return decides(name) && m_handled && !isInPeriod(t);
}

void CActionSilhouetteControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled || m_handled) return;
  if (DancerEffectsMng* effects = m_humanActor->getDancerEffects()) {
    effects->addEffect(m_data.item.effectFile.c_str(), kSilhouetteGroup, -1.0f, 0, 0, 0, kSilhouetteGroup, false, true,
                       true, true, 1, 1, 1);
    // The effect is looked up by the key it was just added under; when none is found the corners
    // are skipped and the listener still becomes handled.
    if (CEffectEntity* effect = effects->findEffect(kSilhouetteGroup)) {
      float points[4][3];
      for (int i = 0; i < 4; ++i) ReadCorner(m_data.item, kCorners[i], points[i]);
      effect->SetSubObjectName(m_data.item.nodeName);
      effect->SetSilhouetteCorners(points[0], points[1], points[2], points[3]);
      effect->SetSilhouetteModel(m_humanActor->getSkeletonModel());
    }
  }
  m_handled = true;
}

void CActionSilhouetteControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled || !m_handled) return;
  if (DancerEffectsMng* effects = m_humanActor->getDancerEffects()) effects->removeEffect(kSilhouetteGroup);
  m_handled = false;
}

}  // namespace KOV_CLIENT
