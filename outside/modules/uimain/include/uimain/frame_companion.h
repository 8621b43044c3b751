#pragma once
// The frame's companion object (I_WindowFrame::GetCompanion): the return
// paths after a round and the client information it keeps.
#include <cstdint>

namespace KOV_CLIENT {

// What GetClientInfo fills: NUL-terminated texts within their fields.
struct FrameClientInfo {
  char text_a[128];
  char text_b[256];
  std::uint32_t number;
  std::uint8_t reserved[4];
  char text_c[128];
};

class FrameCompanion {
 public:
  virtual void Reopen(int a, int b) = 0;
  virtual void FinishReturn(int value) = 0;
  // 2, 3 and 4 select return paths after a round; others none.
  virtual int GetReturnMode() = 0;
  virtual void GetClientInfo(FrameClientInfo& out) = 0;
  // The background downloads' progress, once a frame.
  virtual void SetDownloadValue(int value) = 0;

 protected:
  ~FrameCompanion() = default;
};

}  // namespace KOV_CLIENT
