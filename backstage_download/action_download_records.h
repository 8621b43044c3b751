#pragma once
// The records of action downloads that run through the download-resource
// manager for other holders: CInteractActionDownloader (registered with the
// host) notes which interaction action a download serves and whether it
// arrived; BTypeCardActionDownloader (handed to the frame window) holds the
// pose actions of the player cards (the host configuration object's pose
// list), of the lovers (kLoverPoseFile) and the four PVE stand actions, and
// marks each pose whose download arrived. Nothing here requests a download:
// the holders enter the download ids in the tables. Frame thread only.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "download/resource_download_notifier.h"

class variant;

namespace KOV_CLIENT {

class HostUI;
class IDownloadResourceManager;
class IHostConfigObject;

class CInteractActionDownloader final : public IResoureDownloadNotifier {
 public:
  // Takes the host's download-resource manager and configuration object;
  // unused is not read.
  CInteractActionDownloader(HostUI* host, int unused);

  // The download's action (0 when the table lacks it) goes to the loaded or,
  // with an error line, the failed actions (never 0); its request and the
  // download leave their tables.
  void OnResourceDownloaded(std::uint32_t download_id, bool ok) override;
  void OnDownloadProgress(std::uint32_t, std::uint32_t) override {}

  IDownloadResourceManager* download_manager() const { return m_downloads; }
  IHostConfigObject* config() const { return m_config; }
  // The holders' tables: download id to action id, action id to the
  // holder's value.
  std::map<std::uint32_t, std::uint32_t>& downloads() { return m_download_table; }
  std::map<std::uint32_t, std::uint32_t>& requests() { return m_request_table; }
  const std::set<std::uint32_t>& loaded() const { return m_loaded; }
  const std::set<std::uint32_t>& failed() const { return m_failed; }

 private:
  HostUI* m_host;
  IDownloadResourceManager* m_downloads;
  IHostConfigObject* m_config;
  std::int32_t m_value = 0;
  std::map<std::uint32_t, std::uint32_t> m_download_table;
  std::map<std::uint32_t, std::uint32_t> m_request_table;
  std::set<std::uint32_t> m_loaded;
  std::set<std::uint32_t> m_failed;
  bool m_flag = true;
  std::int32_t m_value2 = 0;
};

struct CardPoseRecord {
  std::string names[3];
  bool downloaded = false;
  std::uint32_t download_id = 0;
};

struct LoverPoseRecord {
  std::int32_t id = 0, idle = 0, action = 0, pet_idle = 0, pet_action = 0, pet_idle2 = 0;
  bool downloaded = false;
  std::uint32_t download_id = 0;
};

struct PveStandAction {
  std::string name;
  bool downloaded = false;
  std::uint32_t download_id = 0;
};

// The lover poses of a loaded pose file: the root's children by position,
// whatever their names, each under its "id" (a later one replaces an
// earlier); a value missing or not an integer is 0.
std::map<std::int32_t, LoverPoseRecord> ReadLoverPoses(const variant& root);

class BTypeCardActionDownloader final : public IResoureDownloadNotifier {
 public:
  static constexpr const char* kLoverPoseFile = "../resources/config/shared/room/lover_pose_config.xml";

  // None is owned; runs LoadConfig.
  void Init(IHostConfigObject* config, IDownloadResourceManager* downloads, CInteractActionDownloader* interact);
  // The card poses from the pose list (left as they were when the object
  // offers none; without a list, an error line and nothing else loads), the
  // lover poses from the file (an error line and left as they were when it
  // does not load), then the four PVE stand actions.
  void LoadConfig();

  // Nothing for a failure; otherwise marks the first card pose (by name),
  // else the first lover pose (by id), of that download id.
  void OnResourceDownloaded(std::uint32_t download_id, bool ok) override;
  void OnDownloadProgress(std::uint32_t, std::uint32_t) override {}

  // The holders' records.
  std::map<std::string, CardPoseRecord>& card_poses() { return m_card_poses; }
  std::map<std::int32_t, LoverPoseRecord>& lover_poses() { return m_lover_poses; }
  std::vector<PveStandAction>& pve_stand_actions() { return m_pve_stand; }
  CInteractActionDownloader* interact() const { return m_interact; }
  IDownloadResourceManager* download_manager() const { return m_downloads; }

 private:
  IHostConfigObject* m_config = nullptr;
  IDownloadResourceManager* m_downloads = nullptr;
  CInteractActionDownloader* m_interact = nullptr;
  std::map<std::string, CardPoseRecord> m_card_poses;
  std::map<std::int32_t, LoverPoseRecord> m_lover_poses;
  std::vector<PveStandAction> m_pve_stand;
};

}  // namespace KOV_CLIENT
