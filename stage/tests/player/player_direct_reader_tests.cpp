// The direct loader's reader of one scene object: what it makes, names,
// binds and skips.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "os/random.h"
#include "scene/animation_control.h"
#include "scene/model_entity.h"
#include "scene/prepass_lights.h"
#include "stage/player/ansi_text.h"
#include "stage/tests/player/scene_object_test_support.h"

namespace KOV_CLIENT::scene_object_test {
namespace {

// The actor type is the same for all lights; the value of this first property selects the kind.
// The tests use "dir", "point", "prm" and "area", and "spot" as a kind the reader does not know.
std::string Light(const std::string& kind, const std::string& more) {
  return Object("LightActor", Prop(Utf8Text(u8"类型"), kind) + more);
}

class DirectReaderTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    // The argument selects the direct mode, in which objects are made during the call and no load
    // queue is filled.
    MakePlayer(true);
  }
  // A true result is expected even for files with objects that are skipped. The assertion leaves
  // only this helper, so a test goes on after a failed load.
  void Load(const std::string& body) { ASSERT_TRUE(player->LoadSceneObjectsNow(Scene(body).c_str(), 0, nullptr)); }
  // Whether the static object's clip binds key for the entity of that name.
  bool Binds(const std::string& entity, const std::string& key) {
    // The entities share the static object and its one property clip, so a binding is recognised
    // by the entity name in its record and not by the clip it is in.
    ActorAnimationClip* clip = StaticObject()->GetAnimationControl()->GetClip("__stage_property_clip");
    for (const auto& [record, modifier] : clip->GetModifiers())
      if (record.entityName == entity && record.key == key) return true;
    return false;
  }
  std::size_t BoundFor(const std::string& entity) {
    ActorAnimationClip* clip = StaticObject()->GetAnimationControl()->GetClip("__stage_property_clip");
    // Counts whatever is bound for the entity, so a zero also rules out keys that a test did not
    // think to name.
    std::size_t n = 0;
    for (const auto& [record, modifier] : clip->GetModifiers()) n += record.entityName == entity ? 1 : 0;
    return n;
  }
};

TEST_F(DirectReaderTest, AnObjectWhoseResourceIsStillToDownloadIsNotMade) {
  OnlyOnServer("art/far.dml");
  Load(Object("ModelActor", Prop("ResName", "art/far.dml")) + Object("EffectActor", Prop("ResName", "art/far.dml")) +
       Object("ModelActor", Prop("ResName", kModelFile)));
  // Two objects wait for the same file and it is listed twice: the list keeps one entry per
  // object, in reading order, and does not merge them.
  EXPECT_EQ(player->MissingResources(), (std::list<std::string>{"art/far.dml", "art/far.dml"}));
  ASSERT_EQ(StaticObject()->GetEntityCount(), 1u);
  EXPECT_STREQ(StaticObject()->GetEntityAt(0)->GetName(), "model_0");  // the counter did not move
  // The reader only reports what is missing; asking for the download is not its job.
  EXPECT_TRUE(downloads.requests.empty());
}

TEST_F(DirectReaderTest, SkipsWhatItCannotReadWithoutFailingTheFile) {
  // Each object but the last fails for a different reason: hidden, an area that is no entity, a
  // property without attributes, no resource, an unknown kind of light, a path that leads outside.
  // The last one shows that "no" does not hide an object as "FALSE" does.
  Load(
      Object("ModelActor",
             Prop("Name", "invisible") + Prop(Utf8Text(u8"游戏中可见"), "FALSE") + Prop("ResName", kModelFile)) +
      Object(Utf8Text(u8"闭塞区域"), Prop(Utf8Text(u8"世界坐标"), "(0, 0, 0)")) +
      "<Actor Type=\"ModelActor\"><Property/></Actor>" + Object("ModelActor", Prop("Name", "noResource")) +
      Light("spot", Prop("Name", "unknownKind")) +
      Object("ModelActor", Prop("Name", "outside") + Prop("ResName", "../../outside.dml")) +
      Object("ModelActor", Prop("Name", "shown") + Prop(Utf8Text(u8"游戏中可见"), "no") + Prop("ResName", kModelFile)));
  ASSERT_EQ(StaticObject()->GetEntityCount(), 1u);
  EXPECT_NE(Entity("shown"), nullptr);
  // An object skipped for its path or for having no resource must not turn up as a download to
  // wait for.
  EXPECT_TRUE(player->MissingResources().empty());
  EXPECT_TRUE(engine.journal().With("scene1.AddOcclusionBox").empty());
}

