#pragma once
// The test control of the UI-main module's stand-in, which tests look up by
// name in the loaded module (the module never calls it).
//
// The journal holds every call the module was given, in call order, as
// "<object>.<operation>(<values>)": objects "UIMain", "Frame", "Companion",
// "Gcom", "State<status>" and "Wnd<status>" (the window of a status and what
// it did: "Wnd33.TaskMain", "Wnd33.FrameSwitch(0,33)"); pointers as "null" or
// "set", flags as 0 or 1, texts as given. What the stage calls every frame
// is kept out of it: the Update calls of the module and the frame are
// counted, the companion's download value kept, GetCompanion and
// GetPendingScenes not recorded, and SetReadyScenes recorded only when its
// values change.
#include <cstdint>
#include <string>
#include <vector>

#include "uimain/frame_companion.h"
#include "uimain/simple_gcom_view.h"

namespace KOV_CLIENT {

// The argument bytes of a frame signal in its form (uimain/frame_signals.h):
// each value appended little-endian, as the stage's slots read them.
class FrameSignalArgs {
 public:
  FrameSignalArgs& U32(std::uint32_t value) { return Append(&value, 4); }
  FrameSignalArgs& Flag(bool value) {
    const std::uint8_t byte = value ? 1 : 0;
    return Append(&byte, 1);
  }
  FrameSignalArgs& Text(const std::string& text) {
    U32(static_cast<std::uint32_t>(text.size()));
    Append(text.data(), text.size());
    const char zero = 0;
    return Append(&zero, 1);
  }
  FrameSignalArgs& Address(const void* address) {
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    const std::uint64_t wide = value;
    return Append(&wide, 8);
  }
  FrameSignalArgs& UserId(std::uint32_t first_word, std::int64_t value) {
    U32(first_word);
    return Append(&value, 8);
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  FrameSignalArgs& Append(const void* data, std::size_t length) {
    bytes_.append(static_cast<const char*>(data), length);
    return *this;
  }
  std::string bytes_;
};

// Every bool question of the frame (uimain/window_frame.h), by its
// operation's name: SetTest's names.
inline constexpr const char* kFrameQuestions[] = {
    "IsCampusAdventureOpen", "IsChristmasAdventureOpen", "IsWorldBossOpen",
    "IsMoonRabbitOpen",      "IsStarAcademyOpen",        "IsAdventureCarnivalOpen",
    "IsInCampusAdventure",   "IsInChristmasAdventure",   "IsInAdventureCarnival",
    "IsInWorldBoss",         "IsInMoonRabbit",           "IsInStarAcademy",
    "IsDanceMeetDissolved",  "IsInTrialTower",           "IsTrialTowerEnded",
    "WantsDownloadErrorBox",
};

// The module's settings: when the stage gives it the engine (SetEngine) it
// reads the host's settings of this section through the engine's settings
// reader, "UIMain.ReturnMode", "UIMain.ActiveStatus", "UIMain.ChannelMode"
// and every question by its name ("UIMain.IsWorldBossOpen", 0 or 1), each
// then its answer unless this control set that answer first. An absent
// setting keeps the default.
inline constexpr const char* kSettingsSection = "UIMain";

// It speaks of the module CreateUIMain gave last (made when there is none,
// so that answers can be set before the stage asks): after a Shutdown, of
// the shut module until the next CreateUIMain gives a new one.
class IUIMainStandIn {
 public:
  virtual std::vector<std::string> Journal() = 0;
  virtual void ClearJournal() = 0;
  // I_UIMain::Update and I_WindowFrame::Update calls so far.
  virtual int ModuleUpdates() = 0;
  virtual int FrameUpdates() = 0;
  // What the companion's SetDownloadValue was last given (0 before).
  virtual int DownloadValue() = 0;

  // Emits signal with the bytes on the frame's own window; false before the
  // frame exists.
  virtual bool EmitFrameSignal(int signal, const std::string& bytes) = 0;
  // Emits the focus dispatcher's signal (one flag); false without one.
  virtual bool EmitFocusSignal(bool enable) = 0;

  // A held status window runs its task without answering; AnswerSwitch
  // answers for it (false for a status the module does not serve).
  virtual void HoldSwitchAnswer(int status, bool hold) = 0;
  virtual bool AnswerSwitch(int status) = 0;
  // The A-resources the status window names ("" none, the default).
  virtual void SetAResourceName(int status, const std::string& name) = 0;

  // The frame's answers. Tests by operation name, every bool question of
  // the frame ("IsWorldBossOpen", "WantsDownloadErrorBox", ...), false until
  // set; false for a name the frame has no question of.
  virtual bool SetTest(const std::string& operation, bool answer) = 0;
  virtual void SetCompanion(bool present) = 0;
  virtual void SetReturnMode(int mode) = 0;
  virtual void SetClientInfo(const FrameClientInfo& info) = 0;
  virtual void SetActiveStatus(int status) = 0;
  // Also what SetChannelMode last stored.
  virtual void SetChannelMode(int mode) = 0;
  virtual void SetPendingScenes(const std::vector<std::string>& scenes) = 0;
  virtual void SetSimpleGcom(bool present) = 0;
  virtual void SetSimpleGcomEvent(int type, const SimpleGcomEventInfo& info) = 0;
  virtual void SetSimpleGcomIds(std::uint32_t first, std::uint32_t second) = 0;
  virtual void SetSwitchCover(bool present) = 0;
  virtual void SetFocusDispatcher(bool present) = 0;

  // The process-wide objects as the module reaches them: the kit's host
  // window map and the music hub of the UI shared state it was given (null
  // without one).
  virtual const void* HostWindowMapSeen() = 0;
  virtual const void* MusicHubSeen() = 0;

 protected:
  ~IUIMainStandIn() = default;
};

// The export "UIMainStandIn": the control of the module loaded.
using UIMainStandInProc = IUIMainStandIn* (*)();
inline constexpr const char* kUIMainStandInExport = "UIMainStandIn";

}  // namespace KOV_CLIENT
