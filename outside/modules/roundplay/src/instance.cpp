#include "instance.h"

#include <string>

#include "journal.h"
#include "records/game_info.h"
#include "roundplay/ingame_notifier.h"

namespace roundplay {
namespace {

std::int32_t g_round_length = 0;
std::int32_t g_live = 0;

}  // namespace

Instance::Instance(KOV_CLIENT::IEngineObject* engine, std::intptr_t host_window, IComponentClient* login_component)
    : engine_(engine), host_window_(host_window), login_component_(login_component) {
  ++g_live;
}

Instance::~Instance() { --g_live; }

void Instance::init() {
  // What the instance kept, so that a test sees every bit arrived.
  Record("init engine=" + PointerText(engine_) + " host_window=" + ValueText(host_window_) +
         " login=" + PointerText(login_component_));
}

void Instance::uninit() {
  Record("uninit");
  // The client's windows and the login component may be gone after this.
  running_ = false;
  notifier_ = nullptr;
  frame_ = nullptr;
  centre_ = nullptr;
}

void Instance::release() {
  Record("release");
  delete this;
}

void Instance::set_frame_interface(KOV_CLIENT::I_WindowFrame* frame) {
  Record("set_frame_interface " + PointerText(frame));
  frame_ = frame;
}

void Instance::SetTransCenter(KOV_CLIENT::CTransCenter* centre) {
  Record("SetTransCenter " + PointerText(centre));
  centre_ = centre;
}

void Instance::SetNotifier(KOV_CLIENT::I_InGame_Notifier* notifier) {
  Record("SetNotifier " + PointerText(notifier));
  notifier_ = notifier;
}

void Instance::StartRound(const GameInfo& round) {
  if (running_) Finish(1);
  Record("StartRound song=" + std::to_string(round.m_song_id) + " level=" + std::to_string(round.m_level_id) +
         " mode=" + std::to_string(round.m_game_mode) + " players=" + std::to_string(round.m_players.size()));
  running_ = true;
  song_id_ = round.m_song_id;
  played_ = 0;
  length_ = g_round_length;
}

void Instance::TickRound(std::uint32_t frame) {
  Record("TickRound " + std::to_string(frame));
  if (!running_) return;
  ++played_;
  if (notifier_ != nullptr) {
    Record("notify OnRoundProgress " + std::to_string(played_) + " " + std::to_string(length_));
    notifier_->OnRoundProgress(played_, length_);
  }
  if (length_ > 0 && played_ >= length_) Finish(0);
}

void Instance::EndRound() {
  Record("EndRound");
  if (running_) Finish(1);
}

void Instance::Finish(std::int32_t how) {
  running_ = false;
  if (notifier_ == nullptr) return;
  Record("notify OnRoundEnd " + std::to_string(song_id_) + " " + std::to_string(how));
  notifier_->OnRoundEnd(song_id_, how);
}

void Instance::SetRoundLength(std::int32_t ticks) { g_round_length = ticks > 0 ? ticks : 0; }

std::int32_t Instance::Live() { return g_live; }

}  // namespace roundplay
