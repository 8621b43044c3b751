/*
 * Adds animated movement, aligned to steps, to the scroll bar. Host events enter OnScroll, which
 * may start or extend an animation, records positions and then sends the signals; OnScrollRelease
 * brings the bar to rest on a multiple of m_step. GetAnimation tells which kind of movement is
 * running, and m_autoMoveDirection marks a held scroll until its release. Durations come from
 * settings, and SetStep picks the set that fits the step size.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_ani.h"

#include <algorithm>
#include <string>

#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_scroll_bar.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {
namespace {

// The host's event codes.
constexpr int kPageBack = 0, kPageForward = 1, kClickBack = 4, kClickForward = 5, kWheelBack = 7, kWheelForward = 8,
              kHeldBack = 9, kHeldForward = 10;

}  // namespace

int TUIScrollBarAni::CreateChild(TUIWnd* parent) {
  const int rc = TUIScrollBar_Adv::CreateChild(parent);
  // The parent need not be a container: the cast then gives null, and callers test m_container
  // before notifying it.
  m_container = dynamic_cast<IScrollBarAniContainer*>(parent);
  return rc;
}

int TUIScrollBarAni::Create(IUIWnd* parent) {
  if (CreateBar(11, parent) != 0) return -1;
  // Must be on for SetStep to pick a set. The durations below serve until SetStep or SetAniParams
  // replaces them.
  m_paramSetsEnabled = true;
  m_wheelDuration = 50;
  m_clickDuration = 100;
  m_pageDuration = 200;
  ReadParamSets();
  m_autoMoveDirection = 0;
  return 0;
}

void TUIScrollBarAni::ReadParamSets() {
  SettingsReader* settings = g_SettingsOf(GetHostUI());
  if (settings == nullptr) return;
  const wchar_t* section = L"ScrollbarAni";
  for (int n = 0; n < 4; ++n) {
    // Array index 0 reads the keys ending in 1, such as ClickOne1, Page1 and Wheel1.
    const std::wstring index = std::to_wstring(n + 1);
    settings->ReadInt(&m_sets[n].click, (L"ClickOne" + index).c_str(), section);
    settings->ReadInt(&m_sets[n].page, (L"Page" + index).c_str(), section);
    settings->ReadInt(&m_sets[n].wheel, (L"Wheel" + index).c_str(), section);
  }
  for (int n = 0; n < 4; ++n)
    settings->ReadInt(&m_maxUpdateTimes[n], (L"MaxUpdateTime" + std::to_wstring(n + 1)).c_str(), section);
}

int TUIScrollBarAni::Range() { return GetTotalLength() - GetPageLength(); }

// The lower limit is applied last, so a page longer than the content works: with a range of -5,
// position 3 becomes -5 and then 0.
int TUIScrollBarAni::Clamp(int position) { return std::max(std::min(position, Range()), 0); }

// With step 10, 25 gives 20, and 20 stays 20.
int TUIScrollBarAni::BoundaryBelow(int p) const { return std::max(p - p % m_step, 0); }

// Strictly above p: with step 10, both 20 and 25 give 30, unless the range ends sooner.
int TUIScrollBarAni::NextBoundaryAbove(int p) { return Clamp(p - p % m_step + m_step); }

// With step 10, 20 gives 10 and 29 gives 20; 5 would give -10 and becomes 0.
int TUIScrollBarAni::BoundaryBefore(int p) const { return std::max((p + 1) - (p + 1) % m_step - m_step, 0); }

void TUIScrollBarAni::SetStep(int step) {
  // The boundary functions divide by m_step, so zero must never be stored.
  if (step <= 0) return;
  m_step = step;
  if (!m_paramSetsEnabled) return;
  // Upper limits are inclusive: step 50 uses set 1 and step 51 uses set 2.
  const int n = step <= 20 ? 0 : step <= 50 ? 1 : step <= 100 ? 2 : 3;
  SetAniParams(m_sets[n].click, m_sets[n].page, m_sets[n].wheel, m_maxUpdateTimes[n], true);
}

// Passing false for sets_enabled keeps these durations through later SetStep calls, which then
// change only the step.
void TUIScrollBarAni::SetAniParams(int click, int page, int wheel, int max_update_time, bool sets_enabled) {
  m_clickDuration = click;
  m_pageDuration = page;
  m_wheelDuration = wheel;
  m_maxUpdateTime = max_update_time;
  m_paramSetsEnabled = sets_enabled;
}

void TUIScrollBarAni::SetAniEnable(bool enable) {
  m_aniEnable = enable;
  ForwardTo(&I_ScrollBar_Adv::SetAniEnable, enable);
  if (m_container != nullptr) m_container->OnBarScrolled();
}

int TUIScrollBarAni::PassB(int v) {  // NOLINT(bugprone-virtual-near-miss): a slot of its own
  return ForwardTo(&I_ScrollBar_Adv::PassB, v);
}
int TUIScrollBarAni::GetTotalLength() { return ForwardTo(&I_ScrollBar_Adv::GetTotalLength); }
int TUIScrollBarAni::GetPageLength() { return ForwardTo(&I_ScrollBar_Adv::GetPageLength); }

void TUIScrollBarAni::SetPos(int position) {
  const int p = Clamp(position);
  // Compared before the native position is overwritten; afterwards the two would match.
  const bool changed = GetPos() != p;
  ForwardTo(&I_ScrollBar_Adv::SetPosition, p);
  // The base version is named so that only kScroll goes out, with code -1, and this class's
  // OnScroll does not change the remembered positions. It is sent even when the position is
  // unchanged.
  TUIScrollBar_Adv::OnScroll(-1, p);
  if (m_container != nullptr) m_container->OnBarScrolled();
  if (changed) EmitSignal(wnd_signal::kScrollPosChanged, GetInstanceID());
}

void TUIScrollBarAni::StartStep(int from, int to, int duration, bool host_notice) {
  auto* animation = new TUI_AniScrollBar();
  animation->Init(this, from, to, duration, m_maxUpdateTime, host_notice);
}

void TUIScrollBarAni::OnScroll(int code, int position) {
  const int cur = GetPos();
  I_UI_Animation_Ani* current = GetAnimation();
  auto* step = dynamic_cast<TUI_AniScrollBar*>(current);
  const bool moving = dynamic_cast<TUI_AniScrollBarAutoMove*>(current) != nullptr;
  bool started = false;
  int destination = cur;
  if (m_aniEnable) {
    switch (code) {
      case kWheelForward:
      case kWheelBack: {
        const bool forward = code == kWheelForward;
        if (step != nullptr) {
          // A further wheel event lengthens the running step instead of starting a second one.
          destination = step->Extend(forward ? m_step : -m_step, m_wheelDuration);
          break;
        }
        destination = forward ? NextBoundaryAbove(position) : BoundaryBefore(position);
        // Starts only if the target lies ahead in the scroll direction, so at the end of the range
        // nothing is started.
        if (forward ? cur < destination : cur > destination) {
          StartStep(cur, destination, m_wheelDuration, true);
          started = true;
        }
        break;
      }
      case kClickForward:
      case kClickBack: {
        if (step != nullptr) break;
        const bool forward = code == kClickForward;
        destination = forward ? NextBoundaryAbove(position) : BoundaryBefore(position);
        if (forward ? cur < destination : cur > destination) {
          StartStep(cur, destination, m_clickDuration, false);
          started = true;
        }
        break;
      }
      case kPageBack:
      case kPageForward:
        if (step != nullptr) break;
        // Runs from the remembered position to where the bar stands now, so m_lastPos must not be
        // updated before the switch.
        StartStep(m_lastPos, cur, m_pageDuration, false);
        started = true;
        break;
      case kHeldForward:
      case kHeldBack: {
        if (step != nullptr || moving || m_autoMoveDirection != 0) break;
        const int sign = code == kHeldForward ? 1 : -1;
        // A zero duration moves one step at once and keeps the speed division below from dividing
        // by zero.
        if (m_clickDuration == 0) {
          SetPos(cur + sign * m_step);
          break;
        }
        auto* animation = new TUI_AniScrollBarAutoMove();
        // Signed distance per unit of duration: step 10 over 100 gives 0.1 forward and -0.1 back.
        const float speed = static_cast<float>(sign * m_step) / static_cast<float>(m_clickDuration);
        animation->Init(this, cur, 0, Range(), speed, m_maxUpdateTime);
        m_autoMoveDirection = sign;
        started = true;
        break;
      }
      default: break;
    }
  }
  if (m_lastPos != position) {
    m_prevPos = m_lastPos;
    // Stores where the movement will end, not the reported position, so the next page step starts
    // from there.
    m_lastPos = destination;
  }
  if (started) EmitSignal(wnd_signal::kScrollAnimation, GetInstanceID(), 1);
  TUIScrollBar_Adv::OnScroll(code, position);
  if (m_container != nullptr) m_container->OnBarScrolled();
  EmitSignal(wnd_signal::kScrolled, GetInstanceID());
}

void TUIScrollBarAni::OnScrollRelease(int, int b) {
  if (m_autoMoveDirection != 0) {
    SnapAutoMove();
    return;
  }
  if (!m_aniEnable || GetAnimation() != nullptr) return;
  const int cur = GetPos();
  const int base = BoundaryBelow(cur);
  if (base == cur) return;
  // A bar at 25 with step 10 goes to 30 if m_prevPos is below b, otherwise to 20.
  const int target = Clamp(m_prevPos < b ? base + m_step : base);
  if (target == cur) return;
  StartStep(cur, target, m_clickDuration, false);
}

// Does not stop the held movement but moves its limit to the next boundary in its direction: at 25
// with step 10, 30 going forward or 20 going back.
void TUIScrollBarAni::SnapAutoMove() {
  auto* animation = dynamic_cast<TUI_AniScrollBarAutoMove*>(GetAnimation());
  if (animation == nullptr) return;
  const int cur = GetPos();
  const int base = BoundaryBelow(cur);
  const int target = base != cur ? Clamp(m_autoMoveDirection > 0 ? base + m_step : base) : cur;
  if (animation->GetSpeed() > 0.0f) {
    animation->SetUpperBound(target);
  } else {
    animation->SetLowerBound(target);
  }
  m_autoMoveDirection = 0;
}

}  // namespace KOV_CLIENT
