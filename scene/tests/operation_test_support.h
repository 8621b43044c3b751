#pragma once
// The operations over the VFS and engine stand-ins: a store and a download
// server of the test's own (FileFixture), a headless engine, a recording
// download observer and the graphic log captured.
#include <memory>
#include <string>
#include <vector>

#include "scene/download_slots.h"
#include "scene/entity_factory.h"
#include "scene/graphic_log.h"
#include "scene/operation.h"
#include "scene_test_support.h"
#include "vfs/download.h"
#include "vfs/file_fixture.h"

namespace scene_test {

class RecordingObserver final : public KOV_CLIENT::I_Download_Info_Notifier {
 public:
  void OnTaskStarted(const char* file, std::uint32_t id) override { Add("started", file, id); }
  void OnTaskCanceled(std::uint32_t id) override { Add("canceled", "", id); }
  void OnTaskProgress(std::uint32_t id, std::uint32_t value) override { Add("progress", std::to_string(value), id); }
  void OnTaskFinished(std::uint32_t id, bool ok) override { Add("finished", ok ? "ok" : "failed", id); }
  void OnTaskReport(std::uint32_t id, std::uint32_t value) override { Add("report", std::to_string(value), id); }
  void OnTaskError(std::uint32_t id, std::int32_t code, std::int32_t detail) override {
    Add("error", std::to_string(code) + "/" + std::to_string(detail), id);
  }
  // "<what>(<value>)" without the ids, which the VFS stand-in numbers.
  Lines calls;

 private:
  void Add(const char* what, const std::string& value, std::uint32_t) {
    calls.push_back(std::string(what) + "(" + value + ")");
  }
};

class OperationTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    hook.Use(engine);
    manager = hook.manager;
    KOV_CLIENT::SetDownloadInfoNotifier(&observer);
    previous_target = KOV_CLIENT::GetGraphicLog()->SetTarget(&log);
    VFS::SetUpdatesPerTask(1);
    // The engine's avatar data: a base skeleton with two actions.
    InStore("data/universal/avatar/avatar.cat",
            "catalogue 1\nskeleton human female h.skl\nskeleton human male h.skl\n"
            "skeleton pet female h.skl\nskeleton pet male h.skl\n"
            "action idle human female idle.ani\naction idle pet male idle.ani\n");
    InStore("h.skl", "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\naction idle idle.ani\naction wave wave.ani\n");
    InStore("idle.ani", "action 1\nlength 4\nframes 120\n");
  }
  void TearDown() override {
    KOV_CLIENT::GetGraphicLog()->SetTarget(previous_target);
    KOV_CLIENT::SetDownloadInfoNotifier(nullptr);
    hook.Release();
    FileFixture::TearDown();
  }
  ZARO::IRenderer* renderer() { return engine.renderer(); }
  // Steps an operation as its entity's queue pass does, a VFS update and an
  // engine pass a frame, until it is ready or dead; answers its state.
  int RunOp(KOV_CLIENT::Operation* op, int frames = 4) {
    for (int i = 0; i < frames && op->Step() < KOV_CLIENT::operation_state::kReady; ++i) {
      VFS::Update(0, 0);
      engine.Pass();
    }
    return op->Step();
  }
  const headless_engine::ObjectState& State(const ZARO::IMoveObject* object) {
    static const headless_engine::ObjectState none;
    const headless_engine::ObjectState* state = headless_engine::StateOf(object);
    EXPECT_NE(state, nullptr);
    return state != nullptr ? *state : none;
  }

  headless_engine::Engine engine;
  EngineHook hook;
  KOV_CLIENT::CGraphicsResMng* manager = nullptr;
  RecordingObserver observer;
  CapturedLog log;
  KOV_CLIENT::IGraphicLogTarget* previous_target = nullptr;
};

}  // namespace scene_test
