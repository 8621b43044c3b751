#include "platform/client_frame/avatar/textmng/text_mng.h"

namespace KOV_CLIENT {

DancerTextMng::DancerTextMng(CGraphicsResMng* graphics, CSkeletonModelEntity* target, HostUI* hostUI,
                             std::uint8_t raised)
    : m_graphics(graphics), m_raised(raised), m_target(target), m_hostUI(hostUI) {}

DancerTextMng::~DancerTextMng() = default;

void DancerTextMng::bindTarget(CSkeletonModelEntity* target) { m_target = target; }

void DancerTextMng::update(float) {}

void DancerTextMng::noOperation(std::intptr_t) {}

void DancerTextMng::setEnabled(bool on) { m_enabled = on ? 1 : 0; }

bool DancerTextMng::isEnabled() { return m_enabled != 0; }

}  // namespace KOV_CLIENT
