/*
 * Loads a small XML catalogue of object definitions into a collection and checks what a factory
 * builds from it: the class picked by the selector, the entities, nested objects and resting
 * values, and the refusal of definitions that cannot be completed. The fixture writes the XML,
 * opens it through the document cache and loads the collection before the factory receives a
 * pointer to it, so the tests start with all of that in place. A created object belongs to the
 * caller, which is why the tests put each result they keep into a unique_ptr.
 */
#include "stage/defined/defined_object_factory.h"

#include <gtest/gtest.h>

#include "scene/prepass_light_entity.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/object/follow_light_object.h"
#include "stage/tests/clip/clip_stage_support.h"
#include "xml/xml_document_cache.h"

namespace KOV_CLIENT::clip_test {
namespace {

// A light with a nested object two levels deep, and types that cannot be
// made whole.
constexpr const char* kDefined = R"(<DefinedDynamicEffectObjectList>
  <DynamicEffectObject defined_type="zk2_light">
    <PropertyInfo>
      <Property key="Visible" value="true"/>
      <Property key="Scale" value="2,2,2" property_support="curve_only"/>
    </PropertyInfo>
    <EntityList>
      <SubEntity name="bulb" type="point_prepass_light">
        <PropertyInfo><Property key="Light_intensity" default="3"/></PropertyInfo>
      </SubEntity>
    </EntityList>
    <DynamicEffectObjectList>
      <DynamicEffectObject id="arm">
        <DynamicEffectObjectList>
          <DynamicEffectObject id="hand" type="zk2_Follow">
            <PropertyInfo><Property key="Visible" value="false"/></PropertyInfo>
          </DynamicEffectObject>
        </DynamicEffectObjectList>
      </DynamicEffectObject>
    </DynamicEffectObjectList>
  </DynamicEffectObject>
  <DynamicEffectObject defined_type="ZK2_CAMERA">
    <EntityList><SubEntity name="camera" type="camera"/><SubEntity name="glow" type="effect"/></EntityList>
  </DynamicEffectObject>
  <DynamicEffectObject defined_type="unknown_key">
    <EntityList><SubEntity name="bulb" type="point_prepass_light">
      <PropertyInfo><Property key="No_Such_Property" value="1"/></PropertyInfo>
    </SubEntity></EntityList>
  </DynamicEffectObject>
  <DynamicEffectObject defined_type="twice">
    <PropertyInfo><Property key="Visible" value="true"/><Property key="Visible" value="false"/></PropertyInfo>
  </DynamicEffectObject>
  <DynamicEffectObject defined_type="bad_entity">
    <EntityList><SubEntity name="x" type="no_such_entity_type"/></EntityList>
  </DynamicEffectObject>
  <DynamicEffectObject defined_type="same_child">
    <EntityList><SubEntity name="bulb" type="point_prepass_light"/><SubEntity name="bulb" type="effect"/></EntityList>
  </DynamicEffectObject>
</DefinedDynamicEffectObjectList>)";

class DefinedObjectFactoryTest : public ClipStageTest {
 protected:
  void SetUp() override {
    ClipStageTest::SetUp();
    const std::string path = Write("defined_object.xml", kDefined);
    // A fatal failure here or in the load below ends SetUp, and gtest then skips the test body, so
    // no test runs on a half-filled collection.
    ASSERT_TRUE(OpenXmlPreferBinary(path.c_str()));
    ASSERT_TRUE(collection.load(path.c_str(), true));
    factory = std::make_unique<DefinedObjectFactory>(stage.get());
    factory->setCollection(&collection);
  }

