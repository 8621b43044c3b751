// Random and mutated action-script files started for a chair and three
// avatars (the first input byte chooses their sexes and whether the name is
// a plain one), over an action data source that knows actions with effects
// and cut data; then the step machine runs over frame times from the input,
// the random step drawn too. No crash, no leak; the machine's counters stay
// in their bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "actor/action_period_listener.h"
#include "actor/action_period_listener_factory.h"
#include "actor/action_script_helper.h"
#include "actor/finder_services.h"
#include "actor/human_actor_ex.h"
#include "core/registry/rumo_registry_access.h"
#include "engine/stand_in.h"
#include "items/stand_in.h"
#include "os/random.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "vfs/stand_in.h"

namespace {

using namespace KOV_CLIENT;

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr const char* kCatalogue = R"(<catalogue>
  <action id="1" name="wave"><effect sex="0" name="glow_m"/><effect sex="1" name="glow_f"/></action>
  <action id="2" name="bow"><cut begin="0" end="400" side="1" bone="seat" from="1,2,3" to="4,5,6" dir="0,1,0"/></action>
  <action id="3" name="idle"/>
</catalogue>)";

// The cut listeners the humans are given, over the standard forms.
class CutListener : public ActionPeriodBaseListener {
 public:
  explicit CutListener(ActionPeriodEventBaseData* data) {
    m_kind = data->kind;
    m_name = data->actionName;
  }
  void onActionChange(const std::string& from, const std::string& to) override {
    standardOnActionChange(from, to, m_name);
  }
  bool needHandle(const std::string& name, std::int32_t t) override { return standardNeedHandle(name, t, m_name); }
  bool needUndoHandle(const std::string& name, std::int32_t t) override {
    return standardNeedUndoHandle(name, t, m_name);
  }
  bool isActionMatch(std::string name) override { return standardIsActionMatch(name, m_name); }
  bool isInPeriod(std::int32_t t) override { return t >= 0 && t < 400; }
  void stopHandle() override { standardStopHandle(); }

 private:
  std::string m_name;
};

struct World {
  World() : root(std::filesystem::temp_directory_path() / ("fuzz_action_script_" + std::to_string(::getpid()))) {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    std::filesystem::create_directories(root / "config/shared/interact/action_script");
    VFS::SetStoreRoot(root.string());
    Check(services.LoadText(kCatalogue));
    SetFinderServices({nullptr, services.Player(), nullptr});
    resMng = CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng();
    owner = std::make_unique<ActorManager>(resMng, nullptr);
    chair = std::make_unique<CSkeletonActorEx>(owner.get(), "chair");
    for (int i = 0; i < 3; ++i)
      humans[i] = std::make_unique<CHumanActorEx>(owner.get(), ("avatar" + std::to_string(i)).c_str());
    g_SetActionPeriodListenerCreator(action_period_kind::kCut, [](ActionPeriodEventBaseData* data) {
      return static_cast<IActionPeriodListener*>(new CutListener(data));
    });
  }
  ~World() {
    SetFinderServices({});
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::filesystem::path root;
  items::StandIn services;
  headless_engine::Engine engine;
  CGraphicsResMng* resMng = nullptr;
  std::unique_ptr<ActorManager> owner;
  std::unique_ptr<CSkeletonActorEx> chair;
  std::unique_ptr<CHumanActorEx> humans[3];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  if (size < 9) return 0;
  const std::uint8_t choice = data[0];
  const std::filesystem::path file = world.root / "config/shared/interact/action_script/fuzz.xml";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 9), std::streamsize(size - 9));

  ActionScriptPlayers players;
  players[0] = {-1, world.chair.get()};
  for (int i = 0; i < 3; ++i) {
    const int sex = (choice >> (2 * i)) & 3;  // 3: none, as -1
    if (sex == 2) continue;                   // the participant is missing
    players[i + 1] = {sex == 3 ? -1 : sex, (choice & 0x40) != 0 && i == 1 ? nullptr : world.humans[i].get()};
  }
  ActionScriptHelper helper;
  Check(helper.startScript((choice & 0x80) != 0 ? "../fuzz.xml" : "fuzz.xml", players));
  Check(world.services.OpenReferences() == 0);
  os::SeedRand15(choice);
  // Frame times from the next eight bytes: 0 to 510 ms, and INT32_MAX for
  // 0xff so that step times at the 32-bit bound are reached.
  for (int round = 0; round < 4; ++round) {
    for (std::size_t i = 1; i < 9; ++i) {
      const std::int32_t ms = data[i] == 0xff ? INT32_MAX : data[i] * 2;
      helper.update(ms);
      Check(helper.getSkippedFrames() >= 0 && helper.getSkippedFrames() <= ActionScriptHelper::kMaxSkippedFrames);
      Check(helper.getElapsed() >= 0);
    }
  }
  const std::vector<ActionScriptEntry> entries = helper.getEntries();  // deep copies, freed here
  for (const ActionScriptEntry& entry : entries)
    for (const auto& period : entry.periodData) Check(period != nullptr);
  return 0;
}
