#pragma once
// The headless window manager and the engine-side objects behind it.
#include "host/headless_host.h"

namespace headless_host {

class RenderDevice : public ZARO::IRenderer {
 public:
  RenderDevice(Journal& journal, const Answers& answers) : journal_(journal), answers_(answers) {}
  bool GetAdapterInfo(ZARO::AdapterInfo* info) override;

 private:
  Journal& journal_;
  const Answers& answers_;
};

class Renderer : public KOV_CLIENT::IHostRenderer {
 public:
  Renderer(Journal& journal, const Answers& answers) : device_(journal, answers), answers_(answers) {}
  ZARO::IRenderer* GetDevice() override { return answers_.render_device ? &device_ : nullptr; }

 private:
  RenderDevice device_;
  const Answers& answers_;
};

class Engine : public KOV_CLIENT::IEngineObject {
 public:
  Engine(Journal& journal, const Answers& answers) : journal_(journal), answers_(answers) {}
  int GetEngineNumber() override { return answers_.engine_number; }
  void SetFrameObject(KOV_CLIENT::I_Entity_Cache_Pool* object) override;
  KOV_CLIENT::I_Entity_Cache_Pool* frame_object() const { return frame_object_; }

 private:
  Journal& journal_;
  const Answers& answers_;
  KOV_CLIENT::I_Entity_Cache_Pool* frame_object_ = nullptr;
};

class EngineRelease : public KOV_CLIENT::IEngineRelease {};

class WndManager : public KOV_CLIENT::HostUI {
 public:
  WndManager(Journal& journal, const Answers& answers)
      : journal_(journal), answers_(answers), renderer_(journal, answers), engine_(journal, answers) {}

  bool Query(int argument) override;
  void SetLoadingProgress(int percent, const char* text, int flag) override;
  void ShowLoading(int flag) override;
  KOV_CLIENT::IHostRenderer* GetRenderer() override { return answers_.renderer ? &renderer_ : nullptr; }
  void SetDownloadResourceManager(KOV_CLIENT::CDownloadResourceManager* manager) override;
  void SetDisplayMode(int width, int height, bool full_screen) override;
  KOV_CLIENT::IEngineObject* GetEngine() override { return answers_.engine ? &engine_ : nullptr; }
  KOV_CLIENT::IEngineRelease* GetEngineRelease() override { return &engine_release_; }
  void SetTuiBotBridge(KOV_CLIENT::ITuiBotBridge* bridge) override;
  void OnSharedInfoSynced() override;

  KOV_CLIENT::CDownloadResourceManager* download_resource_manager() const { return download_resource_manager_; }
  KOV_CLIENT::ITuiBotBridge* bot_bridge() const { return bot_bridge_; }
  const Engine& engine() const { return engine_; }

 private:
  Journal& journal_;
  const Answers& answers_;
  Renderer renderer_;
  Engine engine_;
  EngineRelease engine_release_;
  KOV_CLIENT::CDownloadResourceManager* download_resource_manager_ = nullptr;
  KOV_CLIENT::ITuiBotBridge* bot_bridge_ = nullptr;
};

}  // namespace headless_host
