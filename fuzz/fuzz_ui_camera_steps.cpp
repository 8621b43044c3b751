// Random bytes as the steps of a UI camera record and the action times that
// drive its listener, on a scene window of the shipped default stage with
// one avatar, "girl": the first byte picks the scene (plain or a scene
// controller), whether an actor "chair" stands in it, the scene's starting
// switches and whether the run ends past the steps or before them; up to
// eight steps follow (times within 16 bits, so that they overlap and touch;
// the camera name one of the stage's, none, or a text; offsets, side shift
// and aspect as raw floats, NaN and infinities included; the flags), then
// the times, each a step of the scene's camera too. The last time lies
// outside every step. Nothing crashes, and afterwards the scene's camera
// name, its three input switches, its fixed projection, its placement
// switch and (unless an unlocked step named a camera without a chair, which
// leaves them zeroed) its drag angles are as they were.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actor/skeleton_actor_ex.h"
#include "core/math/mat4.h"
#include "core/registry/rumo_registry_access.h"
#include "fuzz/fuzz_input.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"
#include "ui_scene/tui_scene_ctrl.h"
#include "ui_scene/ui_camera_animation_listener.h"

namespace {

using namespace KOV_CLIENT;
using fuzz::Check;
using Listener = CActionHumanUICameraAnimationControlListener;

constexpr const char* kAction = "dance";
constexpr std::size_t kMaxSteps = 8;
// Past every 16-bit step time, on either side.
constexpr std::int32_t kOutside = 40000;

struct World {
  World() {
    // Missing cameras log a line each frame; the fuzzer would spend its time writing them.
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    host.journal().SetEnabled(false);
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    CEntityFactory::Instance(HostRendererOf(ui))
        ->GetGraphicsResMng()
        ->GetRenderSystem()
        ->SetRenderer(HostRendererOf(ui));
    Check(parent.CreateTopLevel(ui) == 0);
    Make(plain);
    Make(ctrl);
  }
  void Make(TUIScene& scene) {
    Check(scene.CreateChild(&parent) == 0);
    scene.LoadStage(true);
    Check(scene.InitScene());
    const UIRect rect{0, 299, 399, 0};
    scene.GetNativeWnd()->SetRect(&rect);
    Check(scene.AddAvatarActor("girl", false, KOVVec3{0, 0, 0}) != nullptr);
  }
  headless_host::Host host;
  HostUI* ui = nullptr;
  TUIWindow parent;
  TUIScene plain;
  TUISceneCtrl ctrl;
};

float Float(fuzz::Input& in) {
  const std::int32_t bits = in.Int();
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

KOVVec3 Vec(fuzz::Input& in) {
  const float x = Float(in), y = Float(in), z = Float(in);
  return {x, y, z};
}

std::int32_t Time(fuzz::Input& in) {
  const auto low = static_cast<std::uint32_t>(in.Byte());
  return static_cast<std::int16_t>(low | static_cast<std::uint32_t>(in.Byte()) << 8);
}

ActionControlHumanUICameraAnimationDataItem ReadStep(fuzz::Input& in) {
  ActionControlHumanUICameraAnimationDataItem step;
  step.beginTime = Time(in);
  step.endTime = Time(in);
  const std::uint8_t which = in.Byte();
  switch (which % 4) {
    case 0: step.cameraName = ""; break;
    case 1: step.cameraName = "hallcamera_male"; break;
    case 2: step.cameraName = "hallcamera_female"; break;
    default: step.cameraName = in.Text(); break;
  }
  const std::uint8_t flags = in.Byte();
  step.lockSceneInput = (flags & 1) != 0;
  step.skipFraming = (flags & 2) != 0;
  step.followActor = (flags & 4) != 0;
  step.resetScale = (flags & 8) != 0;
  step.keepFovRatio = (flags & 16) != 0;
  // Most steps keep their offsets and shift small, so that the avatar
  // stays where the stage can see it; the rest are raw.
  if ((flags & 32) != 0) {
    step.cameraOffset = Vec(in);
    step.actorOffset = Vec(in);
    step.sideShift = Float(in);
    step.aspectRatio = Float(in);
  } else {
    step.actorOffset = {static_cast<float>(static_cast<std::int8_t>(in.Byte())) / 16, 0, 0};
    step.sideShift = static_cast<float>(static_cast<std::int8_t>(in.Byte())) / 64;
    step.aspectRatio = static_cast<float>(in.Byte()) / 64;
  }
  return step;
}

struct SceneState {
  explicit SceneState(const TUIScene& s)
      : cameraName(s.m_cameraName),
        lock(s.LockActorZRotate),
        control(s.m_cameraControl),
        drag(s.m_mouseDragEnabled),
        fixed(s.m_fixedProjection),
        placement(s.m_placementEnabled) {
    std::memcpy(angles, s.m_dragAngles, sizeof angles);
  }
  std::string cameraName;
  bool lock, control, drag, fixed, placement;
  float angles[3];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  fuzz::Input in(data, size);
  const std::uint8_t setup = in.Byte();
  TUIScene& scene = (setup & 1) != 0 ? static_cast<TUIScene&>(world.ctrl) : world.plain;
  const bool withChair = (setup & 2) != 0;
  const bool endBefore = (setup & 64) != 0;

  // The avatar and the process-wide values as a fresh run finds them.
  Actor* girl = scene.FindAvatarActor("girl");
  const KOVMat4 identity = identity_mat4();
  girl->UpdateTransform(&identity);
  Listener::SharedAvatarMatrix() = identity;
  Listener::ApplyCounter() = 0;
  Actor* chair = nullptr;
  if (withChair) {
    chair = new Actor(scene.GetAvatarManager(), "chair");
    Check(scene.GetAvatarManager()->AddActor(chair));
  }
  scene.SetCameraName((setup & 4) != 0 ? "hallcamera_male" : "hallcamera_female");
  scene.LockActorZRotate = (setup & 8) != 0;
  scene.m_cameraControl = (setup & 16) != 0;
  scene.m_mouseDragEnabled = (setup & 32) != 0;
  scene.m_dragAngles[0] = static_cast<float>(setup) / 8;
  scene.m_dragAngles[1] = -3.0f;
  scene.m_dragAngles[2] = 2.5f;
  world.ctrl.m_depthValue = (setup & 128) != 0 ? 1.0f : 0.0f;
  const SceneState before(scene);

  ActionControlHumanUICameraAnimationData record;
  record.kind = action_period_kind::kUICameraAnimation;
  record.actionName = kAction;
  record.scene = &scene;
  for (std::size_t n = in.Byte() % (kMaxSteps + 1); n > 0; --n) record.items.push_back(ReadStep(in));
  bool anglesStay = true;
  for (const auto& step : record.items)
    if (!withChair && !step.cameraName.empty() && !step.lockSceneInput) anglesStay = false;

  {
    Listener listener(&record);
    listener.setActor(dynamic_cast<CSkeletonActorEx*>(girl));
    auto frame = [&](std::int32_t t) {
      if (listener.needHandle(kAction, t)) {
        listener.doHandle();
      } else if (listener.needUndoHandle(kAction, t)) {
        listener.undoHandle();
      }
      listener.setCurAction(kAction, t);
      scene.UpdateCamera();
    };
    while (!in.Empty()) frame(Time(in));
    frame(endBefore ? -kOutside : kOutside);
    Check(listener.currentItem() == -1 && !listener.isHandled());
  }

  const SceneState after(scene);
  Check(after.cameraName == before.cameraName);
  Check(after.lock == before.lock && after.control == before.control && after.drag == before.drag);
  Check(after.fixed == before.fixed && after.placement == before.placement);
  if (anglesStay) Check(std::memcmp(after.angles, before.angles, sizeof after.angles) == 0);

  if (chair != nullptr) {
    scene.GetAvatarManager()->RemoveActor(chair);
    delete chair;
  }
  return 0;
}
