/*
 * Runs one pass of the task scheduler each time it is selected while the running flag is set;
 * GetSource(0) sets it and Stop clears it.
 */
#include "loop_source.h"

#include "task_scheduler.h"

namespace corekit {

IEventSource* LoopSource::GetSource(int index) {
  if (index != 0) return nullptr;
  running_ = true;
  return this;
}

void LoopSource::Stop() {
  running_ = false;
  if (selector_ != nullptr) selector_->RemoveSource(this);
}

void LoopSource::OnDetach(IEventSelector* selector) {
  if (selector_ == selector) selector_ = nullptr;
}

void LoopSource::OnSelect() {
  if (running_) TheScheduler().RunPass();
}

}  // namespace corekit
