/*
 * Query methods answer from the Answers in the shared Context, so a change made there shows at the
 * next call. Calls are also appended to the journal, except the download value, which overwrites a
 * single field.
 */
#include "frame_parts.h"

namespace uimain {

void Companion::Reopen(int a, int b) { context_.journal.Call("Companion", "Reopen", a, b); }

void Companion::FinishReturn(int value) { context_.journal.Call("Companion", "FinishReturn", value); }

int Companion::GetReturnMode() {
  context_.journal.Call("Companion", "GetReturnMode");
  return context_.answers.return_mode;
}

void Companion::GetClientInfo(KOV_CLIENT::FrameClientInfo& out) {
  context_.journal.Call("Companion", "GetClientInfo");
  // Copies the whole struct; until an answer is set it is zero-filled, so its three texts are
  // empty.
  out = context_.answers.client_info;
}

// Told every frame: kept, not journalled.
void Companion::SetDownloadValue(int value) { context_.journal.download_value = value; }

void GcomView::GetInteractEvent(int& type, KOV_CLIENT::SimpleGcomEventInfo& info) {
  context_.journal.Call("Gcom", "GetInteractEvent");
  // Written even when no event is stored, so the caller can get -1 here while info keeps its own
  // values.
  type = context_.answers.gcom_event_type;
  if (context_.answers.gcom_event) info = *context_.answers.gcom_event;
}

void GcomView::SetActive(bool active) { context_.journal.Call("Gcom", "SetActive", active); }

void GcomView::OnEntered(bool entered) { context_.journal.Call("Gcom", "OnEntered", entered); }

void GcomView::SetLeft(bool left) { context_.journal.Call("Gcom", "SetLeft", left); }

void GcomView::GetInteractIds(std::uint32_t& first, std::uint32_t& second) {
  context_.journal.Call("Gcom", "GetInteractIds");
  first = context_.answers.gcom_ids[0];
  second = context_.answers.gcom_ids[1];
}

}  // namespace uimain
