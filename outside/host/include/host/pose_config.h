#pragma once
// The host's configuration object (HostUI::GetSceneObject), services by
// interface id, and its pose list (interface 30979): the pose actions of the
// player cards. Each answer is a reference the caller gives back with
// Release.
#include <cstdint>
#include <string>
#include <vector>

namespace KOV_CLIENT {

// One entry of the pose list: an id and three texts.
struct HostPoseEntry {
  std::int32_t id = 0;
  std::string texts[3];
};

class IPoseListConfig {
 public:
  static constexpr int kInterfaceId = 30979;
  // Null when the host has no pose list; the entries stay the host's.
  virtual const std::vector<HostPoseEntry>* GetPoseList() = 0;
  virtual void Release() = 0;

 protected:
  ~IPoseListConfig() = default;
};

class IHostConfigObject {
 public:
  // 0 with *out set to the service; -1 with *out null when it has none.
  virtual int QueryInterface(int interface_id, void** out) = 0;

 protected:
  ~IHostConfigObject() = default;
};

}  // namespace KOV_CLIENT
