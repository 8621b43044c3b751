#pragma once
// The finders' world: the item services stand-in as the player object, a
// headless engine whose action catalogue is the renderer's action-file
// table, a resource name table, and the services stored for each test.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actor/finder_services.h"
#include "appearance/item_chair_resource_finder.h"
#include "appearance/item_resource_finder.h"
#include "appearance/tests/support/appearance_fixture.h"
#include "engine/stand_in.h"
#include "host/host_ui.h"
#include "host/resource_name_table.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"

namespace appearance_test {

class NameTable final : public IResourceNameTable {
 public:
  class Entry final : public IResourceNameEntry {
   public:
    explicit Entry(std::string file) : file_(std::move(file)) {}
    const char* GetFileName() const override { return file_.c_str(); }

   private:
    std::string file_;
  };
  IResourceNameEntry* const* Find(const std::string& name) const override {
    const auto found = held_.find(name);
    return found != held_.end() ? &found->second : nullptr;
  }
  void Add(const std::string& name, const std::string& file) {
    entries_.push_back(std::make_unique<Entry>(file));
    held_[name] = entries_.back().get();
  }
  // A name the table holds with a null entry.
  void AddNull(const std::string& name) { held_[name] = nullptr; }

 private:
  std::vector<std::unique_ptr<Entry>> entries_;
  std::map<std::string, IResourceNameEntry*> held_;
};

// Only its presence matters to the finders.
inline KOV_CLIENT::IEngineObject* EngineToken() {
  static int token = 0;
  return reinterpret_cast<KOV_CLIENT::IEngineObject*>(&token);
}

// The actions of the tests: each action's files, and the renderer's file of
// the actions the catalogue names (flag 1 the male column, 0 the female).
constexpr const char* kActions = R"(<catalogue>
  <action id="5" name="dance_A"><file kind="0" path="Art/Action/Dance.ANI"/><file kind="0" path=""/>
    <file kind="1" path="art/action/dance_1.ani"/><extra path="Art/Extra.eff"/></action>
  <action id="6" name="no_file"><file kind="0" path="six.ani"/></action>
  <action id="7" name="period_holder"><period_entry id="1" first="a" second="Entry_One"/>
    <period_entry id="2" first="b" second=""/><period_entry id="3" first="c" second="entry3"/></action>
  <action id="8" name="linker"><link which="1" id="9"/></action>
  <action id="9" name="linked"><named_file key="2" name="named_b"/><named_file key="1" name="named_a"/>
    <named_file key="3" name=""/><effect_name key="1" name="Eff1"/><effect_name key="2" name=""/>
    <extra path="nine_extra"/><file kind="0" path="nine.ani"/></action>
</catalogue>)";

class FinderTest : public AppearanceFixture {
 protected:
  void SetUp() override {
    AppearanceFixture::SetUp();
    ASSERT_TRUE(services.LoadText(kActions));
    factory = KOV_CLIENT::CEntityFactory::Instance(engine.renderer());
    factory->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    InStore("data/universal/avatar/avatar.cat",
            "catalogue 1\naction dance_A human male Art/Dance_M.ANI\naction dance_A human female dance_f.ani\n"
            "action linked human male linked_m.ani\naction Walk_One human male Walk_m.ani\n"
            "action Walk_Two human female walk_two_f.ani\n");
    // The process-wide finders are made once, by the first test; whatever
    // they stored, each test then stores its own services.
    static const bool made = [] {
      static NameTable first_names;
      KOV_CLIENT::SetFinderServices({});
      KOV_CLIENT::Item_Resource_Finder::Instance(&first_names, nullptr, EngineToken());
      const bool items_stored = KOV_CLIENT::GetFinderServices().nameTable == &first_names &&
                                KOV_CLIENT::GetFinderServices().engine == EngineToken();
      KOV_CLIENT::SetFinderServices({});
      KOV_CLIENT::Item_Chair_Resource_Finder::Instance(nullptr, nullptr, EngineToken());
      return items_stored && KOV_CLIENT::GetFinderServices().engine == EngineToken();
    }();
    creation_stored = made;
    Store(services.Player(), EngineToken());
  }
  void TearDown() override {
    KOV_CLIENT::SetFinderServices({});
    factory->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(nullptr);
    AppearanceFixture::TearDown();
  }
  void Store(IWellknown* player, KOV_CLIENT::IEngineObject* engine_object) {
    KOV_CLIENT::SetFinderServices({&names, player, engine_object});
  }
  // Its operations read only the services, never the instance's arguments.
  static KOV_CLIENT::Item_Resource_Finder& Finder() {
    return *KOV_CLIENT::Item_Resource_Finder::Instance(nullptr, nullptr, nullptr);
  }
  static items::ItemFields Item(std::uint64_t id, std::int32_t kind) {
    items::ItemFields item;
    item.id = id;
    item.type = kind;
    item.res_info.emplace();
    return item;
  }
  std::vector<std::string> Walk(std::uint64_t id, const TProcessParam* params = nullptr) {
    KOV_CLIENT::ResourceList out;
    Finder().get_bodypart_res(params, out, id);
    return {out.begin(), out.end()};
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> lines;
    for (const corekit::LoggedLine& line : log.Lines())
      if (line.level == 500) lines.push_back(line.text);
    return lines;
  }

  headless_engine::Engine engine;
  KOV_CLIENT::CEntityFactory* factory = nullptr;
  bool creation_stored = false;
  NameTable names;
};

using Texts = std::vector<std::string>;

}  // namespace appearance_test
