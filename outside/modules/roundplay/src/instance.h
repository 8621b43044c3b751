#pragma once
// The in-round instance: it keeps what the client hands it and plays a
// round as a count of ticks, telling the notifier how far it got and when
// the round ended.
#include <cstdint>

#include "roundplay/ingame_instance.h"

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

  // Ticks a started round plays before it ends itself; 0: until EndRound.
  static void SetRoundLength(std::int32_t ticks);
  static std::int32_t Live();

 private:
  ~Instance() override;
  void Finish(std::int32_t how);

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
};

}  // namespace roundplay
