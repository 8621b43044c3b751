// The UI-main module's exports: its interface and the test control. The
// module lives until the process ends (the stage never deletes what it was
// handed, and its windows may outlive the stage's last call); a stage that
// comes after a Shutdown gets a module of its own.
#include <vector>

#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "ui_main.h"
#include "uimain/frame_signals.h"
#include "uimain/uimain_stand_in.h"

namespace uimain {
namespace {

struct Module {
  Context context;
  UIMain main{context};
};

Module* g_module = nullptr;

// The module CreateUIMain last gave, made when there is none.
Module* CurrentModule() {
  if (g_module == nullptr) g_module = new Module();
  return g_module;
}

// A module that was shut down is kept: its stage may still call its frame's
// Shutdown after a new stage asked for a module.
Module* ModuleForAStage() {
  static auto* retired = new std::vector<Module*>();
  if (g_module != nullptr && g_module->main.IsShutDown()) {
    retired->push_back(g_module);
    g_module = nullptr;
  }
  return CurrentModule();
}

class StandIn final : public KOV_CLIENT::IUIMainStandIn {
 public:
  std::vector<std::string> Journal() override { return Here().context.journal.Lines(); }
  void ClearJournal() override { Here().context.journal.Clear(); }
  int ModuleUpdates() override { return Here().context.journal.module_updates; }
  int FrameUpdates() override { return Here().context.journal.frame_updates; }
  int DownloadValue() override { return Here().context.journal.download_value; }

  bool EmitFrameSignal(int signal, const std::string& bytes) override {
    WindowFrame* frame = Here().main.Frame();
    return frame != nullptr && frame->EmitOnFrame(signal, bytes);
  }
  bool EmitFocusSignal(bool enable) override {
    WindowFrame* frame = Here().main.Frame();
    if (frame == nullptr || !Here().context.answers.focus_dispatcher) return false;
    const std::uint8_t flag = enable ? 1 : 0;
    frame->FocusDispatcher().Emit(KOV_CLIENT::focus_signal::kLostFocusEnable, flag);
    return true;
  }

  void HoldSwitchAnswer(int status, bool hold) override {
    if (hold)
      Answers().held_statuses.insert(status);
    else
      Answers().held_statuses.erase(status);
  }
  bool AnswerSwitch(int status) override {
    StatusWindow* window = Here().main.WindowOf(status);
    if (window == nullptr) return false;
    window->AnswerSwitch();
    return true;
  }
  void SetAResourceName(int status, const std::string& name) override { Answers().a_resource_names[status] = name; }

  bool SetTest(const std::string& operation, bool answer) override {
    if (!WindowFrame::IsQuestion(operation)) return false;
    Answers().tests[operation] = answer;
    Answers().set_by_control.insert(operation);
    return true;
  }
  void SetCompanion(bool present) override { Answers().companion = present; }
  void SetReturnMode(int mode) override {
    Answers().return_mode = mode;
    Answers().set_by_control.insert("ReturnMode");
  }
  void SetClientInfo(const KOV_CLIENT::FrameClientInfo& info) override { Answers().client_info = info; }
  void SetActiveStatus(int status) override {
    Answers().active_status = status;
    Answers().set_by_control.insert("ActiveStatus");
  }
  void SetChannelMode(int mode) override {
    Answers().channel_mode = mode;
    Answers().set_by_control.insert("ChannelMode");
  }
  void SetPendingScenes(const std::vector<std::string>& scenes) override { Answers().pending_scenes = scenes; }
  void SetSimpleGcom(bool present) override { Answers().simple_gcom = present; }
  void SetSimpleGcomEvent(int type, const KOV_CLIENT::SimpleGcomEventInfo& info) override {
    Answers().gcom_event_type = type;
    Answers().gcom_event = std::make_unique<KOV_CLIENT::SimpleGcomEventInfo>(info);
  }
  void SetSimpleGcomIds(std::uint32_t first, std::uint32_t second) override {
    Answers().gcom_ids[0] = first;
    Answers().gcom_ids[1] = second;
  }
  void SetSwitchCover(bool present) override { Answers().switch_cover = present; }
  void SetFocusDispatcher(bool present) override { Answers().focus_dispatcher = present; }

  const void* HostWindowMapSeen() override { return KOV_CLIENT::TUIWnd::GetHostWndMap(); }
  const void* MusicHubSeen() override {
    KOV_CLIENT::UIGlobalSharedInterface* share = Here().main.Share();
    return share != nullptr ? share->GetTransCenter() : nullptr;
  }

 private:
  // The module a stage was given last (a shut one until the next stage asks,
  // so that its journal can be read), made when none is.
  static Module& Here() { return *CurrentModule(); }
  static uimain::Answers& Answers() { return Here().context.answers; }
};

}  // namespace
}  // namespace uimain

extern "C" __attribute__((visibility("default"))) KOV_CLIENT::I_UIMain* CreateUIMain() {
  return &uimain::ModuleForAStage()->main;
}

extern "C" __attribute__((visibility("default"))) KOV_CLIENT::IUIMainStandIn* UIMainStandIn() {
  static uimain::StandIn control;
  return &control;
}
