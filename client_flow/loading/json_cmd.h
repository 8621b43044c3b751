#pragma once
// The JSON commands the module hands the host's engine object. The host
// takes a command's tree with ToJson during the call that hands it over.
#include <cstdint>

#include "host/host_services.h"

namespace KOV_CLIENT {

class JsonCmdBase : public IJsonCommand {
 public:
  ~JsonCmdBase() override = default;
  // A new object with the member "event_type" (its decimal text); the
  // caller's tree. Null when the object cannot be allocated.
  JsonItem* ToJson() override;
  // event_type from the member "event_type" (any case) read as atoi reads
  // it: its leading number, 0 for none, an absent member or a null object.
  void FromJson(JsonItem* object) override;

  std::int32_t event_type = 0;
};

// The loading progress: event 102, then "stage" and "percent" after
// "event_type". Reads back only event_type.
class JsonCmdUpdateProcess : public JsonCmdBase {
 public:
  static constexpr std::int32_t kEventType = 102;

  JsonItem* ToJson() override;

  std::int32_t stage = 0;
  std::int32_t percent = 0;
};

}  // namespace KOV_CLIENT
