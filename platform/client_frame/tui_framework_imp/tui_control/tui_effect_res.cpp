/*
 * Drives a particle effect in a native host window. The constructor makes the data record and
 * Create passes it to the host, after which control goes through the native effect interface. The
 * effect path therefore has two ways in: SetDataEffectPath writes the record that Create will use,
 * and SetEffectPath speaks to the live window.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"

#include <new>

#include "core/assert.h"

namespace KOV_CLIENT {

TUIEffectRes::TUIEffectRes() { MakeWndData<EffectResData>(); }

TUIEffectRes::~TUIEffectRes() { DeleteWndData(); }

int TUIEffectRes::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  // A second call fails here and leaves the existing window alone. Any host failure below is also
  // reported as -1, so the host's own code is not passed on.
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  return CreateHostWnd(17, GetWndData(), parent) == 0 ? 0 : -1;
}

// Through the effect face: another kind of native window answers nothing.
int TUIEffectRes::GetHostValue2(int key) {
  auto* effect = NativeAs<I_EffectRes>();
  // A 0 can thus mean either no native effect or a real value of 0; callers cannot tell them
  // apart.
  return effect != nullptr ? effect->GetHostValue2(key) : 0;
}

void TUIEffectRes::SetEffectValue(float value) { ForwardTo(&I_EffectRes::SetEffectValue, value); }

int TUIEffectRes::EffectCallA(int value) { return ForwardTo(&I_EffectRes::EffectCallA, value); }

void TUIEffectRes::SetEffectPath(const char* path) {
  if (path == nullptr) return;
  if (auto* effect = NativeAs<I_EffectRes>()) effect->SetEffectPath(path);
}

void TUIEffectRes::SetDataEffectPath(const char* path, int, int, int, int) {
  // Changes the record only, so a window that already exists is not told of the new path here.
  if (auto* data = WndDataAs<EffectResData>()) SetByteField(data->effect_path, path);
}

void TUIEffectRes::Apply() { ForwardTo(&I_EffectRes::Apply); }
void TUIEffectRes::SetPlaying(bool playing) { ForwardTo(&I_EffectRes::SetPlaying, playing); }
void TUIEffectRes::SetScaleX(float scale) { ForwardTo(&I_EffectRes::SetScaleX, scale); }
void TUIEffectRes::SetScaleY(float scale) { ForwardTo(&I_EffectRes::SetScaleY, scale); }
void TUIEffectRes::SetLoop(int loop) { ForwardTo(&I_EffectRes::SetLoop, loop); }
void TUIEffectRes::Start() { ForwardTo(&I_EffectRes::Start); }
void TUIEffectRes::SetZoomRatio(float ratio) { ForwardTo(&I_EffectRes::SetZoomRatio, ratio); }

}  // namespace KOV_CLIENT