TEST_F(DirectReaderTest, BindsTheResourceAtOnceAndSwitchesTheShadowOnAgainAfterIt) {
  // 实时阴影 false leaves the remembered "true": only a property bound after
  // the first one switches the shadow on again.
  const std::string onOff = Prop(Utf8Text(u8"实时阴影"), "true") + Prop(Utf8Text(u8"实时阴影"), "false");
  // The two objects differ only in where the resource stands. For "before" the order is true,
  // false, resource, and binding the resource brings the remembered true back. For "after" the
  // resource comes first and the false is the last word.
  Load(Object("ModelActor", Prop("Name", "before") + onOff + Prop("ResName", kModelFile)) +
       Object("ModelActor", Prop("Name", "after") + Prop("ResName", kModelFile) + onOff));
  auto* before = static_cast<CModelEntity*>(Entity("before"));
  auto* after = static_cast<CModelEntity*>(Entity("after"));
  EXPECT_EQ(before->GetResourceName(), kModelFile);
  EXPECT_TRUE(Binds("before", "Resource"));
  EXPECT_TRUE(before->IsShadowEnabled());
  EXPECT_FALSE(after->IsShadowEnabled());
  EXPECT_TRUE(player->LoadPending().empty());  // no queue in direct mode
}

TEST_F(DirectReaderTest, LightsTakeOnlyTheKeysOfTheirKind) {
  // Four groups of four numbers go into m[0] to m[15] as they are read, so the last group, 5, 0,
  // 2, 1, fills m[12] to m[15].
  const std::string location = Prop("LocationMat", "|1, 0, 0, 0||0, 1, 0, 0||0, 0, 1, 0||5, 0, 2, 1|");
  // The same keys go to different kinds on purpose of comparison: the range is ignored for "dir"
  // but bound for "point", and the inner angle is ignored for "point" but bound for "prm".
  Load(Light("dir", Prop("Name", "sun") + Prop(Utf8Text(u8"高光强度"), "0.5") + Prop(Utf8Text(u8"近范围"), "3")) +
       Light("point",
             Prop("Name", "bulb") + Prop(Utf8Text(u8"内角"), "10") + Prop(Utf8Text(u8"近范围"), "3") + location) +
       Light("prm", Prop("Name", "spot") + Prop(Utf8Text(u8"内角"), "10") + Prop("ResName", kModelFile)) +
       Light("area",
             Prop("Name", "panel") + Prop(Utf8Text(u8"宽"), "2") + Prop(Utf8Text(u8"颜色"), "255 0 0 255") + location) +
       Object("ModelActor", Prop("Name", "placed") + Prop("ResName", kModelFile) + location));
  auto* sun = static_cast<CDirectionPrePassLightEntity*>(Entity("sun"));
  // The specular value is written straight to the entity, which is why it shows here while nothing
  // is bound for "sun".
  EXPECT_FLOAT_EQ(sun->GetSpecularIntensity(), 0.5f);
  EXPECT_EQ(BoundFor("sun"), 0u);  // neither the specular value nor a direction light's range
  EXPECT_FALSE(Binds("bulb", "Inner_angle"));
  EXPECT_TRUE(Binds("bulb", "Near_Range"));
  EXPECT_TRUE(Binds("spot", "Inner_angle"));
  EXPECT_FALSE(Binds("spot", "Resource"));
  EXPECT_TRUE(Binds("panel", "Width"));
  EXPECT_FALSE(Binds("panel", "Light_Color"));
  // "LocationMat" places models only here: its numbers in reading order.
  EXPECT_EQ(Entity("panel")->GetLocation()->m[12], 0.0f);
  EXPECT_EQ(Entity("bulb")->GetLocation()->m[12], 0.0f);
  const float* placed = Entity("placed")->GetLocation()->m;
  EXPECT_EQ(placed[12], 5.0f);
  EXPECT_EQ(placed[14], 2.0f);
  EXPECT_EQ(placed[15], 1.0f);
}

