#pragma once
// The stage's download manager as the player sees it, for the player's
// tests, its fuzz target and its benchmark: requests are recorded, and a
// download ends when the caller files its result (or at once, when asked).
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "scene/entity3d.h"
#include "stage/stage_download_requests.h"

namespace KOV_CLIENT::scene_object_test {

class RecordingDownloads final : public IStageDownloadRequests {
 public:
  void request(const char* resourceName, int category, C3DEntity* entity, const char* entityName,
               int subKind) override {
    PendingDownload record;
    record.taskId = static_cast<int>(requests.size());
    record.category = category;
    record.entity = entity;
    record.entityName = entityName != nullptr ? entityName : "";
    record.resourceName = resourceName != nullptr ? resourceName : "";
    record.subKind = subKind;
    requests.push_back(record);
    if (finishAtOnce && category >= 0 && category <= 2)
      finished[static_cast<std::size_t>(category)].emplace(entity, record);
  }
  bool getResult(C3DEntity* entity, int category, PendingDownload* out) override {
    ++lookups;
    if (category < 0 || category > 2) return false;
    const auto found = finished[static_cast<std::size_t>(category)].find(entity);
    if (found == finished[static_cast<std::size_t>(category)].end()) return false;
    *out = found->second;
    return true;
  }
  bool removeResult(C3DEntity* entity, int category) override {
    return category >= 0 && category <= 2 && finished[static_cast<std::size_t>(category)].erase(entity) != 0;
  }

  // The download of resource for entity ends well, filed in category as
  // the manager files it.
  void Finish(C3DEntity* entity, int category, const std::string& resource) {
    PendingDownload record;
    record.category = category;
    record.entity = entity;
    record.entityName = entity->GetName();
    record.resourceName = resource;
    finished[static_cast<std::size_t>(category)].emplace(entity, record);
  }
  std::size_t Waiting() const { return finished[0].size() + finished[1].size() + finished[2].size(); }

  bool finishAtOnce = false;
  std::vector<PendingDownload> requests;
  std::array<std::map<C3DEntity*, PendingDownload>, 3> finished;
  long lookups = 0;
};

}  // namespace KOV_CLIENT::scene_object_test
