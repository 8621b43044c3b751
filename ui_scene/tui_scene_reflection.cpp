/*
 * Puts three window classes into the reflection registry, each record tying a name to its type,
 * its base and a creator. The records run from base to derived, so the second and third name a
 * base recorded just above them.
 */
#include "ui_scene/tui_scene_reflection.h"

#include "core/reflection/register.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_custom_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_reflected_classes.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

void InitTUISceneReflection() {
  oxa::reflection::Record<TUICustomWnd, TUIWnd>("TUICustomWnd").Creator(&NewWidgetInstance<TUICustomWnd>);
  oxa::reflection::Record<TUICustomDrawWnd, TUICustomWnd>("TUICustomDrawWnd")
      .Creator(&NewWidgetInstance<TUICustomDrawWnd>);
  oxa::reflection::Record<TUIScene, TUICustomDrawWnd>("TUIScene").Creator(&NewWidgetInstance<TUIScene>);
}

}  // namespace KOV_CLIENT
