// Random text as the role-creation page's starting-items file, read by
// LoadInitAvatars on a page whose scene holds the two avatars and the two
// pets; then both sexes are dressed with every category opened and a choice
// taken from the input (also one past its list or below 0). Nothing
// crashes, the tables hold no more items than the text has entries, only
// positions with more than one item are choosable, and every item worn is
// one of its position's list.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/registry/rumo_registry_access.h"
#include "host/headless_host.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_create_newrole_scene.h"
#include "vfs/stand_in.h"
#include "xml/xml_document_cache.h"

namespace {

using namespace KOV_CLIENT;

// The failed check's line, for the report of a crashing input.
void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_initavatar: check at line %d failed\n", line);
  std::abort();
}

// A plain window (kind 16), the page and the scene's parent.
class PlainWnd : public TUIWnd {
 public:
  PlainWnd() { SetWndData(std::make_unique<WndData>()); }
  ~PlainWnd() override { DeleteWndData(); }
  int Create(IUIWnd* parent) override { return CreateHostWnd(16, GetWndData(), parent); }
};

class Page : public PlainWnd, public TUICreateNewRoleSceneHost {
 public:
  void PlayUISound(const char*, std::int32_t) override {}
  PlainWnd image;
};

struct World {
  World() : root(std::filesystem::temp_directory_path() / ("fuzz_initavatar_" + std::to_string(::getpid()))) {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    std::filesystem::create_directories(root / "config/shared/item");
    VFS::SetStoreRoot(root.string());
    host.journal().SetEnabled(false);
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    CEntityFactory::Instance(HostRendererOf(ui))
        ->GetGraphicsResMng()
        ->GetRenderSystem()
        ->SetRenderer(HostRendererOf(ui));
    Check(page.CreateTopLevel(ui) == 0 && page.image.CreateChild(&page) == 0);
    page.m_widgets.window = &page;
    page.m_widgets.scene_parent = &page.image;
    page.CreateScene();
    Check(page.m_scene != nullptr);
    page.SetupActors();
  }
  ~World() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::filesystem::path root;
  headless_host::Host host;
  HostUI* ui = nullptr;
  Page page;
};

std::size_t CountItems(const InitAvatarItems& items) {
  std::size_t n = 0;
  for (const auto& [position, list] : items) n += list.size();
  return n;
}

bool Same(const InitAvatarItem& a, const InitAvatarItem& b) {
  return a.id == b.id && a.icon == b.icon && a.path == b.path;
}

void CheckLook(TUICreateNewRoleSceneHost& page, const InitAvatarItems& items) {
  for (const auto& [position, list] : page.m_choosable_items) {
    Check(list.size() > 1);
    Check(items.count(position) == 1 && items.at(position).size() == list.size());
  }
  const InitAvatarLook look = page.GetAvatarInfo(items);
  for (const auto& [position, item] : look) {
    const auto found = items.find(position);
    Check(found != items.end() && !found->second.empty());
    const std::vector<InitAvatarItem>& list = found->second;
    const std::int32_t index = page.GetChoiceIndex(position);
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < list.size();
    Check(Same(item, inside ? list[static_cast<std::size_t>(index)] : list.front()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  std::ofstream(world.root / "config/shared/item/initavatar_newrole.xml", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  ::ReleaseCachedXmlDocuments();
  Page& page = world.page;
  // Empty beforehand, so that what the reading leaves is this input's.
  page.m_male_items.clear();
  page.m_female_items.clear();
  page.m_male_pet_parts.clear();
  page.m_female_pet_parts.clear();
  page.LoadInitAvatars();
  // Each entry takes a few bytes of text at the least.
  const std::size_t entries = CountItems(page.m_male_items) + CountItems(page.m_female_items);
  Check(entries <= size / 4);
  Check(page.m_male_pet_parts.size() + page.m_female_pet_parts.size() <= size / 4);

  std::size_t next = 0;
  for (const bool male : {true, false}) {
    page.ChooseRoleSex(male);
    const InitAvatarItems& items = male ? page.m_male_items : page.m_female_items;
    CheckLook(page, items);
    for (std::int32_t category = 0; category < kLookCategoryCount; ++category) {
      page.ShowLookChoices(true, category);
      const std::int32_t index = size > 0 ? static_cast<std::int32_t>(data[next++ % size] % 6) - 1 : 0;
      page.SelectLookChoice(index);
      Check(page.m_choice_index.size() <= 4);
      CheckLook(page, items);
    }
  }
  return 0;
}
