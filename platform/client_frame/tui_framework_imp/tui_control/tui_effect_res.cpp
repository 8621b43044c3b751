#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"

#include <new>

#include "core/assert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_text.h"

namespace KOV_CLIENT {

TUIEffectRes::TUIEffectRes() { SetWndData(new (std::nothrow) EffectResData()); }

TUIEffectRes::~TUIEffectRes() { DeleteWndData(); }

int TUIEffectRes::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  return CreateHostWnd(17, GetWndData(), parent) == 0 ? 0 : -1;
}

int TUIEffectRes::GetHostValue2(int key) {
  auto* effect = NativeAs<I_EffectRes>();
  return effect != nullptr ? effect->GetHostValue2(key) : 0;
}

void TUIEffectRes::SetEffectValue(float value) {
  if (auto* effect = NativeAs<I_EffectRes>()) effect->SetEffectValue(value);
}

int TUIEffectRes::EffectCallA(int value) {
  auto* effect = NativeAs<I_EffectRes>();
  return effect != nullptr ? effect->EffectCallA(value) : 0;
}

void TUIEffectRes::SetEffectPath(const char* path) {
  if (path == nullptr) return;
  if (auto* effect = NativeAs<I_EffectRes>()) effect->SetEffectPath(path);
}

void TUIEffectRes::SetDataEffectPath(const char* path, int, int, int, int) {
  if (auto* data = WndDataAs<EffectResData>()) g_SetDataBytes(data->effect_path, path);
}

void TUIEffectRes::Apply() {
  if (auto* effect = NativeAs<I_EffectRes>()) effect->Apply();
}
void TUIEffectRes::SetPlaying(bool playing) {
  if (auto* effect = NativeAs<I_EffectRes>()) effect->SetPlaying(playing);
}
void TUIEffectRes::SetScaleX(float scale) {
  if (auto* effect = NativeAs<I_EffectRes>()) effect->SetScaleX(scale);
}
void TUIEffectRes::SetScaleY(float scale) {
  if (auto* effect = NativeAs<I_EffectRes>()) effect->SetScaleY(scale);
}
void TUIEffectRes::SetLoop(int loop) {
  if (auto* effect = NativeAs<I_EffectRes>()) effect->SetLoop(loop);
}
void TUIEffectRes::Start() {
  if (auto* effect = NativeAs<I_EffectRes>()) effect->Start();
}

}  // namespace KOV_CLIENT
