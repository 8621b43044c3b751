#pragma once
// The frame's companion and its simple-community view: they answer what
// the test control set and record what they are told.
#include "journal.h"
#include "uimain/frame_companion.h"
#include "uimain/simple_gcom_view.h"

namespace uimain {

class Companion final : public KOV_CLIENT::FrameCompanion {
 public:
  explicit Companion(Context& context) : context_(context) {}

  void Reopen(int a, int b) override;
  void FinishReturn(int value) override;
  int GetReturnMode() override;
  void GetClientInfo(KOV_CLIENT::FrameClientInfo& out) override;
  void SetDownloadValue(int value) override;

 private:
  Context& context_;
};

class GcomView final : public KOV_CLIENT::SimpleGcomView {
 public:
  explicit GcomView(Context& context) : context_(context) {}

  void GetInteractEvent(int& type, KOV_CLIENT::SimpleGcomEventInfo& info) override;
  void SetActive(bool active) override;
  void OnEntered(bool entered) override;
  void SetLeft(bool left) override;
  void GetInteractIds(std::uint32_t& first, std::uint32_t& second) override;

 private:
  Context& context_;
};

}  // namespace uimain
