#pragma once
// The frame's view of the simple global community (I_WindowFrame::
// GetSimpleGcom): the interaction the player chose and the view's state.
#include <cstdint>
#include <string>

#include "corekit/component_user_id.h"

namespace KOV_CLIENT {

// Every 32-bit value is -1 until the view fills it.
struct SimpleGcomEventInfo {
  ComponentUserID user;
  std::int32_t first[3] = {-1, -1, -1};
  std::string text;
  std::int32_t last[2] = {-1, -1};
};

class SimpleGcomView {
 public:
  // The chosen interaction's type (-1 when none) and its values.
  virtual void GetInteractEvent(int& type, SimpleGcomEventInfo& info) = 0;
  virtual void SetActive(bool active) = 0;
  virtual void OnEntered(bool entered) = 0;
  virtual void SetLeft(bool left) = 0;
  virtual void GetInteractIds(std::uint32_t& first, std::uint32_t& second) = 0;

 protected:
  ~SimpleGcomView() = default;
};

}  // namespace KOV_CLIENT
