/*
 * Wraps the host's effect-number window and animates its value. The constructor makes a data
 * record that Create hands to the host, so SetPrefixAndSpan matters before Create, while the other
 * setters go to the native interface. StartCount only arms a count; UpdateCount, run once per
 * frame, works out the value and pushes it to the native window.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_number_res.h"

#include <new>

#include "core/assert.h"

namespace KOV_CLIENT {

TUIEffectNumberRes::TUIEffectNumberRes() { MakeWndData<EffectNumberResData>(); }

TUIEffectNumberRes::~TUIEffectNumberRes() { DeleteWndData(); }

int TUIEffectNumberRes::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  return CreateHostWnd(19, GetWndData(), parent) == 0 ? 0 : -1;
}

void TUIEffectNumberRes::SetPrefixAndSpan(const char* prefix, float span_width) {
  if (auto* data = WndDataAs<EffectNumberResData>()) {
    SetByteField(data->prefix, prefix);
    data->span_width = span_width;
  }
}

void TUIEffectNumberRes::SetNumber(int number) {
  // Only the target moves: start and elapsed time stay, so the value can jump. Halfway from 0 to
  // 100, a new target of 200 puts the count near 100 at once, not 50.
  if (m_counting) {
    m_target = number;
    return;
  }
  // Kept even without a native window, because the next StartCount begins from m_current.
  m_start = m_current = number;
  if (auto* native = NativeAs<I_EffectNumberRes>()) native->SetNumber(number);
}

void TUIEffectNumberRes::SetPrefix(const char* prefix) { ForwardTo(&I_EffectNumberRes::SetPrefix, prefix); }

void TUIEffectNumberRes::SetSpanW(float width) { ForwardTo(&I_EffectNumberRes::SetSpanW, width); }

void TUIEffectNumberRes::SetNumberAlignHost(int align) { ForwardTo(&I_EffectNumberRes::SetNumberAlign, align); }

void TUIEffectNumberRes::RefreshNumber() { ForwardTo(&I_EffectNumberRes::RefreshNumber); }

int TUIEffectNumberRes::EffectNumberCallB(int value) { return ForwardTo(&I_EffectNumberRes::EffectNumberCallB, value); }

int TUIEffectNumberRes::EffectNumberCallA(int value) { return ForwardTo(&I_EffectNumberRes::EffectNumberCallA, value); }

void TUIEffectNumberRes::StartCount(int target, int duration) {
  KOV_ASSERT(duration > 0);
  if (duration <= 0) return;
  // A restart in mid-count goes on from the value reached so far, not from the old start.
  m_start = m_current;
  m_target = target;
  m_duration = duration;
  m_elapsed = 0;
  m_counting = true;
}

void TUIEffectNumberRes::UpdateCount(int frame_ms) {
  if (!m_counting) return;
  m_elapsed += frame_ms;
  // A long frame may overshoot the duration; taking the target itself here makes the end exact,
  // free of rounding.
  if (m_elapsed >= m_duration) {
    m_counting = false;
    m_start = m_current = m_target;
  } else {
    // In single precision, in this order, truncated toward zero.
    float value = static_cast<float>(m_elapsed) / static_cast<float>(m_duration);
    // The divisor is above zero, since StartCount refuses other durations. From 10 to 20 with 100
    // of 400 elapsed: 0.25 * 10 + 10 = 12.5, shown as 12.
    value = value * static_cast<float>(m_target - m_start);
    value = value + static_cast<float>(m_start);
    m_current = static_cast<int>(value);
  }
  if (auto* native = NativeAs<I_EffectNumberRes>()) {
    native->SetNumber(m_current);
    native->RefreshNumber();
  }
}

}  // namespace KOV_CLIENT
