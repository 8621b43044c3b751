#pragma once
// The entity layer over a headless engine: the process's graphics resource
// manager draws with the test's engine, whose objects the tests hand the
// entities. The samples are the shipped ones (dist/resources).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "scene/entity_factory.h"
#include "scene/graphic_log.h"
#include "scene/render_system.h"

namespace scene_test {

inline constexpr const char* kModel = "../resources/art/stage/common_object/zk2_zhui_a.dml";
inline constexpr const char* kNpc = "../resources/art/role/npc/palace_finance_001/palace_finance_001.chr";
inline constexpr const char* kEffect = "../resources/art/eff/ui/common/ui_jiemian_jindutou.spe";
inline constexpr const char* kLightMap = "../resources/art/stage/common_object/zk2_zhui_a_lm.dds";

using Lines = std::vector<std::string>;

// The process's entity factory and graphics resource manager, drawing with
// engine until Release.
struct EngineHook {
  void Use(headless_engine::Engine& engine) {
    factory = KOV_CLIENT::CEntityFactory::Instance(engine.renderer());
    manager = factory->GetGraphicsResMng();
    // The process's manager may have been made with another test's engine.
    manager->GetRenderSystem()->SetRenderer(engine.renderer());
    engine.SetViewport(800, 600);
  }
  void Release() {
    manager->GetRenderSystem()->SetRenderer(nullptr);
    KOV_CLIENT::SetEngineReleaseInterface(nullptr);
  }
  KOV_CLIENT::CEntityFactory* factory = nullptr;
  KOV_CLIENT::CGraphicsResMng* manager = nullptr;
};

class SceneTest : public testing::Test {
 protected:
  void SetUp() override {
    hook.Use(engine);
    factory = hook.factory;
    manager = hook.manager;
  }
  void TearDown() override { hook.Release(); }

  ZARO::IRenderer* renderer() { return engine.renderer(); }
  ZARO::IModel* NewModel() { return renderer()->CreateModel(kModel, 1); }
  const headless_engine::ObjectState& State(const ZARO::IMoveObject* object) {
    const headless_engine::ObjectState* state = headless_engine::StateOf(object);
    static const headless_engine::ObjectState none;
    EXPECT_NE(state, nullptr);
    return state != nullptr ? *state : none;
  }
  Lines Journal(const std::string& prefix) { return engine.journal().With(prefix); }

  headless_engine::Engine engine;
  EngineHook hook;
  KOV_CLIENT::CEntityFactory* factory = nullptr;
  KOV_CLIENT::CGraphicsResMng* manager = nullptr;
};

// The graphic log's lines, each without the prefix before its tag.
class CapturedLog final : public KOV_CLIENT::IGraphicLogTarget {
 public:
  void Write(const char* line) override {
    const std::string text(line);
    const std::size_t tag = text.find(":GRAPHIC_LOG:");
    lines.push_back(tag == std::string::npos ? text : text.substr(tag + 13));
  }
  Lines lines;
};

// True when the test runs alone in its process (as CTest runs each), so
// that process-wide counters start where a fresh process starts them.
inline bool AloneInProcess() { return testing::UnitTest::GetInstance()->test_to_run_count() == 1; }

}  // namespace scene_test
