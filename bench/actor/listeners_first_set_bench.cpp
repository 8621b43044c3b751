// The first-set listeners' frame: 50 avatars of the headless engine, each
// with a handled cut (along its own spine bone), water-level and music
// listener on its action-period control, beside a hand-written loop over
// plain structs doing the same interpolations, 4x4 transforms and drift
// compares and making the same actor and engine calls; and the heap
// allocations of a frame once warm (none). The engine's journal is off.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actor/action_period_control.h"
#include "actor/human_actor_ex.h"
#include "actor/listeners/cut_listener.h"
#include "actor/listeners/music_listener.h"
#include "actor/listeners/water_level_listener.h"
#include "actor/water_level_display_control.h"
#include "bench/actor/bench_world.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/skeleton.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/avatar_entity.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kAvatars = 50;
constexpr std::int32_t kTimeMs = 1500;  // inside every period, within idle's 4 s
constexpr const char* kBone = "Bip01 Spine";
constexpr const char* kMusic = "../data/universal/action/human/idle.ani";  // a stored file stands for the music
constexpr const char* kEffect = "../resources/art/eff/web/web_pet_changing.spe";

// An avatar whose dancer effects the water-level listener moves.
class Dancer final : public CHumanActorEx {
 public:
  Dancer(ActorManager* owner, CGraphicsResMng* graphics, int index)
      : CHumanActorEx(owner, ("dancer" + std::to_string(index)).c_str()) {
    avatar = new AvatarEntity(graphics, "body" + std::to_string(index), true, 0);
    setEntity(avatar);
    m_dancerEffects = new DancerEffectsMng(nullptr, graphics, avatar, nullptr, 0, nullptr);
    water = new CAvatarWaterLevelDisplayControl(this, 0.2f);
    AddControl(water);
    control = new CActionPeriodControl(this, kActionPeriodControlName);
    AddControl(control);
  }
  AvatarEntity* avatar = nullptr;                    // the actor's
  CAvatarWaterLevelDisplayControl* water = nullptr;  // the actor's
  CActionPeriodControl* control = nullptr;           // the actor's
};

struct Dancers : bench_actor::World {
  Dancers() {
    for (int i = 0; i < kAvatars; ++i) {
      auto dancer = std::make_unique<Dancer>(owner.get(), manager, i);
      dancer->avatar->PlayAction(0, "idle", true, true);
      dancer->avatar->CommitOperations(true);
      dancer->avatar->Update(0);
      dancer->avatar->SetActionTime(kTimeMs / 1000.0f);
      ActionControlHumanCutData cut;
      cut.kind = action_period_kind::kCut;
      cut.actionName = "idle";
      cut.items.emplace_back();
      cut.items[0].begin = 0;
      cut.items[0].end = 3000;
      cut.items[0].boneName = kBone;
      cut.items[0].to = {0, 0, 1};
      cut.items[0].direction = {0, 1, 0};
      ActionControlHumanWaterLevelData water;
      water.kind = action_period_kind::kWaterLevel;
      water.actionName = "idle";
      water.items.emplace_back();
      water.items[0].end = 3000;
      water.items[0].endLevel = 0.5f;
      water.items[0].effectA = kEffect;
      ActionControlHumanMusicData music;
      music.kind = action_period_kind::kMusic;
      music.musicActionName = "idle";
      music.soundActor = dancer.get();
      music.items = {{0, 3000, kMusic, 0}};
      dancer->addActionPeriodListener(new CActionHumanCutControlListener(&cut));
      dancer->addActionPeriodListener(new CActionHumanWaterLevelControlListener(&water));
      dancer->addActionPeriodListener(new CActionHumanMusicControlListener(&music));
      dancers.push_back(std::move(dancer));
    }
  }
  ~Dancers() { dancers.clear(); }
  bool AllHandled() const {
    for (const auto& dancer : dancers)
      for (const auto& [kind, listener] : dancer->control->listeners())
        if (!listener->isHandled()) return false;
    return true;
  }
  void Frame() {
    for (const auto& dancer : dancers) dancer->control->update(16);
  }
  std::vector<std::unique_ptr<Dancer>> dancers;
};

