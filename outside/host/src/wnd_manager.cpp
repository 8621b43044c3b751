#include "wnd_manager.h"

#include <cstring>

namespace headless_host {

bool RenderDevice::GetAdapterInfo(ZARO::AdapterInfo* info) {
  journal_.Add("device.GetAdapterInfo");
  if (!answers_.adapter_query || info == nullptr) return false;
  const ZARO::AdapterInfo& a = answers_.adapter;
  std::memcpy(info->adapter_name, a.adapter_name, sizeof a.adapter_name);
  std::memcpy(info->processor_name, a.processor_name, sizeof a.processor_name);
  std::memcpy(info->extra_text, a.extra_text, sizeof a.extra_text);
  std::memcpy(info->operating_system, a.operating_system, sizeof a.operating_system);
  std::memcpy(info->screen_resolution, a.screen_resolution, sizeof a.screen_resolution);
  info->memory_size = a.memory_size;
  info->notebook_status = a.notebook_status;
  return true;
}

void Engine::SetFrameObject(KOV_CLIENT::I_Entity_Cache_Pool* object) {
  journal_.Add(object != nullptr ? "engine.SetFrameObject(set)" : "engine.SetFrameObject(null)");
  frame_object_ = object;
}

bool WndManager::Query(int argument) {
  journal_.Add("wm.Query(" + std::to_string(argument) + ")");
  auto it = answers_.query_answers.find(argument);
  return it != answers_.query_answers.end() && it->second;
}

void WndManager::SetLoadingProgress(int percent, const char* text, int flag) {
  journal_.Add("wm.SetLoadingProgress(" + std::to_string(percent) + "," + (text != nullptr ? text : "null") + "," +
               std::to_string(flag) + ")");
}

void WndManager::ShowLoading(int flag) { journal_.Add("wm.ShowLoading(" + std::to_string(flag) + ")"); }

void WndManager::SetDownloadResourceManager(KOV_CLIENT::CDownloadResourceManager* manager) {
  journal_.Add("wm.SetDownloadResourceManager");
  download_resource_manager_ = manager;
}

void WndManager::SetDisplayMode(int width, int height, bool full_screen) {
  journal_.Add("wm.SetDisplayMode(" + std::to_string(width) + "," + std::to_string(height) + "," +
               (full_screen ? "1" : "0") + ")");
}

void WndManager::SetTuiBotBridge(KOV_CLIENT::ITuiBotBridge* bridge) {
  journal_.Add("wm.SetTuiBotBridge");
  bot_bridge_ = bridge;
}

void WndManager::OnSharedInfoSynced() { journal_.Add("wm.OnSharedInfoSynced"); }

}  // namespace headless_host
