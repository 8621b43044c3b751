/*
 * Runs one round at a time on engine objects it creates and releases itself. StartRound resets the
 * counters and loads a scene, the stage effect and the dancers; TickRound advances them, reports
 * progress and decides when the round is over; Finish reports the end. Ending and unloading are
 * separate steps: a round that ends itself keeps its objects until EndRound, the next StartRound,
 * uninit or destruction. Calls are journaled before they act, so the journal also shows calls that
 * had no effect.
 */
#include "instance.h"

#include <cmath>
#include <string>

#include "corekit/program_log.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "host/host_ui.h"
#include "journal.h"
#include "records/game_info.h"
#include "roundplay/ingame_notifier.h"

namespace roundplay {
namespace {

// Shared by the module's instances and copied into length_ by StartRound, so a change affects the
// next round, not the running one.
std::int32_t g_round_length = 0;
std::int32_t g_live = 0;

// The log's level for the module's own lines (info).
constexpr int kInfo = 700;

void Say(const std::string& text) { corekit::ProgramLog("roundplay", kInfo, text); }

// The layers of a level: the stage below its dancers.
constexpr int kStageLayer = 0;
constexpr int kDancerLayer = 1;

}  // namespace

Instance::Instance(KOV_CLIENT::IEngineObject* engine, std::intptr_t host_window, IComponentClient* login_component)
    : engine_(engine), host_window_(host_window), login_component_(login_component) {
  ++g_live;
}

// Unloads here too, so an instance released without uninit still gives its engine objects back.
Instance::~Instance() {
  UnloadRound();
  --g_live;
}

std::string Instance::StageFile(const std::string& stage_name) {
  return "../resources/art/stage/" + stage_name + "/" + stage_name + ".spe";
}

// Either hop may be missing; null then makes LoadRound skip the stage and dancers while the round
// still ticks.
ZARO::IRenderer* Instance::Renderer() const {
  KOV_CLIENT::IHostRenderer* host = engine_ != nullptr ? engine_->GetRenderer() : nullptr;
  return host != nullptr ? host->GetDevice() : nullptr;
}

void Instance::init() {
  // What the instance kept, so that a test sees every bit arrived.
  Record("init engine=" + PointerText(engine_) + " host_window=" + ValueText(host_window_) +
         " login=" + PointerText(login_component_));
}

void Instance::uninit() {
  Record("uninit");
  // The client's windows, the engine and the login component may be gone
  // after this.
  running_ = false;
  // No OnRoundEnd is sent for a round cut off here, because Finish is bypassed.
  UnloadRound();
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
  // Must run before song_id_ and played_ are overwritten, so that the listener hears the old
  // round's song.
  if (running_) Finish(1);
  UnloadRound();
  Record("StartRound song=" + std::to_string(round.m_song_id) + " level=" + std::to_string(round.m_level_id) +
         " mode=" + std::to_string(round.m_game_mode) + " players=" + std::to_string(round.m_players.size()));
  running_ = true;
  song_id_ = round.m_song_id;
  played_ = 0;
  length_ = g_round_length;
  LoadRound(round);
}

void Instance::LoadRound(const GameInfo& round) {
  // Cleared before the early return, otherwise a round without a renderer would inherit the
  // previous stage's length.
  length_ms_ = 0;
  ZARO::IRenderer* renderer = Renderer();
  if (renderer == nullptr) {
    Say("StartRound song " + std::to_string(round.m_song_id) + ": no renderer, the round plays no stage");
    return;
  }
  level_ = renderer->CreateScene(round.m_stage_name.c_str());
  ZARO::ISpecialEffect* stage = renderer->CreateEffect(StageFile(round.m_stage_name).c_str());
  stage_ = stage;
  if (stage != nullptr) {
    const float seconds = stage->GetAnimationLength();
    // 0.5 seconds becomes 500. A zero, negative, infinite or NaN length leaves 0, and the stage
    // then never ends the round.
    if (std::isfinite(seconds) && seconds > 0) length_ms_ = static_cast<std::uint32_t>(seconds * 1000.0f);
    if (level_ != nullptr) level_->AddObject(stage, kStageLayer);
  }
  for (const SingleRoundPlayerInfo& player : round.m_players) {
    // The record's sex: 0 male.
    ZARO::IAvatarModel* avatar = renderer->CreateAvatarModel({}, player.m_name.c_str(), player.m_sex == 0, 0);
    // A dancer that fails to load is skipped; the round goes on with the others.
    if (avatar == nullptr) continue;
    avatars_.push_back(avatar);
    if (level_ != nullptr) level_->AddObject(avatar, kDancerLayer);
  }
  Say("StartRound song " + std::to_string(round.m_song_id) + " on stage \"" + round.m_stage_name +
      "\": " + (stage_ != nullptr ? "stage loaded, " + std::to_string(length_ms_) + " ms long" : "no stage") + ", " +
      std::to_string(avatars_.size()) + " of " + std::to_string(round.m_players.size()) + " avatars loaded");
}

// Safe to repeat: the pointers are nulled and the list emptied, so a second call releases nothing.
void Instance::UnloadRound() {
  for (ZARO::IMoveObject* avatar : avatars_) avatar->Release();
  avatars_.clear();
  if (stage_ != nullptr) stage_->Release();
  stage_ = nullptr;
  if (level_ != nullptr) level_->Release();
  level_ = nullptr;
}

void Instance::TickRound(std::uint32_t frame) {
  Record("TickRound " + std::to_string(frame));
  if (!running_) return;
  // The first tick only sets the time base, so it advances the objects by 0 seconds.
  if (played_ == 0) first_frame_ = last_frame_ = frame;
  ++played_;
  // Frame values are milliseconds that wrap: only differences count.
  const float seconds = static_cast<float>(frame - last_frame_) / 1000.0f;
  last_frame_ = frame;
  if (stage_ != nullptr) stage_->Update(seconds);
  for (ZARO::IMoveObject* avatar : avatars_) avatar->Update(seconds);
  if (notifier_ != nullptr) {
    Record("notify OnRoundProgress " + std::to_string(played_) + " " + std::to_string(length_));
    notifier_->OnRoundProgress(played_, length_);
  }
  const bool ticks_done = length_ > 0 && played_ >= length_;
  // Unsigned subtraction survives the wrap: 0x000000F4 - 0xFFFFFF00 is 500. A tick count set for
  // the round switches this test off.
  const bool stage_done = length_ == 0 && length_ms_ > 0 && frame - first_frame_ >= length_ms_;
  if (ticks_done || stage_done) Finish(0);
}

void Instance::EndRound() {
  Record("EndRound");
  if (running_) Finish(1);
  UnloadRound();
}

// Clears running_ before calling the listener and leaves the objects loaded; unloading is up to
// the callers.
void Instance::Finish(std::int32_t how) {
  running_ = false;
  Say("round of song " + std::to_string(song_id_) + (how == 0 ? " played to its end" : " ended by EndRound") +
      " after " + std::to_string(played_) + " ticks");
  if (notifier_ == nullptr) return;
  Record("notify OnRoundEnd " + std::to_string(song_id_) + " " + std::to_string(how));
  notifier_->OnRoundEnd(song_id_, how);
}

void Instance::SetRoundLength(std::int32_t ticks) { g_round_length = ticks > 0 ? ticks : 0; }

std::int32_t Instance::Live() { return g_live; }

}  // namespace roundplay
