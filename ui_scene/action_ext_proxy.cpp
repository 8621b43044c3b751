/*
 * Ties an optional, owned extension to two signals of one borrowed scene. The constructor connects
 * both slots, the two handlers filter what arrives and call the extension if one is installed, and
 * Disconnect undoes the connections. With a null scene nothing is connected and both ids stay 0.
 * Disconnect has to run while the scene is still alive, because the destructor only frees the
 * extension and leaves the slots alone.
 */
#include "ui_scene/action_ext_proxy.h"

#include "actor/ui_actor_controller.h"
#include "core/signal/slot.h"
#include "scene/actor.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

int emit_signal_536896244(ISignalDispatcher& dispatcher, const char* previous, const char* avatarName,
                          const char* action) {
  return dispatcher.Emit(kActionStartedSignal, previous, avatarName, action);
}

int emit_signal_536896100(ISignalDispatcher& dispatcher, const char* avatarName) {
  return dispatcher.Emit(kBackToIdleSignal, avatarName);
}

CActionExtProxy::CActionExtProxy(TUIScene* scene) : m_pScene(scene) {
  if (m_pScene == nullptr) return;
  m_actionConnId = static_cast<std::uint32_t>(
      CSlot<kActionStartedSignal, CActionExtProxy>::Connect(*m_pScene, this, &CActionExtProxy::OnAvatarAction));
  m_commandConnId = CSlot<kSignalSceneCommand, CActionExtProxy>::Connect(*m_pScene, this, &CActionExtProxy::OnCommand);
}

CActionExtProxy::~CActionExtProxy() { ReleaseExtension(); }

void CActionExtProxy::InstallExtension(IActionExtension* extension, std::uint32_t value) {
  ReleaseExtension();
  m_pExt = extension;
  m_extValue = value;
}

void CActionExtProxy::ReleaseExtension() {
  delete m_pExt;
  m_pExt = nullptr;
  m_extValue = 0;
}

void CActionExtProxy::Disconnect() {
  ReleaseExtension();
  if (m_pScene == nullptr) return;
  // An id of 0 means not connected, so zeroing both ids below makes a second Disconnect skip these
  // calls. The command id is signed, and a negative one is skipped too.
  if (m_actionConnId != 0) m_pScene->Disconnect(kActionStartedSignal, static_cast<int>(m_actionConnId));
  if (m_commandConnId > 0) m_pScene->Disconnect(kSignalSceneCommand, m_commandConnId);
  m_actionConnId = 0;
  m_commandConnId = 0;
}

void CActionExtProxy::OnAvatarAction(const char*, const char* avatarName, const char*) {
  if (m_pScene != nullptr) {
    Actor* avatar = m_pScene->FindAvatarActor(avatarName);
    if (avatar != nullptr && !avatar->IsVisible()) return;
  }
  if (m_pExt != nullptr) m_pExt->OnAvatarAction();
}

void CActionExtProxy::OnCommand(std::string command) {
  if (command == "clear_action_tempinfo" && m_pExt != nullptr) m_pExt->ClearTempInfo();
}

}  // namespace KOV_CLIENT
