// The steps both scene-object readers share.
#include "stage/player/scene_object_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects.h"
#include "os/random.h"
#include "scene/effect_entity.h"
#include "scene/prepass_light_entity.h"
#include "stage/tests/player/scene_object_test_support.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT::scene_object_test {
namespace {

// Checks the helpers that turn scene-object text into entity state: matrices, property bindings,
// effect start offsets, light directions, light maps and detail kinds. The fixture builds a player
// that does not load at once and hands it an empty static object, in that order because the object
// goes into the player. Tests then attach entities to that object and look at the entity, the clip
// or the headless engine for the result. The two pure text readers run without the fixture.
class StepsTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    MakePlayer(false);
    GiveStaticObject({});
  }
  // T must match the type string, since the static casts check nothing. The entity joins the
  // static object, where Bind looks it up by name, but unlike AddModel it is not added to the
  // scene.
  template <class T>
  T* Make(const char* type, const char* name) {
    auto* entity = static_cast<T*>(static_cast<C3DEntity*>(objects->CreateEntityByType(type, name, 0)));
    EXPECT_TRUE(StaticObject()->AttachEntity(entity));
    return entity;
  }
};

TEST(LocationMat, ReadsSixteenNumbersInReadingOrder) {
  const struct {
    const char* text;
    std::vector<float> values;
  } cases[] = {
      {"|1, 0, 0, 0||0, 1, 0, 0||0, 0, 1, 0||5, 0, 2, 1|", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 2, 1}},
      // Twelve numbers leave the last four 0; a misfit stops the reading.
      {"|1,2,3,4||5,6,7,8||9,10,11,12|", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0}},
      {"|1,2,x,4|", {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"", std::vector<float>(16, 0.0f)},
      // A matrix written over several lines.
      {"|1,\t2, 3, 4|\r\n|5, 6, 7, 8|", {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Bars pair up after the white space goes; a third one is dropped.
      {"|1, 2| |3|||4|", {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    float out[16];
    // Filling with 9 first shows that the reader itself writes the zeros: "|1,2,x,4|" must give 1,
    // 2 and then fourteen zeros, with no 9 left over.
    for (float& v : out) v = 9;
    ReadLocationMat(c.text, out);
    EXPECT_EQ(std::vector<float>(out, out + 16), c.values) << c.text;
  }
}

TEST_F(StepsTest, PlacesAnEntityAndScalesAnEffect) {
  auto* effect = Make<CEffectEntity>("effect", "fx");
  auto* model = Make<C3DEntity>("model", "m");
  // The fourth group is the translation, so 1, 2, 3 land in m[12] to m[14].
  const char* text = "|2, 0, 0, 0||0, 2, 0, 0||0, 0, 2, 0||1, 2, 3, 1|";
  PlaceByLocationMat(effect, text, 2);
  PlaceByLocationMat(model, text, 0);
  EXPECT_EQ(effect->GetLocation()->m[12], 1.0f);
  EXPECT_EQ(model->GetLocation()->m[14], 3.0f);
  const KOVVec3& scale = effect->GetEffectScale();
  EXPECT_EQ(scale.x, 2.0f);
  EXPECT_EQ(scale.y, 2.0f);
  EXPECT_EQ(scale.z, 2.0f);
}

TEST_F(StepsTest, BindsAPropertyOnceAndAppliesItsValueAtOnce) {
  auto* model = Make<C3DEntity>("model", "m");
  EXPECT_TRUE(Bind("m", "Visible", "false"));
  EXPECT_FALSE(model->IsVisible());
  // The clip holds that record already: refused, its value applied all the same.
  EXPECT_FALSE(Bind("m", "Visible", "true"));
  EXPECT_TRUE(model->IsVisible());
  // Two accepted values but one record: the refused second Bind must not add a modifier.
  EXPECT_EQ(StaticClip()->GetModifiers().size(), 1u);
  // No such property, no such entity, no value.
  EXPECT_FALSE(Bind("m", "NoSuchKey", "1"));
  EXPECT_FALSE(Bind("nobody", "Visible", "false"));
  // A null value still binds, unlike an unknown key or entity, and leaves the resource name empty.
  EXPECT_TRUE(Bind("m", "Resource", nullptr));
  EXPECT_EQ(model->GetResourceName(), "");
  // Called directly because Bind always passes the object manager's factory; a null one must be
  // refused.
  EXPECT_FALSE(AddPropertyValue(nullptr, StaticObject(), StaticClip(), "m", "Scale", "{1,1,1}"));
}

TEST_F(StepsTest, AdvancesByARandomOffsetWithinTheAnimation) {
  InStore("art/endless.spe", "effect 1\nbox -1 -1 -1 1 1 1\nlength 999998\n");
  const struct {
    const char* resource;
    float min;
    double low, high;  // seconds
  } cases[] = {
      {kEffectFile, 0.5f, 0.5, 2.0},        // the length is 2 s
      {kEffectFile, -1.0f, 0.0, 0.0},       // a negative minimum
      {kEffectFile, 2.5f, 0.0, 0.0},        // no range left
      {"art/endless.spe", 0.0f, 0.0, 0.0},  // the engine's endless length
  };
  // A fixed seed makes the draws repeatable, while the bounds below accept any offset within the
  // range.
  os::SeedRand15(3);
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(i);
    // All four effects stay in one static object, so each needs its own name for Bind to find the
    // right one.
    auto* effect = Make<CEffectEntity>("effect", ("fx" + std::to_string(i++)).c_str());
    ASSERT_TRUE(Bind(effect->GetName(), "Resource", c.resource));
    // The engine object and its length exist only after loading, which takes some frames.
    ASSERT_TRUE(FramesUntil([&] { return effect->GetEngineObject() != nullptr && effect->IsLoaded(); }));
    // Those frames may already have moved the effect's clock, so only the difference counts.
    const double before = State(effect->GetEngineObject()).seconds;
    const long updates = State(effect->GetEngineObject()).updates;
    AdvanceByRandomOffset(effect, 2, c.min, 0);
    const double advanced = State(effect->GetEngineObject()).seconds - before;
    // Exactly one engine update is expected even where the offset is 0.
    EXPECT_EQ(State(effect->GetEngineObject()).updates, updates + 1);
    EXPECT_GE(advanced, c.low);
    EXPECT_LE(advanced, c.high);
  }
}

TEST_F(StepsTest, PointsALightAwayFromItsDirection) {
  auto* light = Make<CPrePassLightEntity>("point_prepass_light", "lamp");
  ApplyLightDirection(light, "(0,0,1)");
  auto* engineLight = dynamic_cast<ZARO::IPrePassLight*>(light->GetEngineObject());
  ASSERT_NE(engineLight, nullptr);
  const KOVVec3 position = engineLight->GetPosition();
  // The light sits opposite its direction: (0,0,1) gives z = -1.
  EXPECT_EQ(position.z, -1.0f);
  EXPECT_EQ(position.x, 0.0f);
  EXPECT_EQ(light->GetLocation()->m[11], engineLight->GetLocation()->m[11]);
}

TEST_F(StepsTest, ReadsLightMapsCarryingValuesFromMapToMap) {
  auto* model = Make<CModelEntity>("model", "m");
  XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
  ASSERT_NE(document, nullptr);
  document->Parse(
      "<LightMap>"
      "<Map Id=\"day\"><MeshIndex>2</MeshIndex><Path>art/model_lm.dds</Path><Pos>(0.5, 0.25)</Pos>"
      "<scale>(2, 3)</scale></Map>"
      "<Map Id=\"day\"><Path>art/model_lm.dds</Path></Map>"
      "<Map Id=\"day\"><MeshIndex>4</MeshIndex><Path>../../outside.dds</Path></Map>"
      "</LightMap>");
  ReadLightMaps(document->FirstChildElement("LightMap"), model);
  // Picks the maps whose Id is "day"; it comes before LoadLightMaps, which fills the active ones.
  model->SetReplaceResource("day");
  model->LoadLightMaps();
  const auto& maps = model->GetActiveLightMaps();
  // Keys are mesh indices: 2 from the first map and -1 for the one without an index, which does
  // not inherit the 2.
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps.at(2).position[0], 0.5f);
  EXPECT_EQ(maps.at(2).scale[1], 3.0f);
  // The second map has no index and keeps the first one's values.
  EXPECT_EQ(maps.at(-1).position[1], 0.25f);
  EXPECT_EQ(maps.at(-1).scale[0], 2.0f);
  EXPECT_EQ(maps.count(4), 0u);  // the store refuses its path
}

// Case does not matter in the names; an unknown name or null gives -1.
TEST(DetailObjectType, NamesTheThreeKinds) {
  EXPECT_EQ(ReadDetailObjectType("dat_small_actor"), 0);
  EXPECT_EQ(ReadDetailObjectType("DAT_HUGE_ACTOR"), 1);
  EXPECT_EQ(ReadDetailObjectType("DAT_Detail_Vegetation"), 2);
  EXPECT_EQ(ReadDetailObjectType("DAT_TREE"), -1);
  EXPECT_EQ(ReadDetailObjectType(nullptr), -1);
}

}  // namespace
}  // namespace KOV_CLIENT::scene_object_test
