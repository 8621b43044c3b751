/*
 * Gives a play its hold on the running game by passing requests on to the UI status function, the
 * host, the UI-main module or the game's task scheduler. GameWorld keeps only a reference to the
 * host, which must outlive it.
 */
#include "game_world.h"

#include <utility>

#include "corekit/rumo_registry.h"
#include "corekit/task_scheduler.h"
#include "os/module.h"
#include "uimain/uimain_stand_in.h"

namespace kvzk2_game {
namespace {

class Body final : public IFuncClosure {
 public:
  explicit Body(std::function<void()> body) : body_(std::move(body)) {}
  void Run(TaskToken&) override { body_(); }
  void GetResult(void*) override {}

 private:
  std::function<void()> body_;
};

}  // namespace

int GameWorld::UIStatus() { return ui_status_(); }

headless_host::UIControl* GameWorld::UI() { return headless_host::ControlOf(host_.wnd_manager()); }

std::string GameWorld::PlayingSong() { return host_.music_played().file; }

KOV_CLIENT::IUIMainStandIn* GameWorld::UIMain() {
  if (ui_main_tried_) return ui_main_;
  // Set before the load so that a failure is remembered too: later calls return null without
  // trying again.
  ui_main_tried_ = true;
  // The module's own load of it, later or before, finds this one.
  os::ModuleHandle module = os::LoadLibrary("uimain.dll");
  auto control = module != nullptr ? reinterpret_cast<KOV_CLIENT::UIMainStandInProc>(
                                         os::GetProcAddress(module, KOV_CLIENT::kUIMainStandInExport))
                                   : nullptr;
  ui_main_ = control != nullptr ? control() : nullptr;
  return ui_main_;
}

bool GameWorld::StartTask(std::function<void()> body) {
  IRumoRegistry* registry = _GetRumoRegistry();
  ITaskScheduler* scheduler = registry != nullptr ? registry->GetTaskScheduler() : nullptr;
  // A Body is made only when there is a scheduler; without one the function is dropped and the
  // answer is false.
  return scheduler != nullptr && scheduler->StartTask(new Body(std::move(body))) != 0;
}

}  // namespace kvzk2_game
