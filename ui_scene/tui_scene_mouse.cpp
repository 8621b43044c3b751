// The scene's mouse input: cursors, the points kept for picking, the hover
// record's button and leave states, drags that move the camera or turn and
// tilt the actors on show, and the wheel's zoom.
#include <cstdint>
#include <string>
#include <utility>

#include "core/math/angles.h"
#include "host/host_ui.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
// A right drag's point that stands for no position.
constexpr std::int32_t kNoPoint = -5000;
// A wheel step's share of the wheel factor.
constexpr float kWheelStep = 0.02f;
// The orbit: an angle per pixel at speed 20.
constexpr float kOrbitPixelsPerRadian = 141.37167f;
constexpr float kOrbitSpeedUnit = 20.0f;
constexpr const wchar_t* kNormalCursor = L"NormalCursor";
// The hover states the buttons and the leave announce.
constexpr std::int32_t kHoverOff = 0;
constexpr std::int32_t kHoverLeftClick = 2;
constexpr std::int32_t kHoverRightClick = 3;
constexpr std::int32_t kHoverLeftDown = 4;
constexpr std::int32_t kHoverRightDown = 5;

// x in the low and y in the high 16 bits, each signed.
std::int32_t PointX(int point) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(point) & 0xFFFFu); }
// Going through the unsigned type keeps the shift free of sign bits, and the 16-bit cast then
// restores the sign. The point 0xFFFF0005 gives x 5 and y -1, so positions left of or below the
// origin survive.
std::int32_t PointY(int point) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(point) >> 16); }

}  // namespace

void TUIScene::OnHostEventD(int button, int point) { OnMouseDrag(button, PointX(point), PointY(point)); }
void TUIScene::OnHostEventE(int button, int point) { OnButtonDown(button, PointX(point), PointY(point)); }
void TUIScene::OnHostEventF(int button, int point) { OnButtonUp(button, PointX(point), PointY(point)); }
void TUIScene::OnHostEventH(int point) { OnMouseMove(PointX(point), PointY(point)); }

void TUIScene::OnMouseEnter() {
  TUIWnd::OnMouseEnter();
  if (!m_switchCursor) return;
  if (HostUI* host = GetHostUI()) host->SetCursor(m_pressCursor.c_str(), 0);
}

void TUIScene::OnMouseLeave() {
  TUIWnd::OnMouseLeave();
  HostUI* host = GetHostUI();
  if (host != nullptr && !host->QueryPointerState() && m_switchCursor) host->SetCursor(kNormalCursor, 0);
  // The exchange empties the record before the signal goes out, so a handler already finds nothing
  // hovered and a second leave announces nothing.
  if (!m_hover.name.empty()) EmitHover(std::exchange(m_hover, SceneHoverRecord{}), kHoverOff);
  if (!m_hoverStageObject.empty())
    Emit(kSignalHoverStageObject, std::exchange(m_hoverStageObject, std::string()), kHoverOff);
}

// Points are only appended here; PickAt and HoverStageObject later read just the newest one.
void TUIScene::OnMouseMove(std::int32_t x, std::int32_t y) { m_mousePoints.emplace_back(x, y); }

void TUIScene::OnButtonDown(std::int32_t button, std::int32_t x, std::int32_t y) {
  m_buttonDown = true;
  if (m_switchCursor)
    if (HostUI* host = GetHostUI()) host->SetCursor(m_fightCursor.c_str(), 0);
  m_mousePoints.emplace_back(x, y);
  // The press point becomes the drag's starting point, so the first drag event measures its
  // distance from here.
  m_lastMouseX = x;
  m_lastMouseY = y;
  if (!m_hover.name.empty()) EmitHover(m_hover, button == kRightButton ? kHoverRightDown : kHoverLeftDown);
}

