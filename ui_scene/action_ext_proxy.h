#pragma once
// CActionExtProxy: hears two signals of its scene (an avatar's action
// switch, 536896244, and a command, 536887451) and passes them, with the
// scene's frame time, to an optional action extension. Nothing installs an
// extension yet; without one the proxy does nothing.
#include <cstdint>
#include <string>

class ISignalDispatcher;

namespace KOV_CLIENT {

class TUIScene;

// The scene's two re-emitted controller signals, each text written as its
// 32-bit little-endian length, its bytes and a 0 (null as empty), on the
// emitter's stack for short texts. 0.
int emit_signal_536896244(ISignalDispatcher& dispatcher, const char* previous, const char* avatarName,
                          const char* action);
int emit_signal_536896100(ISignalDispatcher& dispatcher, const char* avatarName);

class IActionExtension {
 public:
  virtual ~IActionExtension() = default;
  virtual void Update(float frameMs) = 0;
  virtual void Reserved1() {}
  virtual void OnAvatarAction() = 0;
  virtual void Reserved2() {}
  virtual void ClearTempInfo() = 0;
};

class CActionExtProxy {
 public:
  // Connects its two slots to scene's dispatcher.
  explicit CActionExtProxy(TUIScene* scene);
  // Disconnect first: the scene's dispatcher may be gone by then.
  ~CActionExtProxy();
  CActionExtProxy(const CActionExtProxy&) = delete;
  CActionExtProxy& operator=(const CActionExtProxy&) = delete;

  // Takes extension, releasing the one installed before.
  void InstallExtension(IActionExtension* extension, std::uint32_t value);
  void ReleaseExtension();
  // The extension released, then both slots off the scene.
  void Disconnect();

  // Forwarded unless the scene holds a hidden avatar of that name.
  void OnAvatarAction(const char* previous, const char* avatarName, const char* action);
  // Only "clear_action_tempinfo", exactly.
  void OnCommand(std::string command);

  IActionExtension* GetExtension() const { return m_pExt; }
  std::uint32_t GetExtensionValue() const { return m_extValue; }
  std::uint32_t GetActionConnection() const { return m_actionConnId; }
  std::int32_t GetCommandConnection() const { return m_commandConnId; }

 private:
  IActionExtension* m_pExt = nullptr;  // owned
  std::uint32_t m_extValue = 0;
  TUIScene* m_pScene;  // not owned
  std::uint32_t m_actionConnId = 0;
  std::int32_t m_commandConnId = 0;
};

}  // namespace KOV_CLIENT
