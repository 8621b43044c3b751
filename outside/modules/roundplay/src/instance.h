#pragma once
// The in-round instance: it keeps what the client hands it and plays a
// round in the engine it was made with: the round's stage as a level (an
// engine scene of the stage's name holding the stage's effect) and one
// avatar model per player, advanced by the frame values it is ticked with.
// It tells the notifier how far it got, and ends the round itself once the
// stage's length has passed (a round of the test export's tick count ends
// after that many ticks instead).
#include <cstdint>
#include <string>
#include <vector>

#include "roundplay/ingame_instance.h"

namespace ZARO {
class IMoveObject;
class IRenderer;
class IScene;
}  // namespace ZARO

namespace roundplay {

class Instance final : public KOV_CLIENT::I_InGame_Instance_Client {
 public:
  Instance(KOV_CLIENT::IEngineObject* engine, std::intptr_t host_window, IComponentClient* login_component);

  void init() override;
  void uninit() override;
  void release() override;
  void set_frame_interface(KOV_CLIENT::I_WindowFrame* frame) override;
  void SetTransCenter(KOV_CLIENT::CTransCenter* centre) override;
  void SetNotifier(KOV_CLIENT::I_InGame_Notifier* notifier) override;
  void StartRound(const GameInfo& round) override;
  void TickRound(std::uint32_t frame) override;
  void EndRound() override;

  // Ticks a started round plays before it ends itself; 0: the stage's length.
  static void SetRoundLength(std::int32_t ticks);
  static std::int32_t Live();

  // The stage's effect file: "../resources/art/stage/<name>/<name>.spe".
  static std::string StageFile(const std::string& stage_name);

 private:
  ~Instance() override;
  void Finish(std::int32_t how);
  // The engine's renderer, through the engine object's host renderer; null
  // without one.
  ZARO::IRenderer* Renderer() const;
  void LoadRound(const GameInfo& round);
  // Gives the round's objects and its level back to the engine.
  void UnloadRound();

  KOV_CLIENT::IEngineObject* engine_;
  std::intptr_t host_window_;
  IComponentClient* login_component_;
  KOV_CLIENT::I_WindowFrame* frame_ = nullptr;
  KOV_CLIENT::CTransCenter* centre_ = nullptr;
  KOV_CLIENT::I_InGame_Notifier* notifier_ = nullptr;
  bool running_ = false;
  std::int32_t song_id_ = 0;
  std::int32_t played_ = 0;
  std::int32_t length_ = 0;
  // The stage's length in milliseconds of frame values; 0: open-ended.
  std::uint32_t length_ms_ = 0;
  std::uint32_t first_frame_ = 0;
  std::uint32_t last_frame_ = 0;
  ZARO::IScene* level_ = nullptr;
  ZARO::IMoveObject* stage_ = nullptr;
  std::vector<ZARO::IMoveObject*> avatars_;
};

}  // namespace roundplay
