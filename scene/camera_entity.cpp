/*
 * Holds a camera's eye, look-at target, rotation and perspective on top of one engine camera.
 * Setters change stored values; OnUpdate then adds the smoothed offset and writes the effective
 * eye and look-at point, so a change shows there only after the next update. SetPosition moves the
 * eye alone, SetRotation swings the target round the eye, and LookAt derives the rotation from eye
 * and target. Calls on the renderer's current camera go through one helper that switches and
 * restores it. A new source, target, type or smoothing ends in RefreshTarget, which looks the
 * target up again and clears the samples.
 */
#include "scene/camera_entity.h"

#include <bit>
#include <cmath>
#include <limits>

#include "core/math/angles.h"
#include "core/math/fast_inv_sqrt.h"
#include "core/math/quaternion.h"
#include "engine/renderer.h"
#include "scene/camera_position_control.h"
#include "scene/camera_target.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {
namespace {

// One unit in the last place below the float nearest to 4/3.
const float kDefaultRatio = std::bit_cast<float>(std::uint32_t{0x3FAAAAAA});

ZARO::IRenderer* RendererOf(CGraphicsResMng* manager) {
  CRenderSystem* system = manager != nullptr ? manager->GetRenderSystem() : nullptr;
  return system != nullptr ? system->GetRenderer() : nullptr;
}

KOVVec3 Cross(const KOVVec3& a, const KOVVec3& b) {
  // The order of the factors sets the sign: x cross y gives +z, y cross x gives -z. LookAt relies
  // on this for its axes.
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float SquaredLength(const KOVVec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

KOVVec3 Normalised(const KOVVec3& v) {
  const float n = FastInvSqrt(SquaredLength(v));
  return {v.x * n, v.y * n, v.z * n};
}

// Milliseconds to the thousandths the samples count, saturated where the
// product leaves 32 bits (a conversion out of range is undefined).
int SampleTime(float elapsedMs) {
  const float t = elapsedMs * 1000.0f;
  // Written as a negated comparison so that NaN, for which every comparison is false, enters this
  // branch too and becomes 0. An ordinary frame of 16.5 ms passes both tests and gives 16500.
  if (!(t > static_cast<float>(std::numeric_limits<int>::min())))
    return std::isnan(t) ? 0 : std::numeric_limits<int>::min();
  // The largest int has no exact float and rounds up to 2147483648, so the test must be >=: that
  // very value would already overflow the conversion.
  if (t >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(t);
}

}  // namespace

// The base is built first, so m_position can be read for the look-at point. Placing that point one
// unit along +y gives the first SetRotation a distance of 1 to keep.
CCameraEntity::CCameraEntity(CGraphicsResMng* resMng, const std::string& name, ZARO::ICamera* camera)
    : C3DEntity(resMng, name, camera),
      m_renderer(RendererOf(resMng)),
      m_camera(camera),
      m_lookAt{m_position.x, m_position.y + 1.0f, m_position.z},
      m_positionControl(std::make_unique<CameraPositionControl>()) {
  m_positionControl->SetSmoothType(SmoothType_NONE);
  m_fov = 45.0f;
  m_ratio = kDefaultRatio;
  m_nearPlane = 1.0f;
  m_farPlane = 3000.0f;
  m_adaptedFov = 45.0f;
  // The engine is told here because SetPerspective only stores. At the default ratio, practically
  // 4:3, the adapted field of view equals the plain one, hence 45 for both.
  ApplyPerspective(45.0f, kDefaultRatio, 1.0f, 3000.0f);
  // Fills the effective points, which would otherwise stay at the origin until the first real
  // update.
  CCameraEntity::OnUpdate(0);
}

// Defined here, where CameraPositionControl is a complete type; the header only declares it, and
// the unique_ptr needs the full type to delete it.
CCameraEntity::~CCameraEntity() = default;

int CCameraEntity::GetKind() const { return entity_kind::kCamera; }

bool CCameraEntity::IsKindOf(int kind) const { return kind == entity_kind::kCamera || C3DEntity::IsKindOf(kind); }

void CCameraEntity::AttachToScene(CSceneEntity* scene) { m_scene = scene; }

void CCameraEntity::DetachFromScene(CSceneEntity*) { m_scene = nullptr; }

void CCameraEntity::OnUpdate(float elapsedMs) {
  KOVVec3 offset{0, 0, 0};
  if (m_positionControl != nullptr) offset = m_positionControl->GetOffset(SampleTime(elapsedMs), m_currentTarget);
  offset.z = 0;  // the camera follows horizontally only
  KOVVec3 position, lookAt;
  GetPosition(position);
  GetLookAt(lookAt);
  // Eye and look-at point get the same offset, so the view shifts without turning: an offset of
  // (1, -1) takes an eye at (10, 5, 2) to (11, 4, 2).
  m_effectivePosition = {position.x + offset.x, position.y + offset.y, position.z + offset.z};
  m_effectiveLookAt = {lookAt.x + offset.x, lookAt.y + offset.y, lookAt.z + offset.z};
}

// The look-at target stays where it is, so moving the eye alone changes the direction. The Move
// methods therefore shift m_lookAt themselves.
void CCameraEntity::SetPosition(const KOVVec3& position) { m_position = position; }

void CCameraEntity::SetRotation(const KOVVec3& angles) {
  KOVVec3 d;
  GetDirection(d);
  C3DEntity::SetRotation(angles);
  const float squared = SquaredLength(d);
  // The squared length times its inverse root is the length: 25 * 0.2 = 5.
  const float distance = squared * FastInvSqrt(squared);
  // Needs the base's SetRotation to have run, since m_rotation must already hold the new angles.
  // Local +y is the viewing direction.
  const KOVVec3 forward = QuatRotate(m_rotation, {0, 1, 0});
  m_lookAt = {m_position.x + forward.x * distance, m_position.y + forward.y * distance,
              m_position.z + forward.z * distance};
}

void CCameraEntity::GetDirection(KOVVec3& out) const {
  KOVVec3 position;
  GetPosition(position);
  out = {m_lookAt.x - position.x, m_lookAt.y - position.y, m_lookAt.z - position.z};
}

void CCameraEntity::LookAt(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) {
  KOVVec3 f{eye.x - target.x, eye.y - target.y, eye.z - target.z};
  const float squared = SquaredLength(f);
  const float n = FastInvSqrt(squared);
  // The product is the distance from eye to target, so the threshold is a length and not a squared
  // one.
  if (squared * n < 0.000001f) {
    f = {0, 0, 1};  // no direction: look down the z axis rather than nowhere
  } else {
    f = {f.x * n, f.y * n, f.z * n};
  }
  // f points from the target back to the eye. s is at right angles to up and f, and u is computed
  // anew from both, so a tilted up vector still gives square axes; u needs no normalising, as f
  // and s are perpendicular unit vectors. With the eye at (0, -5, 0), the target at the origin and
  // up +z, f is (0, -1, 0), s is +x and u is +z, which makes the matrix below the identity.
  const KOVVec3 s = Normalised(Cross(up, f));
  const KOVVec3 u = Cross(f, s);
  // Local x to s, local y to -f (towards the target), local z to u.
  const KOVMat3 rotation{{s.x, -f.x, u.x, s.y, -f.y, u.y, s.z, -f.z, u.z}};
  m_position = eye;
  m_lookAt = target;
  m_up = up;
  // The base's setter is called on purpose: this class's own would recompute m_lookAt from the
  // rotation and replace the exact target just stored.
  C3DEntity::SetRotation(QuaternionToEuler(QuatFromMat3(rotation)));
}

void CCameraEntity::TurnEulerAngle(const KOVVec3& axis, float KOVVec3::*angleOf, float angle) {
  if (m_camera != nullptr) m_camera->Rotate(axis, angle);
  KOVVec3 e;
  GetRotation(e);
  e.*angleOf += angle;
  // Goes through this class's SetRotation, so the look-at target swings round with the angle.
  SetRotation(e);
}

void CCameraEntity::RotateY(float angle) { TurnEulerAngle({0, 1, 0}, &KOVVec3::y, angle); }

void CCameraEntity::RotateZ(float angle) { TurnEulerAngle({0, 0, 1}, &KOVVec3::z, angle); }

void CCameraEntity::RotateX(float angle) { TurnEulerAngle({1, 0, 0}, &KOVVec3::x, angle); }

void CCameraEntity::RotateAxis(const KOVVec3& axis, float degrees) {
  if (m_camera != nullptr) m_camera->Rotate(axis, degrees);
  // The quaternion needs a unit axis, so the axis is scaled here, while the engine camera above
  // gets it as passed in.
  const float n = FastInvSqrt(SquaredLength(axis));
  // A quaternion holds half the angle: 90 degrees gives a sine and cosine of about 0.7071 each.
  const float h = degrees * kRadiansPerDegree * 0.5f;
  const float sh = std::sin(h);
  const KOVVec4 r{axis.x * n * sh, axis.y * n * sh, axis.z * n * sh, std::cos(h)};
  const KOVVec4 q = m_rotation;
  // This is the product r * q, with the new turn on the left, so it follows the rotation the
  // entity already has and the axis is taken in the world. Swapping the factors would turn about
  // the camera's own axis.
  const KOVVec4 turned{r.w * q.x + r.x * q.w + r.y * q.z - r.z * q.y, r.w * q.y + r.y * q.w + r.z * q.x - r.x * q.z,
                       r.w * q.z + r.z * q.w + r.x * q.y - r.y * q.x, r.w * q.w - r.x * q.x - r.y * q.y - r.z * q.z};
  SetRotation(QuaternionToEuler(turned));
}

void CCameraEntity::MoveZ(float d) {
  if (m_camera != nullptr) m_camera->MoveZ(d);
  SetPosition({m_position.x, m_position.y, m_position.z + d});
  // The target moves by the same amount as the eye, which keeps the direction and the rotation
  // valid.
  m_lookAt.z += d;
}

void CCameraEntity::MoveX(float d) {
  if (m_camera != nullptr) m_camera->MoveX(d);
  SetPosition({m_position.x + d, m_position.y, m_position.z});
  m_lookAt.x += d;
}

void CCameraEntity::MoveY(float d) {
  if (m_camera != nullptr) m_camera->MoveY(d);
  // The sign is turned for y alone: MoveY(2) takes a y of 10 to 8, for eye and target alike.
  SetPosition({m_position.x, m_position.y - d, m_position.z});
  m_lookAt.y -= d;
}

const KOVMat4* CCameraEntity::GetViewMatrix() const {
  return m_camera != nullptr ? m_camera->GetViewMatrix() : nullptr;
}

const KOVMat4* CCameraEntity::GetProjectionMatrix() const {
  return m_camera != nullptr ? m_camera->GetProjectionMatrix() : nullptr;
}

template <class Call>
void CCameraEntity::OnCurrentCamera(Call call) {
  // Without a renderer the call is never made. With one, the former camera is put back afterwards;
  // otherwise this one would stay current for whatever uses the renderer next.
  if (m_renderer == nullptr) return;
  ZARO::ICamera* previous = m_renderer->GetCurrentCamera();
  m_renderer->SetCurrentCamera(m_camera);
  call(m_renderer);
  m_renderer->SetCurrentCamera(previous);
}

void CCameraEntity::SetViewMatrix(const KOVMat4* matrix) {
  OnCurrentCamera([matrix](ZARO::IRenderer* renderer) { renderer->SetViewMatrix(matrix); });
}

void CCameraEntity::SetProjectionMatrix(const KOVMat4* matrix) {
  OnCurrentCamera([matrix](ZARO::IRenderer* renderer) { renderer->SetProjectionMatrix(matrix); });
}

void CCameraEntity::ApplyPerspective(float fov, float ratio, float nearPlane, float farPlane) {
  // Capturing by reference is fine because the lambda runs before OnCurrentCamera returns.
  OnCurrentCamera([&](ZARO::IRenderer* renderer) { renderer->SetPerspective(fov, ratio, nearPlane, farPlane, 0); });
}

void CCameraEntity::SetPerspective(float fov, float /*ratio*/, float nearPlane, float farPlane) {
  std::uint16_t viewport[4] = {0, 0, 0, 0};
  if (m_renderer != nullptr) m_renderer->GetViewport(viewport);
  // The height is the divisor below. It is also still 0 when there is no renderer, so in both
  // cases all the former values stay, fov and planes included.
  if (viewport[3] == 0) return;
  const float aspect = static_cast<float>(viewport[2]) / static_cast<float>(viewport[3]);
  m_fov = fov;
  m_nearPlane = nearPlane;
  m_farPlane = farPlane;
  // The adapted angle widens with the viewport: at 1920 by 1080 the aspect is 1.778, times 0.75
  // gives 1.333, and a fov of 45 becomes about 57.8 degrees. At 4:3 the factor is 1 and 45 stays
  // 45.
  m_ratio = aspect;
  // 0.75: the reciprocal of the 4:3 aspect at which the adapted fov is fov.
  m_adaptedFov = 2.0f * std::atan(std::tan(fov * 0.5f * kRadiansPerDegree) * aspect * 0.75f) * kDegreesPerRadian;
}

void CCameraEntity::GetPerspective(float& fov, float& ratio, float& nearPlane, float& farPlane) const {
  fov = m_fov;
  ratio = m_ratio;
  nearPlane = m_nearPlane;
  farPlane = m_farPlane;
}

void CCameraEntity::GetEffectivePerspective(float& fov, float& ratio, float& nearPlane, float& farPlane) const {
  GetPerspective(fov, ratio, nearPlane, farPlane);
  if (m_fovAutoChange) fov = m_adaptedFov;
}

bool CCameraEntity::SetPostProcessParam(const char* effect, const char* param, const KOVVec4& value) {
  if (effect == nullptr || param == nullptr) return false;
  // Tested before the store, because operator[] would create an entry for the effect. Together
  // with the erase in DisablePostProcess this keeps an effect from being both disabled and holding
  // parameters.
  if (m_disabledPostProcess.count(effect) != 0) return false;
  m_postProcess[effect][param] = value;
  return true;
}

void CCameraEntity::DisablePostProcess(const char* effect) {
  if (effect == nullptr) return;
  m_postProcess.erase(effect);
  m_disabledPostProcess.insert(effect);
}

void CCameraEntity::EnablePostProcess(const char* effect, bool enable) {
  if (effect == nullptr) return;
  if (!enable) {
    DisablePostProcess(effect);
    return;
  }
  m_disabledPostProcess.erase(effect);
}

void CCameraEntity::SetTargetSource(CameraTargetSource* source) {
  // Only the pointer is kept, so the source has to outlive its use here or be replaced by null
  // first. Null leaves the sample interval as it was.
  m_targetSource = source;
  if (source != nullptr && m_positionControl != nullptr)
    m_positionControl->SetSampleInterval(source->GetSampleInterval());
  RefreshTarget();
}

void CCameraEntity::ClearSamples() {
  if (m_positionControl != nullptr && m_positionControl->GetCalculator() != nullptr)
    m_positionControl->GetCalculator()->ClearSamples();
}

void CCameraEntity::SetMaxSamples(int count) {
  if (m_positionControl != nullptr) m_positionControl->SetMaxSamples(count);
}

void CCameraEntity::SetSampleInterval(int interval) {
  if (m_positionControl != nullptr) m_positionControl->SetSampleInterval(interval);
}

void CCameraEntity::RefreshTarget() {
  // Cleared first, so that a missing source or a smooth type of none leaves no former target
  // behind for OnUpdate.
  m_currentTarget = nullptr;
  if (m_targetSource != nullptr && m_smoothType != SmoothType_NONE)
    m_currentTarget = m_targetSource->FindTarget(m_targetType, &m_targets);
  ClearSamples();
}

void CCameraEntity::SetTargets(const int& id) {
  m_targets = id;
  RefreshTarget();
}

void CCameraEntity::SetTargetType(TargetType type) {
  m_targetType = type;
  RefreshTarget();
}

void CCameraEntity::SetSmoothType(SmoothType type) {
  // Stored before RefreshTarget, which reads it: changing to SmoothType_NONE drops the current
  // target, and changing back looks it up again.
  m_smoothType = type;
  if (m_positionControl != nullptr) m_positionControl->SetSmoothType(type);
  RefreshTarget();
}

}  // namespace KOV_CLIENT