// The same work by hand: the action and its time read from the engine's
// channel, as the control reads them each frame; the period's fraction,
// the bone's transform of the path's point and of the direction, the water
// level and its height, the music's drift; the same reads of the actor and
// calls of the engine.
struct PlainDancer {
  CSkeletonActorEx* actor;
  ZARO::IAvatarModel* model;
  ZARO::IActionChannel* channel;  // the model's main one
  CAvatarWaterLevelDisplayControl* water;
  DancerEffectsMng* effects;
  ZARO::ISoundEvent* sound;
  std::int32_t begin = 0, end = 3000;
  KOVVec3 from{0, 0, 0}, to{0, 0, 1}, direction{0, 1, 0};
  float startLevel = 0.2f, endLevel = 0.7f;
  std::string effect = kEffect;
  std::string action = "idle";  // the action of the last frame, and the one the model was told to play
};

struct PlainDancers {
  explicit PlainDancers(Dancers& dancers) {
    for (const auto& dancer : dancers.dancers) {
      ZARO::IAvatarModel* model = dancer->avatar->GetAvatarModel();
      ZARO::ISoundEvent* sound = model->GetSoundEvents()->CreateSoundEvent("ACTION_EVENT_MUSIC", kMusic, 2, 1);
      sound->SetPosition(kTimeMs);
      list.push_back({dancer.get(), model, model->GetChannel(0), dancer->water, dancer->getDancerEffects(), sound});
    }
  }
  [[gnu::noinline]] static void Update(PlainDancer& d, std::int32_t t) {
    const float f = static_cast<float>(t - d.begin) / static_cast<float>(d.end - d.begin);
    if (const KOVMat4* b = d.actor->getBoneMatrix(kBone)) {
      const float* m = b->m;
      const KOVVec3 p{d.from.x + f * (d.to.x - d.from.x), d.from.y + f * (d.to.y - d.from.y),
                      d.from.z + f * (d.to.z - d.from.z)};
      const KOVVec3 at{m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                       m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
      const KOVVec3& v = d.direction;
      const KOVVec3 facing{m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
                           m[8] * v.x + m[9] * v.y + m[10] * v.z};
      d.model->ResetRootTransform();
      d.model->SetRootTransform(at, facing);
    }
    const float level = d.startLevel + f * (d.endLevel - d.startLevel);
    d.water->setLevel(level);
    float box[7];
    d.model->GetBoundingBox(box);
    d.effects->setEffectOffset(d.effect.c_str(), 0, 0, (box[4] - box[1]) * level);
    const std::int32_t drift = (t - d.begin) - d.sound->GetPosition();
    if (drift > 100 || drift < -100) {
      d.sound->Stop();
      d.sound->SetPosition(t - d.begin);
      d.sound->Play();
    }
  }
  // Whether the channel plays the action named.
  static bool Plays(ZARO::IActionChannel* channel, const std::string& action) {
    ZARO::IAction* playing = channel->GetCurrentAction();
    return playing != nullptr && std::strcmp(action.c_str(), playing->GetName()) == 0;
  }
  void Frame() {
    for (PlainDancer& d : list) {
      // The action is the last frame's (no listener changes), and its time
      // is read while the channel plays the action the model was told to.
      if (!Plays(d.channel, d.action)) continue;
      const float seconds = Plays(d.channel, d.action) ? d.channel->GetTime() : 0.0f;
      Update(d, static_cast<std::int32_t>(std::trunc(static_cast<double>(seconds) * 1000.0)));
    }
  }
  std::vector<PlainDancer> list;
};

void BM_Goal_ListenersFirstSet(benchmark::State& state) {
  Dancers dancers;
  if (!dancers.AllHandled()) state.SkipWithError("a listener is not handled");
  PlainDancers plain(dancers);
  const double allocations = AllocationsPerRun(10, 100, [&] { dancers.Frame(); });
  bench::CompareWithAnchor(
      state, 2.0, [&] { dancers.Frame(); }, [&] { plain.Frame(); }, [] {});
  state.counters["allocs_per_frame"] = allocations;
  if (!dancers.AllHandled()) state.SkipWithError("a listener was undone");
}
BENCHMARK(BM_Goal_ListenersFirstSet);

// range(0) avatars: the cost grows with avatars x listeners.
void BM_ListenersFirstSet(benchmark::State& state) {
  Dancers dancers;
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state)
    for (std::size_t i = 0; i < count; ++i) dancers.dancers[i]->control->update(16);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_ListenersFirstSet)->Arg(10)->Arg(50);

}  // namespace
