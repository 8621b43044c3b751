#include "stage/defined/defined_item_collection.h"

#include <gtest/gtest.h>

#include "stage/tests/clip/clip_stage_support.h"
#include "xml/xml_document_cache.h"

namespace KOV_CLIENT::clip_test {
namespace {

// Two definitions of one type (the first counts), an object with every
// kind of child, and properties with and without their optional texts.
constexpr const char* kDefined = R"(<DefinedDynamicEffectObjectList>
  <DynamicEffectObject defined_type="zk2_light" id="top">
    <PropertyInfo>
      <Property key="Visible" value="true" default="false" datatype="bool" min="0" max="1" caption="shown" usage="x"/>
      <Property key="Scale" default="2,2,2"/>
      <Property key="Position" value="0,0,0" property_support="curve_only"/>
      <Property key="Shader_var" fixed_param="glow" value="1"/>
      <Property value="7"/>
    </PropertyInfo>
    <EntityList>
      <SubEntity name="point_prepass_light" type="point_prepass_light">
        <PropertyInfo><Property key="Light_intensity" value="3"/></PropertyInfo>
      </SubEntity>
    </EntityList>
    <DynamicEffectObjectList>
      <DynamicEffectObject id="arm" type="plain">
        <EntityList><SubEntity name="e" type="effect"/></EntityList>
        <DynamicEffectObjectList>
          <DynamicEffectObject id="hand">
            <PropertyInfo><Property key="Visible" value="false"/></PropertyInfo>
          </DynamicEffectObject>
        </DynamicEffectObjectList>
      </DynamicEffectObject>
      <DynamicEffectObject id="lamp" defined_type="zk2_lamp"/>
    </DynamicEffectObjectList>
  </DynamicEffectObject>
  <DynamicEffectObject defined_type="zk2_light" id="second"/>
  <DynamicEffectObject defined_type="zk2_Camera" id="cam"/>
</DefinedDynamicEffectObjectList>)";

class DefinedItemCollectionTest : public ClipStageTest {
 protected:
  // The file written and opened into the cache, as the stage does first.
  std::string Cached(const std::string& text, const char* name = "defined_object.xml") {
    const std::string path = Write(name, text);
    EXPECT_TRUE(OpenXmlPreferBinary(path.c_str()));
    return path;
  }
  static const DefinedItem* Child(const DefinedItem* item, std::size_t index) {
    auto it = item->children.begin();
    std::advance(it, index);
    return it->get();
  }
  static const DefinedProperty* Property(const DefinedItem* item, std::size_t index) {
    auto it = item->properties.begin();
    std::advance(it, index);
    return it->get();
  }
};

TEST_F(DefinedItemCollectionTest, ReadsTheTreesOfTheFirstDefinitionOfEachType) {
  CDefinedItemCollection collection;
  ASSERT_TRUE(collection.load(Cached(kDefined).c_str(), true));
  EXPECT_TRUE(collection.isLoaded());
  EXPECT_NE(collection.find("zk2_Camera"), nullptr);
  EXPECT_EQ(collection.find("ZK2_LIGHT"), nullptr);  // types compare exactly
  EXPECT_EQ(collection.find("zk2_none"), nullptr);
  EXPECT_EQ(collection.find(nullptr), nullptr);

  const DefinedItem* top = collection.find("zk2_light");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->name, "top");  // the first definition of the type
  EXPECT_EQ(top->kind, kDefinedObject);
  EXPECT_EQ(top->keys, (std::list<std::string>{"Visible", "Scale", "Position", "Shader_varglow", ""}));

  // value before default, default without value, the descriptive texts kept.
  const DefinedProperty* visible = Property(top, 0);
  EXPECT_EQ(visible->value, "true");
  EXPECT_EQ(visible->datatype + visible->min + visible->max + visible->caption, "bool01shown");
  EXPECT_EQ(Property(top, 1)->value, "2,2,2");
  EXPECT_EQ(Property(top, 1)->datatype, "");
  EXPECT_EQ(Property(top, 2)->propertySupport, "curve_only");  // kept in the item
  const StageClipRecord& shader = Property(top, 3)->record;
  EXPECT_EQ(shader.actorPath + "|" + shader.entityName + "|" + shader.key.str() + "|" + shader.fixedParam,
            "||Shader_var|glow");
  EXPECT_FALSE(shader.curve);
  EXPECT_EQ(Property(top, 4)->record.key, "");  // no key: read with an empty one