// The release position is not used: the click goes to whatever the hover records hold at this
// moment.
void TUIScene::OnButtonUp(std::int32_t button, std::int32_t /*x*/, std::int32_t /*y*/) {
  HostUI* host = GetHostUI();
  if (m_switchCursor && host != nullptr) host->SetCursor(m_pressCursor.c_str(), 0);
  if (!m_hover.name.empty()) {
    if (button == kRightButton) {
      EmitHover(m_hover, kHoverRightClick);
    } else {
      // Only a left click on a hovered actor is reported to the window registry, and that happens
      // before the signal is emitted.
      if (IHostWindowRegistry* registry = host != nullptr ? host->GetWindowRegistry() : nullptr)
        registry->ReportClick(this, m_hover.name.c_str());
      EmitHover(m_hover, kHoverLeftClick);
    }
  }
  if (!m_hoverStageObject.empty())
    Emit(kSignalHoverStageObject, m_hoverStageObject, button == kRightButton ? kHoverRightClick : kHoverLeftClick);
  // Cleared last, so the flag still reads true while the click signals are emitted.
  m_buttonDown = false;
}

void TUIScene::OnMouseDrag(std::int32_t button, std::int32_t x, std::int32_t y) {
  if (!m_mouseDragEnabled) return;
  if (button == kRightButton) {
    // Both coordinates must be the marker value. Returning before the last point is updated lets
    // the next real position measure from the last real one.
    if (!m_rightDragEnabled || (x == kNoPoint && y == kNoPoint)) return;
    const std::int32_t dx = x - m_lastMouseX, dy = y - m_lastMouseY;
    m_lastMouseX = x;
    m_lastMouseY = y;
    // Mode 0 uses only the vertical distance and mode 1 only the horizontal one. Any other mode
    // just moves the last point along.
    if (m_rightDragMode == 0) {
      ApplyMouseDrag(0.0f, 0.0f, m_rightDragFactor * static_cast<float>(dy), true);
    } else if (m_rightDragMode == 1 && dx != 0) {
      // A speed of zero or less is replaced in the member itself, so later drags also start from
      // 1.
      if (m_orbitSpeed <= 0) m_orbitSpeed = 1;
      // At speed 20 a drag of 141 pixels passes about 1.0, and at speed 10 about 0.5.
      OrbitCamera(static_cast<float>(m_orbitSpeed) / kOrbitSpeedUnit *
                  (static_cast<float>(dx) / kOrbitPixelsPerRadian));
    }
    return;
  }
  if (button != kLeftButton) return;
  const std::int32_t dx = x - m_lastMouseX, dy = y - m_lastMouseY;
  m_lastMouseX = x;
  m_lastMouseY = y;
  // The horizontal distance is negated, so with a positive factor a drag to the right gives a
  // negative turn. A dx of 10 with a factor of 0.01 gives about -5.7 degrees.
  const float turn = static_cast<float>(-dx) * m_leftDragFactorX * kDegreesPerRadian;
  const float tilt = static_cast<float>(dy) * m_leftDragFactorY * kDegreesPerRadian;
  TiltAvatar(m_dragAvatarName.c_str(), tilt);
  UpdateActorPlacement(m_dragAvatarName.c_str(), turn);
  TiltPet(m_dragPetName.c_str(), tilt);
  TurnPet(m_dragPetName.c_str(), turn);
  // The seat placement runs after the first avatar has been tilted and turned, and uses its name
  // only; the second avatar below gets no such step.
  if (!m_noChairFollow) PlaceOnChairSeatBones(m_dragAvatarName.c_str());
  TiltAvatar(m_dragAvatarName2.c_str(), tilt);
  UpdateActorPlacement(m_dragAvatarName2.c_str(), turn);
}

// The wheel needs the general drag switch as well as its own. The flag is true only while
// ApplyMouseDrag runs, which tells a wheel step from a drag. A delta of 120 with a factor of 1
// passes 2.4.
void TUIScene::OnMouseWheel(std::int32_t delta) {
  if (!m_mouseDragEnabled || !m_wheelEnabled) return;
  m_inWheel = true;
  ApplyMouseDrag(0.0f, static_cast<float>(delta) * m_wheelFactor * kWheelStep, 0.0f, true);
  m_inWheel = false;
}

}  // namespace KOV_CLIENT
