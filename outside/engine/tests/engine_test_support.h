#pragma once
// An engine alone over the shipped samples (dist/resources), and one over a
// store of the test's own files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "vfs/file_fixture.h"

namespace engine_test {

inline constexpr const char* kModel = "../resources/art/stage/common_object/zk2_zhui_a.dml";
inline constexpr const char* kNpc = "../resources/art/role/npc/palace_finance_001/palace_finance_001.chr";
inline constexpr const char* kEffect = "../resources/art/eff/ui/common/ui_jiemian_jindutou.spe";

using Lines = std::vector<std::string>;

class EngineTest : public testing::Test {
 protected:
  ZARO::IRenderer* renderer() { return engine.renderer(); }
  const headless_engine::ObjectState& State(const ZARO::IMoveObject* object) {
    const headless_engine::ObjectState* state = headless_engine::StateOf(object);
    EXPECT_NE(state, nullptr);
    static const headless_engine::ObjectState none;
    return state != nullptr ? *state : none;
  }
  Lines Journal(const std::string& prefix) { return engine.journal().With(prefix); }

  headless_engine::Engine engine;
};

// A store of the test's own files (FileFixture: <temp>/resources).
class OwnStoreTest : public FileFixture {
 protected:
  ZARO::IRenderer* renderer() { return engine.renderer(); }
  Lines Journal(const std::string& prefix) { return engine.journal().With(prefix); }

  headless_engine::Engine engine;
};

}  // namespace engine_test
