/*
 * Walks a queue of shop items and downloads the files of one item before asking for the next.
 * Start fills the queue and calls Begin, which requests the first item; from then on Update
 * requests another whenever m_in_flight is empty, and OnFinished is what empties it. m_current
 * remembers the item last requested, so that Begin can ask for it again after Stop.
 */
#include "backstage_download/shop_resource_downloader.h"

#include <vector>

#include "appearance/item_chair_resource_finder.h"
#include "appearance/item_resource_finder.h"
#include "backstage_download/ui_player_helper.h"
#include "core/log/log.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"

namespace KOV_CLIENT {
namespace {

constexpr std::int32_t kChairType = 102;

// Widened before the shift, as shifting a 32-bit value by 32 is undefined: low word 5 and high
// word 1 give 4294967301.
std::uint64_t ItemId(CShopResourceDownloader::ItemKey key) {
  return static_cast<std::uint64_t>(key.second) << 32 | key.first;
}

}  // namespace

CShopResourceDownloader::CShopResourceDownloader(IWellknown* logic, IResourceNameTable* names, IEngineObject* engine)
    : m_logic(logic), m_names(names), m_engine(engine), m_download(VFS::CreateDownload(this, 0, 100)) {}

CShopResourceDownloader::~CShopResourceDownloader() {
  if (m_download != nullptr) m_download->Release();
}

bool CShopResourceDownloader::Start() {
  InterfacePtr<IZkItemPlayer> items(m_logic);
  const IShopItemList* list = items ? items->GetShopItemList() : nullptr;
  if (list == nullptr) return false;
  if (!list->FillItemKeys(m_queue) || m_queue.empty()) return false;
  Begin();
  return true;
}

void CShopResourceDownloader::Begin() {
  if (m_queue.empty() || m_state == kRunning) return;
  // Only an idle start takes an item; after a stop m_current is still the interrupted one, and
  // taking the next would skip its remaining files.
  if (m_state == kIdle) {
    m_current = m_queue.front();
    m_queue.pop_front();
  }
  Request(m_current);
  m_state = kRunning;
  g_Log<LogCat::SystemLog, LogLevel::info>("[CShopResourceDownloader] CShopResourceDownloader started");
}

void CShopResourceDownloader::Update() {
  if (m_state != kRunning || !m_in_flight.empty() || m_queue.empty()) return;
  m_current = m_queue.front();
  m_queue.pop_front();
  Request(m_current);
}

// An item that cannot be found, or whose files are all up to date, leaves m_in_flight empty, so
// the next Update simply moves on.
void CShopResourceDownloader::Request(ItemKey key) {
  InterfacePtr<IZkItemPlayer> items(m_logic);
  const IItem* item = items ? items->FindItem(ItemId(key)) : nullptr;
  if (item == nullptr) return;
  const std::list<std::string> names = {item->GetName(UIPlayerHelper::GetPlayerCurrSex(m_logic))};
  ResourceList files;
  Item_Chair_Resource_Finder* chairs = Item_Chair_Resource_Finder::Instance(m_names, m_logic, m_engine);
  if (item->GetType() == kChairType)
    chairs->FindItemResources(names, files, ItemId(key));
  else
    Item_Resource_Finder::Instance(m_names, m_logic, m_engine)->FindItemResources(names, files, ItemId(key));
  if (m_download == nullptr) return;
  for (const std::string& file : files) {
    if (!VFS::FileNeedToUpdate(file.c_str())) continue;
    std::uint32_t id = 0;
    if (m_download->AddTask(file.c_str(), &id, 0, 0, 3)) m_in_flight[id] = file;
  }
}

// An id no longer in the table, as after Stop, erases nothing.
void CShopResourceDownloader::OnFinished(std::uint32_t task_id, bool) { m_in_flight.erase(task_id); }

void CShopResourceDownloader::Stop() {
  if (m_state != kRunning) return;
  m_state = kStopped;
  // A cancelled download never reports: waiting for its finish would hold
  // the next item for ever.
  for (const auto& [id, name] : m_in_flight)
    if (id != 0) m_download->CancelTask(id);
  m_in_flight.clear();
  g_Log<LogCat::SystemLog, LogLevel::info>("[CShopResourceDownloader] CShopResourceDownloader stop");
}

}  // namespace KOV_CLIENT
