#include "scene/entity_factory.h"

#include <gtest/gtest.h>

#include "engine/renderer.h"

namespace {

using KOV_CLIENT::CEntityFactory;

class Renderer : public ZARO::IRenderer {
 public:
  bool GetAdapterInfo(ZARO::AdapterInfo*) override { return false; }
};

// The factory is the process's one: CTest runs this test in a process of its own.
TEST(EntityFactory, MadeOnTheFirstCallWithARendererAndKeptAfter) {
  EXPECT_EQ(CEntityFactory::Instance(nullptr), nullptr);
  Renderer renderer, other;
  CEntityFactory* factory = CEntityFactory::Instance(&renderer);
  ASSERT_NE(factory, nullptr);
  ASSERT_NE(factory->GetGraphicsResMng(), nullptr);
  EXPECT_EQ(factory->GetGraphicsResMng()->GetEntityFactory(), factory);
  EXPECT_EQ(KOV_CLIENT::CGraphicsResMng::Instance(nullptr), factory->GetGraphicsResMng());
  EXPECT_EQ(CEntityFactory::Instance(&other), factory);
  EXPECT_EQ(CEntityFactory::Instance(nullptr), factory);
}

}  // namespace
