#include "scene/entity_factory.h"

#include <gtest/gtest.h>

#include "engine/renderer.h"
#include "host/headless_host.h"

namespace {

using KOV_CLIENT::CEntityFactory;

// The engine renderer of a headless host's window manager.
struct Renderer {
  Renderer() {
    KOV_CLIENT::HostUI* wm = nullptr;
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    device = wm->GetRenderer()->GetDevice();
  }
  headless_host::Host host;
  ZARO::IRenderer* device = nullptr;
};

// The factory is the process's one: CTest runs this test in a process of its own.
TEST(EntityFactory, MadeOnTheFirstCallWithARendererAndKeptAfter) {
  EXPECT_EQ(CEntityFactory::Instance(nullptr), nullptr);
  Renderer renderer, other;
  CEntityFactory* factory = CEntityFactory::Instance(renderer.device);
  ASSERT_NE(factory, nullptr);
  ASSERT_NE(factory->GetGraphicsResMng(), nullptr);
  EXPECT_EQ(factory->GetGraphicsResMng()->GetEntityFactory(), factory);
  EXPECT_EQ(KOV_CLIENT::CGraphicsResMng::Instance(nullptr), factory->GetGraphicsResMng());
  EXPECT_EQ(CEntityFactory::Instance(other.device), factory);
  EXPECT_EQ(CEntityFactory::Instance(nullptr), factory);
}

}  // namespace
