#pragma once
// The single-round test room that single mode opens instead of connecting:
// one window with the round, level-of-detail and scene lists and a start
// button, from which a tester starts a round of single_round.xml with
// locally built players. The room hands the round to an in-round instance
// it is given, ticks it while it runs and winds it up once the instance
// reports its end. In single mode it also does the per-frame work of the
// stage: the packed store, the download-resource manager, the music hub
// and its conditioned windows.
#include <cstdint>
#include <string>

#include "client_flow/test_room/single_round_config.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_drop_list.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "records/match_result_records.h"
#include "roundplay/ingame_notifier.h"
#include "ui_components/ui_conditioned_wnd/conditionedwndmng.h"

namespace KOV_CLIENT {

class FileNameConvertor;
class I_Game_Host;
class I_InGame_Companion;
class I_InGame_Instance_Client;

// The room as the game instance holds it; it never deletes the room through
// this face.
class I_UIRoom {
 public:
  // Ends a running round and hides the room; nothing otherwise.
  virtual void StopRound() = 0;
  // The room window's host window manager.
  virtual void SetWndManager(HostUI* window_manager) = 0;
  // Creates the room window without a parent; the create result.
  virtual int CreateWnd() = 0;
  virtual void Show(bool show) = 0;
  // The in-round instance and its companion, kept, not owned; a null one
  // leaves what was given before.
  virtual void SetInGameInstance(I_InGame_Instance_Client* instance, I_InGame_Companion* companion) = 0;
  // Keeps the host root; reads "Debug.SimpleRoomDefaultRoomIp", which nothing uses.
  virtual void SetHostRoot(I_Game_Host* host) = 0;
  // Ignored.
  virtual void SetUnused(void* object) = 0;
  // Each answers 0.
  virtual int UnusedA() = 0;
  virtual int UnusedB() = 0;
  virtual int UnusedC() = 0;
  // The per-frame step; true.
  virtual bool Update() = 0;
  // "".
  virtual const char* UnusedText() = 0;
  // The room window (the room itself).
  virtual TUIWnd* GetWnd() = 0;

 protected:
  ~I_UIRoom() = default;
};

class Tui_test final : public TUIFrameWnd, public I_InGame_Notifier, public I_UIRoom {
 public:
  // The round states.
  static constexpr int kIdle = 0;
  static constexpr int kRunning = 1;
  static constexpr int kEnded = 2;
  // The players a start builds at most: the file's count is a tester's, and
  // a mistyped one must not build millions.
  static constexpr int kMaxPlayers = 64;
  // The start button's window serial number.
  static constexpr int kStartButtonSerial = 4;

  Tui_test();
  // Takes its packed-name convertor out of the packed store and deletes it.
  ~Tui_test() override;

  // Installs the packed names and the conditioned windows, then creates the
  // window, reads the rounds and makes the lists and the button; the frame
  // window's -1 when it cannot be created (no control is made then).
  int Create(IUIWnd* parent) override;
  virtual void OnFrameValues(int, int) {}
  // Copies the room's result record (nothing fills it); true.
  virtual bool GetGameResult(GameResult& out);

  // I_InGame_Notifier: the module ended the round; the next Update winds it
  // up, whatever the state.
  void OnRoundEnd(std::int32_t song_id, std::int32_t how) override;
  void OnRoundProgress(std::int32_t, std::int32_t) override {}
  void OnRoundPaused() override {}
  void OnScore(std::int32_t) override {}
  void OnCombo(std::int32_t) override {}
  // Also TUIWnd's and I_UIRoom's: the room window.
  TUIWnd* GetWnd() override { return this; }
  void OnJudgement(std::int32_t, std::int32_t) override {}
  void OnRoundLeave(std::int32_t) override {}

  // I_UIRoom
  void StopRound() override;
  void SetWndManager(HostUI* window_manager) override { SetHostUI(window_manager); }
  int CreateWnd() override { return CreateChild(nullptr); }
  void Show(bool show) override { ShowWindow(show); }
  void SetInGameInstance(I_InGame_Instance_Client* instance, I_InGame_Companion* companion) override;
  void SetHostRoot(I_Game_Host* host) override;
  void SetUnused(void*) override {}
  int UnusedA() override { return 0; }
  int UnusedB() override { return 0; }
  int UnusedC() override { return 0; }
  bool Update() override;
  const char* UnusedText() override { return ""; }

  // The start of the chosen round: its record filled and its players built,
  // handed to the in-round instance (a round of mode 400 to none).
  void OnStartClick(int serial);
  void OnRoundSelected(int serial, int index);
  void OnLodSelected(int serial, int index);
  void OnSceneSelected(int serial, int index);
  // The engine's render level of detail (0 "LOD2" ... 4 "LOD0高").
  void SetLodLevel(int index);
  // Shows or hides the three lists; hiding is skipped while the setting
  // "SingleRoundTest.AlwaysShowBtn" is set. The start button stays.
  void ShowControls(bool show);

  int GetRoundState() const { return m_roundState; }
  const SingleRoundTable& GetRoundTable() const { return m_roundTable; }
  I_Game_Host* GetHostRoot() const { return m_hostRoot; }
  TUIDropList& RoundList() { return m_roundList; }
  TUIDropList& LodList() { return m_lodList; }
  TUIDropList& SceneList() { return m_sceneList; }
  TUIButton& StartButton() { return m_startButton; }
  ConditionedWndMng& CondWndMng() { return m_condWndMng; }

 private:
  // Makes the packed-name convertor, reads its at6 list and installs it in
  // the packed store, once.
  void InstallFileNameConvertor();
  // A list made under the room at that rectangle, in the room's font.
  void CreateList(TUIDropList& list, int x, int y);
  void BuildPlayers(GameInfo& round);
  std::uint32_t FrameValue() const;

  TUIDropList m_roundList;
  TUIDropList m_lodList;
  TUIDropList m_sceneList;
  TUIButton m_startButton;
  SingleRoundTable m_roundTable;
  I_InGame_Instance_Client* m_inGameInstance = nullptr;
  I_InGame_Companion* m_companion = nullptr;
  int m_roundState = kIdle;
  GameResult m_gameResult;
  ConditionedWndMng m_condWndMng;
  I_Game_Host* m_hostRoot = nullptr;
  // The conditioned windows step by the milliseconds between updates.
  std::uint32_t m_lastUpdateTick = 0;
  FileNameConvertor* m_fileNameConvertor = nullptr;  // owned
};

}  // namespace KOV_CLIENT
