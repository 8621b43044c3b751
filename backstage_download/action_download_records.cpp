/*
 * Keeps the books for action downloads that other code requests. Holders write download ids into
 * the tables and records; when a download ends, OnResourceDownloaded uses that id to find the
 * action or pose it served. The card downloader fills its records in LoadConfig, which Init runs,
 * so ids can be entered only after that.
 */
#include "backstage_download/action_download_records.h"

#include <memory>

#include "core/log/log.h"
#include "core/variant/variant.h"
#include "core/variant/variant_getters.h"
#include "host/host_ui.h"
#include "host/pose_config.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {
namespace {

const char* const kPveStandActions[] = {"Pve_warrior_stand", "Pve_mage_stand", "Pve_archer_stand", "Pve_priest_stand"};

std::int32_t IntOf(const variant& pose, const char* name) {
  int value = 0;
  // A failed parse may have stored part of a number.
  if (ParseVariantText<int>(pose.ChildByName(name), &value) != 0) value = 0;
  return value;
}

}  // namespace

CInteractActionDownloader::CInteractActionDownloader(HostUI* host, int)
    : m_host(host),
      m_downloads(host != nullptr ? host->GetAResourceManager() : nullptr),
      m_config(host != nullptr ? host->GetSceneObject() : nullptr) {}

void CInteractActionDownloader::OnResourceDownloaded(std::uint32_t download_id, bool ok) {
  const auto found = m_download_table.find(download_id);
  // 0 stands for a download that is not in the table. The action is copied out here because the
  // entry is erased below. With 7 mapped to 300, a successful download 7 puts 300 in m_loaded.
  const std::uint32_t action = found != m_download_table.end() ? found->second : 0;
  if (ok) {
    if (action != 0) m_loaded.insert(action);
  } else {
    g_Log<LogCat::SystemLog, LogLevel::error>("[Interact Download] Download failed, download task id = ", download_id,
                                              " action_id = ", action);
    if (action != 0) m_failed.insert(action);
  }
  m_request_table.erase(action);
  m_download_table.erase(download_id);
}

// Two poses with id 5 leave only the later one, replaced as a whole and not merged. Poses without
// a usable id all share key 0, so just the last of them remains.
std::map<std::int32_t, LoverPoseRecord> ReadLoverPoses(const variant& root) {
  std::map<std::int32_t, LoverPoseRecord> poses;
  for (unsigned i = 0; i < root.Count(); ++i) {
    const variant* pose = root.ChildAt(static_cast<int>(i));
    if (pose == nullptr) continue;
    LoverPoseRecord record;
    record.id = IntOf(*pose, "id");
    record.idle = IntOf(*pose, "idle");
    record.action = IntOf(*pose, "action");
    record.pet_idle = IntOf(*pose, "pet_idle");
    record.pet_action = IntOf(*pose, "pet_action");
    record.pet_idle2 = IntOf(*pose, "pet_idle2");
    poses.insert_or_assign(record.id, record);
  }
  return poses;
}

void BTypeCardActionDownloader::Init(IHostConfigObject* config, IDownloadResourceManager* downloads,
                                     CInteractActionDownloader* interact) {
  m_config = config;
  m_downloads = downloads;
  m_interact = interact;
  LoadConfig();
}

// Records are rebuilt with downloaded false and download_id 0, so after a reload the holders must
// enter their ids again.
void BTypeCardActionDownloader::LoadConfig() {
  void* face = nullptr;
  // A failed query may leave something in face, so it is set back to null before the cast.
  if (m_config != nullptr && m_config->QueryInterface(IPoseListConfig::kInterfaceId, &face) != 0) face = nullptr;
  auto* poses = static_cast<IPoseListConfig*>(face);
  if (poses != nullptr) {
    const std::vector<HostPoseEntry>* list = poses->GetPoseList();
    if (list == nullptr) {
      g_Log<LogCat::SystemLog, LogLevel::error>(" BTypeCardActionDownloader::InitActionList player_card_pose error");
      // The query gave a reference that each way out has to release, including this early return.
      poses->Release();
      return;
    }
    // Cleared only once a list is at hand, so an error above keeps the earlier card poses.
    m_card_poses.clear();
    // The entry's id and second text are not kept.
    for (const HostPoseEntry& entry : *list)
      m_card_poses.insert_or_assign(entry.texts[0], CardPoseRecord{{entry.texts[0], entry.texts[2], ""}});
  }

  variant* root = nullptr;
  if (load_xml_file(root, kLoverPoseFile)) {
    // The loader hands over a raw tree; the unique_ptr frees it after the records have been copied
    // out.
    const std::unique_ptr<variant> tree(root);
    m_lover_poses = ReadLoverPoses(*tree);
  } else {
    g_Log<LogCat::SystemLog, LogLevel::error>(" BTypeCardActionDownloader::InitActionList lover_conf error");
  }

  // Without the clear, a second load would append the four names again.
  m_pve_stand.clear();
  for (const char* name : kPveStandActions) m_pve_stand.push_back({name});
  if (poses != nullptr) poses->Release();
}

void BTypeCardActionDownloader::OnResourceDownloaded(std::uint32_t download_id, bool ok) {
  if (!ok) return;
  for (auto& [name, pose] : m_card_poses) {
    if (pose.download_id != download_id) continue;
    pose.downloaded = true;
    return;
  }
  for (auto& [id, pose] : m_lover_poses) {
    if (pose.download_id != download_id) continue;
    pose.downloaded = true;
    return;
  }
}

}  // namespace KOV_CLIENT