  CDefinedItemCollection collection;
  // Declared after the collection, so it is destroyed first and its pointer to the collection
  // never dangles.
  std::unique_ptr<DefinedObjectFactory> factory;
};

// The class is matched without regard to case, but the defined type is kept as it was written:
// "zk2_FOLLOW" makes a follow object whose type still reads "zk2_FOLLOW". A null selector makes a
// plain object with an empty type.
TEST_F(DefinedObjectFactoryTest, TheSelectorChoosesTheClassWhateverItsLetterCase) {
  const struct {
    const char* selector;
    const char* kind;
  } cases[] = {{"zk2_Camera", "camera"}, {"ZK2_camera", "camera"}, {"zk2_Follow", "follow"},
               {"zk2_FOLLOW", "follow"}, {"zk2_light", "plain"},   {nullptr, "plain"}};
  for (const auto& c : cases) {
    const std::unique_ptr<DynamicEffectObject> object(
        DefinedObjectFactory::createDynamicEffectObjectOfType(objects.get(), "o", c.selector));
    // "plain" means that both casts failed, so a selector wrongly sent to either special class
    // shows up as a different word.
    const char* kind = dynamic_cast<CameraEffectObject*>(object.get()) != nullptr               ? "camera"
                       : dynamic_cast<FollowLightDynamicEffectObject*>(object.get()) != nullptr ? "follow"
                                                                                                : "plain";
    EXPECT_STREQ(kind, c.kind) << (c.selector != nullptr ? c.selector : "null");
    EXPECT_STREQ(object->GetDefinedType(), c.selector != nullptr ? c.selector : "");
    EXPECT_EQ(object->GetActorManager(), objects.get());
  }
}

TEST_F(DefinedObjectFactoryTest, AnObjectCarriesItsEntitiesNestedObjectsAndDefaultClip) {
  const std::unique_ptr<DynamicEffectObject> light(factory->create("lamp", "zk2_light"));
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->GetName(), "lamp");
  EXPECT_EQ(objects->FindActor("lamp"), nullptr);  // added to no manager
  auto* bulb = dynamic_cast<CPrePassLightEntity*>(light->FindEntity("bulb"));
  ASSERT_NE(bulb, nullptr);
  EXPECT_FLOAT_EQ(bulb->GetIntensity(), 3.0f);  // the default applied at once

  Actor* arm = light->FindChildActor("arm");
  ASSERT_NE(arm, nullptr);
  auto* hand = dynamic_cast<FollowLightDynamicEffectObject*>(arm->FindChildActor("hand"));
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->IsVisible());

  ActorAnimationClip* defaults = EntryOf(light.get(), kDefaultPropertyClip);
  // A record is addressed by object path, entity name and property key. The root's own values use
  // an empty path, and its entity's values add the entity name.
  EXPECT_STREQ(TextOf(defaults, {"", "", "Visible", "", false}), "true");
  EXPECT_STREQ(TextOf(defaults, {"", "bulb", "Light_intensity", "", false}), "3.000000");
  // Values of nested objects are filed in the root's clip, under a path built from the ids on the
  // way down: "arm", then "hand", gives "/arm/hand".
  EXPECT_STREQ(TextOf(defaults, {"/arm/hand", "", "Visible", "", false}), "false");
  EXPECT_EQ(defaults->GetModifier({"", "", "Scale", "", false}), nullptr);  // curve_only
  // The definition holds four properties: Visible, Scale, the bulb's Light_intensity and the
  // hand's Visible. Scale is skipped, which leaves three.
  EXPECT_EQ(defaults->GetModifiers().size(), 3u);

  const std::unique_ptr<DynamicEffectObject> camera(factory->create("cam", "ZK2_CAMERA"));
  EXPECT_NE(dynamic_cast<CameraEffectObject*>(camera.get()), nullptr);
}

// In order, the types fail because the type is not in the collection, a property key is unknown,
// one property is given twice, an entity type is unknown, and two entities share the name "bulb"
// although their types differ.
TEST_F(DefinedObjectFactoryTest, WhatCannotBeMadeWholeIsNotMadeAtAll) {
  // Each failing object is deleted again (ASan would see it leak).
  for (const char* type : {"zk2_none", "unknown_key", "twice", "bad_entity", "same_child"})
    EXPECT_EQ(factory->create("o", type), nullptr) << type;
  EXPECT_EQ(factory->create("o", nullptr), nullptr);
  DefinedObjectFactory withoutCollection(stage.get());
  EXPECT_EQ(withoutCollection.create("o", "zk2_light"), nullptr);
  // The collection is set here, so the missing stage alone must cause the refusal.
  DefinedObjectFactory withoutStage(nullptr);
  withoutStage.setCollection(&collection);
  EXPECT_EQ(withoutStage.create("o", "zk2_light"), nullptr);
}

TEST_F(DefinedObjectFactoryTest, EntitiesAreMadeAtTheStagesLevelOfDetail) {
  // Changed after SetUp has built the factory, so the level must be read from the stage when the
  // object is created, not remembered from construction.
  stage->lodLevel = 2;
  const std::unique_ptr<DynamicEffectObject> camera(factory->create("cam", "ZK2_CAMERA"));
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->FindEntity("glow")->GetLodLevel(), 2);
}

}  // namespace
}  // namespace KOV_CLIENT::clip_test
