#include "platform/client_frame/tui_framework_imp/tui_control/tui_number_res.h"

#include <new>

#include "core/assert.h"

namespace KOV_CLIENT {

TUINumberRes::TUINumberRes() { SetWndData(new (std::nothrow) NumberResData()); }

TUINumberRes::~TUINumberRes() { DeleteWndData(); }

int TUINumberRes::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  return CreateHostWnd(18, GetWndData(), parent) == 0 ? 0 : -1;
}

int TUINumberRes::NumberCallA(int value) {
  auto* number = NativeAs<I_NumberRes>();
  return number != nullptr ? number->NumberCallA(value) : 0;
}

int TUINumberRes::NumberCallB(int value) {
  auto* number = NativeAs<I_NumberRes>();
  return number != nullptr ? number->NumberCallB(value) : 0;
}

void TUINumberRes::SetNumWH(float w, float h) {
  if (auto* number = NativeAs<I_NumberRes>()) number->SetNumWH(w, h);
}
void TUINumberRes::SetNumberAlign(int align) {
  if (auto* number = NativeAs<I_NumberRes>()) number->SetNumberAlign(align);
}
void TUINumberRes::SetAlpha(float a, float b) {
  if (auto* number = NativeAs<I_NumberRes>()) number->SetAlpha(a, b);
}
void TUINumberRes::SetIsBlend(bool blend) {
  if (auto* number = NativeAs<I_NumberRes>()) number->SetIsBlend(blend);
}
void TUINumberRes::SetPrefix(const char* a, const char* b) {
  if (auto* number = NativeAs<I_NumberRes>()) number->SetPrefix(a, b);
}
void TUINumberRes::SetBlendTime(float time) {
  if (auto* number = NativeAs<I_NumberRes>()) number->SetBlendTime(time);
}
void TUINumberRes::SetNumberInterval(float interval) {
  if (auto* number = NativeAs<I_NumberRes>()) number->SetNumberInterval(interval);
}

}  // namespace KOV_CLIENT