  // Sub-entities first, then nested objects in file order.
  ASSERT_EQ(top->children.size(), 3u);
  const DefinedItem* light = Child(top, 0);
  EXPECT_EQ(light->kind, kDefinedSubEntity);
  EXPECT_EQ(light->name + "/" + light->type, "point_prepass_light/point_prepass_light");
  ASSERT_EQ(light->properties.size(), 1u);
  EXPECT_EQ(Property(light, 0)->record.entityName, "point_prepass_light");
  EXPECT_EQ(Property(light, 0)->record.actorPath, "");

  const DefinedItem* arm = Child(top, 1);
  EXPECT_EQ(arm->kind, kDefinedNestedObject);
  EXPECT_EQ(arm->name + "/" + arm->type, "arm/plain");
  ASSERT_EQ(arm->children.size(), 2u);
  EXPECT_EQ(Child(arm, 0)->kind, kDefinedSubEntity);
  const DefinedItem* hand = Child(arm, 1);
  EXPECT_EQ(hand->type, "");
  ASSERT_EQ(hand->properties.size(), 1u);
  EXPECT_EQ(Property(hand, 0)->record.actorPath, "/arm/hand");  // the second level below the type

  // A nested object with a defined type is an object of its own, path empty.
  const DefinedItem* lamp = Child(top, 2);
  EXPECT_EQ(lamp->kind, kDefinedObject);
  EXPECT_EQ(lamp->type, "zk2_lamp");

  collection.clear();
  EXPECT_FALSE(collection.isLoaded());
  EXPECT_EQ(collection.find("zk2_light"), nullptr);
}

TEST_F(DefinedItemCollectionTest, TheDocumentComesFromTheCacheAndMustHaveItsRoot) {
  CDefinedItemCollection collection;
  EXPECT_FALSE(collection.load((folder / "never_opened.xml").string().c_str(), true));
  EXPECT_FALSE(collection.load(nullptr, true));

  const std::string wrong = Cached("<DynamicEffectObject defined_type=\"a\"/>", "wrong.xml");
  EXPECT_FALSE(collection.load(wrong.c_str(), true));
  EXPECT_FALSE(collection.isLoaded());
  EXPECT_EQ(collection.find("a"), nullptr);

  // Without take the document stays with the cache; with it, it leaves.
  const std::string path = Cached(kDefined);
  ASSERT_TRUE(collection.load(path.c_str(), false));
  EXPECT_NE(FindCachedXmlDocument(path.c_str(), false), nullptr);
  CDefinedItemCollection other;
  ASSERT_TRUE(other.load(path.c_str(), true));
  EXPECT_EQ(FindCachedXmlDocument(path.c_str(), false), nullptr);
}

TEST_F(DefinedItemCollectionTest, TheSharedCollectionIsLoadedOnce) {
  CDefinedItemCollection* shared = SharedDefinedItemCollection();
  ASSERT_EQ(shared, SharedDefinedItemCollection());
  shared->clear();
  EXPECT_FALSE(LoadSharedDefinedItems((folder / "missing.xml").string().c_str(), true));
  EXPECT_TRUE(LoadSharedDefinedItems(Cached(kDefined).c_str(), true));
  // Found loaded: the second file is not read (and stays in the cache).
  const std::string second = Cached("<DefinedDynamicEffectObjectList/>", "second.xml");
  EXPECT_TRUE(LoadSharedDefinedItems(second.c_str(), true));
  EXPECT_NE(shared->find("zk2_light"), nullptr);
  EXPECT_NE(FindCachedXmlDocument(second.c_str(), false), nullptr);
  shared->clear();
}

}  // namespace
}  // namespace KOV_CLIENT::clip_test
