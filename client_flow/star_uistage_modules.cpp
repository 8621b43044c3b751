// The stage's outside modules: the logic service's fixtures and text
// options, the UI-main module loaded and bound (its frame, its state windows
// in their order) and the in-round module loaded on first request; each
// step's time goes to the log.
#include <cstdint>
#include <string>

#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "client_flow/star_uistage.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/slot.h"
#include "module_base/component_client.h"
#include "module_base/memory_report.h"
#include "module_base/service.h"
#include "module_base/text_options.h"
#include "os/module.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "roundplay/ingame_instance.h"
#include "uimain/frame_signals.h"
#include "uimain/ui_main.h"
#include "uimain/window_frame.h"

namespace KOV_CLIENT {
namespace {

// The line of an in-round module that gave no instance.
constexpr const char* kNoInstance = "false";

// The frame's own window and the home page's window lie above the others.
constexpr int kFrameZLevel = 11;
// The host's value of the frame window (TUIWnd::SetHostWindowValue).
constexpr int kFrameHostWindowValue = 2;

// The UI-main module's statuses in their binding order: the name the timing
// line gives, then the memory label and the loading step after some.
struct UIMainStatus {
  ClientUIStatus status;
  const char* label;
  // Null marks a row that only gets a timing line. BindUIMain tests this field alone before it
  // uses the percent and the loading text, so the three are filled in together or not at all.
  const char* memory_label = nullptr;
  int percent = 0;
  const char* loading_text = nullptr;
};
// BindUIMain walks the rows from top to bottom. The percents rise with the order, 52, 55, 60 and
// 65 after the 50 set before the frame is made, so moving a row that carries one can make the
// progress step backwards. A label is free text for the log and may differ from the status name,
// as for CUS_TUIWndComeTogether.
const UIMainStatus kUIMainStatuses[] = {
    {CUS_Zk2_WaitingRoom, "CUS_Zk2_WaitingRoom", "房间模块", 52, "正在加载房间模块..."},
    {CUS_InHall, "CUS_InHall"},
    {CUS_Zk2_Palace, "CUS_Zk2_Palace"},
    {CUS_Zk2_Rank, "CUS_Zk2_Rank"},
    {CUS_Zk2_InGame, "CUS_Zk2_InGame", "正在加载大厅模块", 55, "正在加载大厅模块..."},
    {CUS_MarriageTree, "CUS_MarriageTree"},
    {CUS_Zk2_MyHouse, "CUS_Zk2_MyHouse"},
    {CUS_Zk2_Port, "CUS_Zk2_Port", "正在加载冒险岛模块", 60, "正在加载冒险岛模块..."},
    {CUS_Zk2_Arena, "CUS_Zk2_Arena"},
    {CUS_Zk2_Global_Arena, "CUS_Zk2_Global_Arena"},
    {CUS_Zk2_PhotoStudio, "CUS_Zk2_PhotoStudio"},
    {CUS_Zk2_CLASSIC_TEACH, "CUS_Zk2_CLASSIC_TEACH"},
    {CUS_Zk2_PlayRecord, "CUS_Zk2_PlayRecord"},
    {CUS_Zk2_DressWithMap, "CUS_Zk2_DressWithMap"},
    {CUS_Zk2_VIDEO_LIVE, "CUS_Zk2_VIDEO_LIVE"},
    {CUS_Zk2_Global_Community, "CUS_Zk2_Global_Community"},
    {CUS_TUIWndComeTogether, "CUS_Zk2_ComeTogether"},
    {CUS_Zk2_New_HomePage, "CUS_Zk2_New_HomePage"},
    {CUS_Zk2_New_WorldMap, "CUS_Zk2_New_WorldMap"},
    {CUS_Entertainment_Arena, "CUS_Zk2_ENTERTAINMENT_ARENA"},
    {CUS_Zk2_SongBook, "CUS_Zk2_SongBook"},
    {CUS_Zk2_Music_Boss, "CUS_Zk2_Music_Boss"},
    {CUS_Zk2_Thriller_Paradise, "CUS_Zk2_Thriller_Paradise"},
    {CUS_Zk2_SIMPLE_GCOM, "CUS_Zk2_SIMPLE_GCOM"},
    {CUS_Zk2_Exciting_Dance_Battle, "CUS_Zk2_Exciting_Dance_Battle", "正在加载故事地图模块", 65,
     "正在加载故事地图模块..."},
};

// The unsigned subtraction, cut to 32 bits, stays right across one wrap of the tick counter: from
// 4294967290 to 10 it gives 16.
void LogDuration(const char* label, std::uint32_t since) {
  g_Log<LogCat::SystemLog, LogLevel::info>(label, static_cast<std::uint32_t>(os::GetTickCount() - since));
}

}  // namespace

// Runs its body once, though InitUIMain calls it each time. The flag is set even if the logic
// service, the login component or the engine was absent, so a later call does not make up for
// them.
void UIStgage::InitLgcDll() {
  if (m_lgc_inited) return;
  const std::uint32_t started = os::GetTickCount();
  if (m_logic_service != nullptr) m_logic_service->CreateNetFixtures();
  LogDuration("时长统计：init_ui_main：InitLgcDll：g_token_client->FullyInit(): ", started);
  void* face = nullptr;
  // QueryInterface answers 0 for success. After any other answer the pointer is put back to null,
  // so the cast below cannot pick up a leftover value.
  if (m_login_component != nullptr && m_login_component->QueryInterface(ITextOptions::kInterfaceId, &face) != 0)
    face = nullptr;
  IEngineObject* engine = Engine();
  SettingsReader* reader = engine != nullptr ? engine->GetSettingsReader() : nullptr;
  auto* options = static_cast<ITextOptions*>(face);
  if (options != nullptr) options->SetSettingsReader(reader);
  m_lgc_inited = true;
  // Gives back the reference the query obtained; the pointer is not used after this.
  if (options != nullptr) options->Release();
}

// Can be called again: once the UI-main object is there, it returns without loading or binding.
// The result is true on every path, so whether the module was really loaded is told by m_i_uimain
// and not by this value.
bool UIStgage::InitUIMain() {
  InitLgcDll();
  if (m_i_uimain != nullptr) return true;
  const std::uint32_t started = os::GetTickCount();
  InitUIMainWnd();
  g_Log<LogCat::SystemLog, LogLevel::info>("时长统计：init_ui_main：InitUIMainWnd：",
                                           static_cast<std::uint32_t>(os::GetTickCount() - started),
                                           "主界面初始化相关总时长");
  return true;
}

void UIStgage::InitUIMainWnd() {
  g_PrintMemoryUsage("before LoadUIMainLibrary");
  std::uint32_t started = os::GetTickCount();
  LoadUIMainLibrary();
  LogDuration("时长统计：init_ui_main：InitUIMainWnd：LoadUIMainLibrary：", started);
  g_PrintMemoryUsage("after LoadUIMainLibrary");
  // The member tells whether the load worked, since LoadUIMainLibrary stores the object through
  // AdoptUIMain only after every step has succeeded.
  if (m_i_uimain == nullptr) return;
  BindUIMain();
}

// A frame that exists means the binding has been done, and a second call returns early. The order
// matters: the frame first, then the status windows by the table, then the states that share the
// waiting room's, and OnFrameWindowsReady last, when all of these have been through registration.
void UIStgage::BindUIMain() {
  if (m_i_uimain == nullptr || m_frame != nullptr) return;
  Progress(50, "正在初始化主窗口界面...");
  std::uint32_t started = os::GetTickCount();
  InitWindowFrameInterface();
  LogDuration("时长统计：init_ui_main：InitUIMainWnd：InitWindowFrameInterface：", started);
  for (const UIMainStatus& bound : kUIMainStatuses) {
    started = os::GetTickCount();
    // A status for which the module has no window or no state is passed over in there; its timing
    // line and progress step still appear.
    InitFrameWindowByType(bound.status);
    // The joined string is a temporary that lives until the end of this statement, so the pointer
    // from c_str stays valid for the whole call, but must not be kept beyond it.
    LogDuration(
        ("时长统计：init_ui_main：InitUIMainWnd：InitFrameWindowByType：" + std::string(bound.label) + "：").c_str(),
        started);
    if (bound.memory_label == nullptr) continue;
    g_PrintMemoryUsage(bound.memory_label);
    Progress(bound.percent, bound.loading_text);
  }
  // The rooms that share the waiting room's state; a status bound before
  // keeps its own.
  if (CClientUIState* room = FindState(CUS_Zk2_WaitingRoom)) {
    // Has to follow the loop, which registers the waiting room's own state. Each of these statuses
    // then leads to that same state object, so they hold no separate window or data.
    for (ClientUIStatus status :
         {CUS_Zk2_WeddingRoom, CUS_Zk2_FleetRoom, CUS_Zk2_DanceRoomInfo, CUS_Zk2_WildBoss, CUS_Zk2_Peekaboo})
      RegisterState(status, room);
  }
  // The frame can be null here if the module made none, while m_i_uimain was tested on entry.
  if (m_frame != nullptr) m_frame->SetWaitingRoomWindow(m_i_uimain->GetStatusWindow(CUS_Zk2_WaitingRoom));
  m_i_uimain->OnFrameWindowsReady();
  g_PrintMemoryUsage("创建等待房间");
}

// From the module's own folder only, never through the system's search.
bool UIStgage::LoadUIMainLibrary() {
  os::ModuleHandle module = os::LoadLibrary("uimain.dll");
  if (module == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("game_handle is NULL");
    return false;
  }
  // The handle is stored and registered before the export is called, so the module stays held even
  // when the export is missing or gives no object.
  m_uimain_module = module;
  if (IRumoRegistry* registry = g_GetRumoRegistry()) registry->RegisterModuleHandle(module);
  // The export comes back as a bare address. The compiler cannot check the cast, so
  // CreateUIMainFunction must match the function in the module exactly, in its parameters, return
  // type and calling convention.
  auto create = reinterpret_cast<CreateUIMainFunction>(os::GetProcAddress(module, kCreateUIMainExport));
  I_UIMain* ui_main = create != nullptr ? create() : nullptr;
  if (ui_main == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("m_i_uimain is NULL");
    return false;
  }
  AdoptUIMain(ui_main);
  return true;
}

// Only the first object is taken; a null or a later one is ignored. It receives the stage, the
// engine and the shared objects here, before BindUIMain asks it for the frame and the status
// windows. It holds the address of the stage's own m_cond_wnd_mng, which is a member and goes with
// the stage.
void UIStgage::AdoptUIMain(I_UIMain* ui_main) {
  if (ui_main == nullptr || m_i_uimain != nullptr) return;
  m_i_uimain = ui_main;
  m_i_uimain->SetConditionedWndMng(&m_cond_wnd_mng);
  m_i_uimain->SetUIGlobalShare(g_GetUIGlobalShare());
  m_i_uimain->SetStage(this);
  m_i_uimain->SetEngine(Engine());
}

// Builds the frame in a fixed order: make the interface, connect the first signals, hand over the
// shared objects, create the window, connect the remaining signals, then call AfterCreate. A frame
// may come without a window, so each step on the window is guarded while those on the frame itself
// still run.
void UIStgage::InitWindowFrameInterface() {
  std::uint32_t started = os::GetTickCount();
  m_frame = m_i_uimain != nullptr ? m_i_uimain->CreateFrameInterface() : nullptr;
  LogDuration("时长统计：init_ui_main：InitUIMainWnd：InitWindowFrameInterface：CreateFrameInterface：", started);
  if (m_frame == nullptr) return;
  TUIWnd* frame_window = m_frame->FrameTUIWnd();
  if (frame_window != nullptr)
    CSlot<frame_signal::kReleaseLoginWindows, UIStgage>::Connect(*frame_window, this, &UIStgage::ReleaseLoginWindows);
  // This signal goes to a counter of holds: each false adds one and each true removes one, so the
  // frame has to send them in pairs.
  if (SignalDispatcher* focus = m_frame->GetFocusDispatcher())
    CSlot<focus_signal::kLostFocusEnable, UIStgage>::Connect(*focus, this, &UIStgage::enableLostFocusWnd);
  m_frame->SetCardActionDownloader(m_card_action_downloader);
  m_frame->SetBackstageDownloader(m_backstage_downloader);
  if (frame_window != nullptr) {
    // Connected before CreateTopLevel, so that whatever the window emits while it is being created
    // already reaches the stage.
    CSlot<frame_signal::kQuitting, UIStgage>::Connect(*frame_window, this, &UIStgage::SetQuitting);
    CSlot<frame_signal::kGameOver, UIStgage>::Connect(*frame_window, this, &UIStgage::notifyGameOver);
    CSlot<frame_signal::kRoomFlag, UIStgage>::Connect(*frame_window, this, &UIStgage::OnRoomFlagSignal);
    CSlot<frame_signal::kRoomValue, UIStgage>::Connect(*frame_window, this, &UIStgage::OnRoomValueSignal);
    CSlot<frame_signal::kPlayRecord, UIStgage>::Connect(*frame_window, this, &UIStgage::OnPlayRecord);
    CSlot<frame_signal::kGetStateWindow, UIStgage>::Connect(*frame_window, this, &UIStgage::OnGetStateWindow);
    CSlot<frame_signal::kRequestInRoundModule, UIStgage>::Connect(*frame_window, this,
                                                                  &UIStgage::OnRequestInRoundModule);
    CSlot<frame_signal::kSwitchChannel, UIStgage>::Connect(*frame_window, this, &UIStgage::OnSwitchChannelRequest);
    CSlot<frame_signal::kHallValue, UIStgage>::Connect(*frame_window, this, &UIStgage::OnHallValueSignal);
  }
  // The same two objects that AdoptUIMain gave to the module, so frame and module work on shared
  // data. They are set before the window is created.
  m_frame->SetUIGlobalShare(g_GetUIGlobalShare());
  m_frame->SetConditionedWndMng(&m_cond_wnd_mng);
  if (frame_window != nullptr) {
    started = os::GetTickCount();
    frame_window->CreateTopLevel(m_wndManager);
    LogDuration("时长统计：init_ui_main：InitUIMainWnd：InitWindowFrameInterface：FrameTUIWnd()->Create：", started);
    frame_window->SetHostWindowValue(kFrameHostWindowValue);
  }
  m_frame->SetFrameOption(0);
  // These handlers are connected only now, after creation: a status switch emitted while the
  // window was being created would not reach OnSwitchStatus.
  if (frame_window != nullptr) {
    frame_window->SetZLevel(kFrameZLevel);
    CSlot<state_signal::kSwitchStatus, UIStgage>::Connect(*frame_window, this, &UIStgage::OnSwitchStatus);
    CSlot<frame_signal::kLeaveGlobalCommunity, UIStgage>::Connect(*frame_window, this,
                                                                  &UIStgage::OnLeaveGlobalCommunityRequest);
    CSlot<frame_signal::kLeaveSimpleGcom, UIStgage>::Connect(*frame_window, this, &UIStgage::OnLeaveSimpleGcom);
    CSlot<frame_signal::kStatusRequestByKey, UIStgage>::Connect(*frame_window, this, &UIStgage::OnStatusRequestByKey);
  }
  m_frame->AfterCreate();
  started = os::GetTickCount();
  // The results of this and the next two getters are dropped; the calls are made for their effect,
  // and each is timed on its own so that a slow one shows in the log.
  m_frame->GetSocialGroup();
  LogDuration("时长统计：init_ui_main：InitUIMainWnd：InitWindowFrameInterface：GetSocialGroup：", started);
  started = os::GetTickCount();
  m_frame->GetNavigation();
  LogDuration("时长统计：init_ui_main：InitUIMainWnd：InitWindowFrameInterface：GetNavigation：", started);
  started = os::GetTickCount();
  m_frame->GetGiftNavigation();
  LogDuration("时长统计：init_ui_main：InitUIMainWnd：InitWindowFrameInterface：GetGiftNavigation：", started);
  // The role-creation window can be older than the frame, so it is given the frame as soon as
  // there is one.
  if (m_create_role_wnd != nullptr) m_create_role_wnd->SetFrameWindow(m_frame);
}

void UIStgage::InitFrameWindowByType(ClientUIStatus status) {
  if (m_i_uimain == nullptr) return;
  TUIWnd* window = m_i_uimain->GetStatusWindow(status);
  I_State_TUI* state = m_i_uimain->GetStatusState(status);
  // Window and state are registered as a pair. If either is missing the status stays unregistered,
  // and nothing is logged.
  if (window == nullptr || state == nullptr) return;
  RegisterModuleStateWindow(window, state, status);
  if (status == CUS_Zk2_New_HomePage) window->SetZLevel(kFrameZLevel);
}

// LoadInGameLibrary returns nothing and reports through m_ingame_instance. The instance is
// initialised before AttachInGameInstance makes it known to the UI-main object and the frame, so
// neither is handed one that has not been through init.
bool UIStgage::InitRoundPlayDll() {
  LoadInGameLibrary(m_host_window_value, m_login_component);
  if (m_ingame_instance == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>(kNoInstance);
    return false;
  }
  const std::uint32_t started = os::GetTickCount();
  m_ingame_instance->init();
  LogDuration("时长统计：init_round_play：InitRoundPlayDll：m_ingame_instance->init()：", started);
  g_PrintMemoryUsage("after roundplay init");
  AttachInGameInstance(m_ingame_instance);
  return true;
}

// From the module's own folder only, never through the system's search.
void UIStgage::LoadInGameLibrary(std::uint32_t host_window_value, IComponentClient* login_component) {
  os::ModuleHandle module = os::LoadLibrary("roundplay.dll");
  g_PrintMemoryUsage("after roundplay load");
  g_Log<LogCat::SystemLog, LogLevel::info>("game_handle ", static_cast<const void*>(module));
  // The instance member is left untouched on this path. On a first load it is still null, which
  // the caller reads as failure.
  if (module == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>(kNoInstance);
    return;
  }
  // A load after a failed one finds the module held: one reference is kept,
  // which the destructor gives back.
  if (m_ingame_module == nullptr) {
    m_ingame_module = module;
    if (IRumoRegistry* registry = g_GetRumoRegistry()) registry->RegisterModuleHandle(module);
  } else {
    os::FreeLibrary(module);
  }
  void* create = os::GetProcAddress(module, kCreateInGameInstanceExport);
  g_Log<LogCat::SystemLog, LogLevel::info>("create_ingame_instance ", static_cast<const void*>(create));
  // The module stays held although it lacks the export. m_ingame_instance remains null, so the
  // next request comes through here again, and the extra reference from that load is released
  // above.
  if (create == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>(kNoInstance);
    return;
  }
  // The address is cast to the factory's type without any check by the compiler, so the argument
  // list must match the module's. A null result passes through the dynamic_cast as null, so it
  // ends the same way as an object of another type.
  I_InGame_Instance* made = reinterpret_cast<CreateInGameInstanceProc>(create)(
      Engine(), static_cast<std::intptr_t>(host_window_value), 0, login_component);
  // Anything but the client's instance counts as none.
  m_ingame_instance = dynamic_cast<I_InGame_Instance_Client*>(made);
}

// Links the instance with the UI-main object and the frame, each only if it exists. Without a
// frame the instance is given a null frame pointer and the rest is skipped. The frame gets its
// stage before the instance, so the stage is already set when the instance arrives.
void UIStgage::AttachInGameInstance(I_InGame_Instance_Client* instance) {
  if (instance == nullptr) return;
  m_ingame_instance = instance;
  if (m_i_uimain != nullptr) m_i_uimain->SetInGameInstance(instance);
  instance->set_frame_interface(m_frame);
  if (m_frame == nullptr) return;
  m_frame->SetStage(this);
  m_frame->SetInGameInstance(instance);
}

// done: the whole address of the frame's flag.
void UIStgage::OnRequestInRoundModule(std::uint32_t value, void* done) {
  // Any value but 0 is ignored and the flag behind done is not touched. That flag is written only
  // on success, so the sender must set it to false beforehand to be able to tell a failure.
  if (value != 0) return;
  // The return value is not needed, as the member is tested next. After a failed load it is still
  // null, so every further request tries again; after a successful one the same instance is
  // reused.
  if (m_ingame_instance == nullptr) InitRoundPlayDll();
  if (m_ingame_instance != nullptr) {
    if (done != nullptr) *static_cast<bool*>(done) = true;
    return;
  }
  g_Log<LogCat::SystemLog, LogLevel::error>("open roundplay_d.dll fail");
}

}  // namespace KOV_CLIENT
