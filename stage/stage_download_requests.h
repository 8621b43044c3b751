#pragma once
// IStageDownloadRequests: what the stage player asks of the stage's
// download manager for the resources of its scene objects. The stage owns
// both and hands this face to the player when it initialises; without one
// nothing is requested and the objects wait in their queues.
//
// Categories are the objects' load modes: 0 (and a mode-1 replacement,
// sub-kind 2), 1 (a mode-1 model's own resource, sub-kind 1) and 2. A
// finished download is kept under its entity and category until removed.
#include <string>

namespace KOV_CLIENT {

class C3DEntity;

// One requested resource; category -1 marks no record.
struct PendingDownload {
  int taskId = -1;
  int category = -1;
  C3DEntity* entity = nullptr;  // not owned
  std::string entityName;
  std::string resourceName;
  int subKind = -1;  // 1 the object's own resource, 2 its replacement
};

class IStageDownloadRequests {
 public:
  // Starts the download unless downloads are off; nothing is answered.
  virtual void request(const char* resourceName, int category, C3DEntity* entity, const char* entityName,
                       int subKind) = 0;
  // The finished download of the entity in that category, copied to *out;
  // false for none and for a category other than 0, 1 and 2. It stays.
  virtual bool getResult(C3DEntity* entity, int category, PendingDownload* out) = 0;
  // False when there was none.
  virtual bool removeResult(C3DEntity* entity, int category) = 0;

 protected:
  ~IStageDownloadRequests() = default;
};

}  // namespace KOV_CLIENT