TEST_F(DirectReaderTest, NamesObjectsAndRenamesLights) {
  // One counter numbers the generated names. The three lights use up 0, 1 and 2 whether or not the
  // number ends up in their name, and a model with a free name uses none. The last model's name is
  // taken already, so it falls back to a generated one with the next number, 3.
  Load(Object("ModelActor", Prop("Name", Utf8Text(u8"树")) + Prop("ResName", kModelFile)) +
       Light("point", Prop(Utf8Text(u8"名称"), "point_prepass_light_0")) +  // its own name: never taken
       Object("ModelActor", Prop("Name", "lamp") + Prop("ResName", kModelFile)) +
       Light("point", Prop("Name", "x") + Prop(Utf8Text(u8"名称"), "lamp")) +
       Light("point", Prop(Utf8Text(u8"名称"), Utf8Text(u8"灯"))) +
       Object("ModelActor", Prop("Name", Utf8Text(u8"树")) + Prop("ResName", kModelFile)));
  std::vector<std::string> names;
  for (unsigned i = 0; i < StaticObject()->GetEntityCount(); ++i)
    names.emplace_back(StaticObject()->GetEntityAt(i)->GetName());
  // "Name" stays UTF-8; a light's "名称" turns into the ANSI code page.
  EXPECT_EQ(names, (std::vector<std::string>{Utf8Text(u8"树"), "point_prepass_light_0", "lamp", "lamp_rnm_1",
                                             Utf8ToAnsi(Utf8Text(u8"灯")), "model_3"}));
  // Pins the two bytes down. The comparison above has the same conversion on both sides and would
  // also pass if it returned its input unchanged.
  EXPECT_EQ(Utf8ToAnsi(Utf8Text(u8"灯")), "\xB5\xC6");
}

TEST_F(DirectReaderTest, ALevelOfDetailLightNameTakenAlreadyMakesNoSecondLight) {
  // Such a name is kept as it stands, so the second light could belong to
  // nobody.
  const std::size_t marks = objects->GetLightMarks()->size();
  Load(Light("point", Prop(Utf8Text(u8"名称"), "lamp_lod1")) + Light("prm", Prop(Utf8Text(u8"名称"), "lamp_lod1")) +
       Object("ModelActor", Prop("ResName", kModelFile)));
  ASSERT_EQ(StaticObject()->GetEntityCount(), 2u);
  EXPECT_EQ(Entity("lamp_lod1")->GetKind(), 14);
  // One more mark for two light objects: the refused one must leave no mark behind either.
  EXPECT_EQ(objects->GetLightMarks()->size(), marks + 1);
  // The refused light has still used up number 1, so the model gets 2.
  EXPECT_NE(Entity("model_2"), nullptr);
}

TEST_F(DirectReaderTest, AnEffectIsAdvancedOnceWithinItsAnimation) {
  // Ten children, the range reaching past the effect's 2 s; beside it an
  // effect that draws no offset.
  std::string children = Prop("ResName", kEffectFile) + Prop(Utf8Text(u8"随机动画偏移最小值"), "0") +
                         Prop(Utf8Text(u8"随机动画偏移最大值"), "100");
  // Three properties above and seven here make the ten children. These add nothing but their
  // number, which the progress count below relies on.
  for (int i = 0; i < 7; ++i) children += Prop("Hide", "false");
  const std::string still = Prop("ResName", kEffectFile) + Prop(Utf8Text(u8"随机动画偏移最小值"), "-1");
  // A fixed seed makes the drawn offset repeatable. The range begins at 0, so with another seed
  // the check for more than 0 could fail.
  os::SeedRand15(11);
  CountingProgress progress;
  ASSERT_TRUE(player->LoadSceneObjectsNow(Scene(Object("EffectActor", children) + Object("EffectActor", still)).c_str(),
                                          0, &progress));
  // One step for each object and one for each of its properties: 1 + 10 for the first and 1 + 2
  // for the second, 14 in all.
  EXPECT_EQ(progress.notified, 1 + 10 + 1 + 2);
  const headless_engine::ObjectState& moved = State(Entity("effect_0")->GetEngineObject());
  const headless_engine::ObjectState& unmoved = State(Entity("effect_1")->GetEngineObject());
  // Both are updated once after their load; only the first by an offset.
  EXPECT_EQ(moved.updates, unmoved.updates);
  EXPECT_EQ(unmoved.seconds, 0.0);
  EXPECT_GT(moved.seconds, 0.0);
  // The drawn value may be anything up to 100, but the effect lasts 2 s, so the offset has to be
  // brought within that length before it is used.
  EXPECT_LE(moved.seconds, 2.0);
}

TEST_F(DirectReaderTest, RefusedTextureNamesAreNotBound) {
  // A refused texture name costs the light only that one property. The outer angle after it is
  // still bound, and a path that stays inside is accepted for the other light.
  Load(Light("prm",
             Prop("Name", "spot") + Prop(Utf8Text(u8"图案"), "../../etc/x.dds") + Prop(Utf8Text(u8"外角"), "20")) +
       Light("area", Prop("Name", "panel") + Prop(Utf8Text(u8"形状图案"), "art/shape.dds")));
  EXPECT_FALSE(Binds("spot", "Proj_texture"));
  EXPECT_TRUE(Binds("spot", "Outter_angle"));
  EXPECT_TRUE(Binds("panel", "Shape_texture"));
}

}  // namespace
}  // namespace KOV_CLIENT::scene_object_test
