/*
 * One object serves as both the loop and its only event source, and keeps a plain pointer to the
 * selector it was last attached to.
 */
#pragma once
#include "corekit/event_selector.h"
#include "corekit/loop_source.h"

namespace corekit {

class LoopSource final : public ILoopSource, public IEventSource {
 public:
  IEventSource* GetSource(int index) override;
  void Stop() override;

  void OnAttach(IEventSelector* selector) override { selector_ = selector; }
  void OnDetach(IEventSelector* selector) override;
  void OnSelect() override;

 private:
  IEventSelector* selector_ = nullptr;
  bool running_ = true;
};

}  // namespace corekit
