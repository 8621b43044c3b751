// The queued scene-object reader over the engine and VFS stand-ins, with a
// recording download face: one object element (or layer) at a time into the
// static object of the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "os/random.h"
#include "scene/animation_control.h"
#include "scene/effect_entity.h"
#include "scene/model_entity.h"
#include "scene/prepass_lights.h"
#include "scene/scene_entity.h"
#include "scene/skeleton_model_entity.h"
#include "stage/object/dyn_eff_obj_control.h"
#include "stage/player/ansi_text.h"
#include "stage/player/scene_object_reading.h"
#include "stage/property/streamable_modifier.h"
#include "stage/stage_download_requests.h"
#include "stage/tests/player/player_test_support.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT::player_test {
namespace {

std::string U8(const char8_t* text) { return Utf8Text(text); }

constexpr const char* kModelFile = "model 1\nbox -1 0 -1 1 2 1\n";
// The length of 2 is the upper bound that the random offset test works with.
constexpr const char* kEffectFile = "effect 1\nlength 2\n";

// Turns each request into one line, "file category entity sub-kind", for example "far.dml 0
// missing 1", so a test can compare whole lists including their order. It reports no finished
// download, which leaves a waiting entity in its queue for the test to find.
class RecordingDownloads final : public IStageDownloadRequests {
 public:
  void request(const char* resource, int category, C3DEntity*, const char* entityName, int subKind) override {
    calls.push_back(std::string(resource) + " " + std::to_string(category) + " " + entityName + " " +
                    std::to_string(subKind));
  }
  bool getResult(C3DEntity*, int, PendingDownload*) override { return false; }
  bool removeResult(C3DEntity*, int) override { return false; }
  Steps calls;
};

// An object element: "Type", "Guid" and the property elements (UTF-8).
std::string Object(const char* type, const std::string& properties, const std::string& after = "") {
  // The Guid is made from the type alone, so two objects of one type share it. What is passed as
  // after lands beside the Property element, not inside it, which is where the light maps belong.
  return "<Actor Type=\"" + std::string(type) + "\" Guid=\"guid-" + type + "\"><Property>" + properties +
         "</Property>" + after + "</Actor>";
}
std::string Element(const std::string& name, const std::string& text) {
  // The text goes in unescaped, so a value must not contain markup characters.
  return "<" + name + ">" + text + "</" + name + ">";
}
std::string Element(const char8_t* name, const std::string& text) { return Element(U8(name), text); }

// Gives the reader a static object of its own and a recording download face, then lets a test feed
// it one element at a time. Results are read back in three places: the entities of holder, the
// values bound in clip, and the player's pending queues. Nothing is reset between two Read calls
// of a test, so names, entities and the counter carry over.
class ReaderTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    holder = new DynamicEffectObject(objects.get(), StageAnimationPlayer::kStaticObjectName, "");
    // The reader binds its values into this clip and Bound looks them up there, so both must use
    // the clip of the same name.
    clip = holder->GetMainControl()->GetClip(kStagePropertyClip);
    ASSERT_NE(clip, nullptr);
    player->SetStaticObject(holder);
    player->SetDownloadRequests(&downloads);
    player->immediateLoad = false;
    // Two models lie in the local store and two exist on the server alone. That difference decides
    // whether the reader queues a load or asks for a download.
    InStore("here.dml", kModelFile);
    InStore("spare.dml", kModelFile);
    OnServer("far.dml", kModelFile);
    OnServer("far_spare.dml", kModelFile);
    InStore("fx.spe", kEffectFile);
  }

  // The element read as the queued loader reads it.
  bool Read(const std::string& text) {
    // Each call drops the document read before, so whatever the reader keeps for later must not
    // point into its elements.
    document.reset(XmlDocumentFactory::Create(kXmlKindText));
    document->Parse(text.c_str());
    EXPECT_FALSE(document->HasError()) << text;
    RuXmlElement* root = document->RootElement();
    // The root's tag picks the reader, and a tag other than Layer is read as an object. Both
    // readers work on the same counter and clip.
    return root->Value() == std::string("Layer") ? player->ReadStaticLayer(root, &counter, clip)
                                                 : player->ReadStaticObject(root, &counter, clip);
  }
  template <class T = C3DEntity>
  T* Entity(const std::string& name) {
    // Null means either that the name is unknown or that the entity is of another class, so a
    // lookup with T given checks the name and the class together.
    return dynamic_cast<T*>(holder->FindEntity(name));
  }
  // The value text the static object's stage clip holds for the property;
  // null without one.
  const char* Bound(const std::string& entity, const char* key) {
    // Only the entity and the key vary in this record. A modifier that cannot be streamed also
    // gives null, just as a missing one does.
    auto* modifier = dynamic_cast<IPropertyModifierStreamable*>(clip->GetModifier({"", entity, key, "", false}));
    return modifier != nullptr ? modifier->ToString() : nullptr;
  }
  static bool Holds(const StageAnimationPlayer::EntityQueue& queue, C3DEntity* entity) {
    return std::find(queue.begin(), queue.end(), entity) != queue.end();
  }

  DynamicEffectObject* holder = nullptr;
  ActorAnimationClip* clip = nullptr;
  RecordingDownloads downloads;
  XmlDocumentHandle document;
  // Numbers the generated names across all object types. A test that expects model_0 again has to
  // set it back to 0 and release the entities.
  int counter = 0;
};

TEST_F(ReaderTest, SkippedObjectsMakeNoEntityAndLeaveTheCounter) {
  const std::string invisible = U8(u8"游戏中可见");
  struct Case {
    std::string element;
    bool made;
  };
  // Only the value FALSE keeps the object out here, while "no" and an empty value still make it. A
  // missing Guid, Type or Property element, an unknown type and a light without a known kind skip
  // the object as well. Type and kind are matched without regard to letter case, as the last row
  // shows.
  const Case cases[] = {
      {Object("ModelActor", Element(invisible, "FALSE")), false},
      {Object("ModelActor", Element(invisible, "no")), true},
      {Object("ModelActor", Element(invisible, "")), true},
      {Object("Stone", ""), false},
      {R"(<Actor Type="ModelActor"><Property/></Actor>)", false},
      {R"(<Actor Guid="g"><Property/></Actor>)", false},
      {R"(<Actor Type="ModelActor" Guid="g"/>)", false},
      {Object("LightActor", Element(u8"类型", "spot")), false},
      {Object("LightActor", ""), false},
      {Object("lightactor", Element(u8"类型", "POINT")), true},
  };
  for (const Case& c : cases) {
    const unsigned before = holder->GetEntityCount();
    const int counted = counter;
    // A skipped object still reads as true. False would stop the rest of a layer.
    EXPECT_TRUE(Read(c.element)) << c.element;
    EXPECT_EQ(holder->GetEntityCount(), before + (c.made ? 1 : 0)) << c.element;
    EXPECT_EQ(counter, counted + (c.made ? 1 : 0)) << c.element;
  }
  // The two models made earlier took numbers 0 and 1, so the light gets 2. Had a skipped object
  // used a number, this name would be higher.
  EXPECT_NE(Entity<CPointPrePassLightEntity>("point_prepass_light_2"), nullptr);
  EXPECT_TRUE(downloads.calls.empty());
}

TEST_F(ReaderTest, OnlyStaticLayersAreReadWithTheirNestedLayersAndTheRendererRunsAfterEachChild) {
  const auto named = [](const char* name) { return Object("ModelActor", Element(u8"Name", name)); };
  // The layer c is of type STATIC but sits inside a dynamic one, so it must be lost with its
  // parent. The varied letter case of the types checks that static is matched in any case.
  const std::string layer = R"(<Layer Type="static" Name="outer">)" + named("a") + R"(<Layer Type="DYNAMIC">)" +
                            named("b") + R"(<Layer Type="STATIC">)" + named("c") + "</Layer></Layer>" +
                            R"(<Layer Type="Static">)" + named("d") + "</Layer><Layer>" + named("e") +
                            "</Layer></Layer>";
  // The engine's count runs on from the set-up, so only the difference is compared.
  const long passes = engine.Counts().passes;
  EXPECT_TRUE(Read(layer));
  EXPECT_NE(Entity("a"), nullptr);
  EXPECT_NE(Entity("d"), nullptr);
  EXPECT_EQ(Entity("b"), nullptr);
  EXPECT_EQ(Entity("c"), nullptr);
  EXPECT_EQ(Entity("e"), nullptr);
  // a; the dynamic layer; d inside its layer, then that layer; the layer
  // without a type.
  EXPECT_EQ(engine.Counts().passes, passes + 5);
  // A layer without a type is not static even when it is the root. It is passed over and still
  // reported as true.
  EXPECT_TRUE(Read(R"(<Layer Name="untyped">)" + named("f") + "</Layer>"));
  EXPECT_EQ(Entity("f"), nullptr);
}

TEST_F(ReaderTest, NamesComeFromTheFileOrTheTypeAndTheSharedCounter) {
  EXPECT_TRUE(Read(Object("ModelActor", "")));
  EXPECT_TRUE(Read(Object("RoleActor", "")));
  EXPECT_TRUE(Read(Object("EffectActor", "")));
  // The prefix comes from the type and the number from the one shared counter, so the three
  // objects get 0, 1 and 2 rather than each starting at 0.
  EXPECT_NE(Entity<CModelEntity>("model_0"), nullptr);
  EXPECT_NE(Entity<CSkeletonModelEntity>("NPC_1"), nullptr);
  EXPECT_NE(Entity<CEffectEntity>("effect_2"), nullptr);
  EXPECT_EQ(Entity("model_0")->GetAuxName(), "guid-ModelActor");

  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "Tree"))));
  // The second Tree finds its name taken and falls back to a generated one. The counter stands at
  // 3, which gives model_3 and leaves it at 4.
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "Tree"))));
  EXPECT_NE(Entity("Tree"), nullptr);
  EXPECT_NE(Entity("model_3"), nullptr);
  EXPECT_EQ(counter, 4);

  // A Chinese name is held in the system's code page.
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", U8(u8"石头")))));
  EXPECT_NE(Entity(Utf8ToAnsi(U8(u8"石头").c_str())), nullptr);

  // Lights: a taken name is renamed with the counter, a name that differs
  // only in letter case is no change, a level-of-detail name stands.
  const std::string point = Element(u8"类型", "point");
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "lamp"))));
  // The light has no Name element, so it first takes a generated name and uses number 4. Its 名称
  // then asks for lamp, which the model above already holds, and number 5 goes into lamp_rnm_5.
  EXPECT_TRUE(Read(Object("LightActor", point + Element(u8"名称", "lamp"))));
  EXPECT_NE(Entity<CPrePassLightEntity>("lamp_rnm_5"), nullptr);
  EXPECT_TRUE(Read(Object("LightActor", point + Element(u8"Name", "Bulb") + Element(u8"名称", "bulb"))));
  EXPECT_NE(Entity<CPrePassLightEntity>("Bulb"), nullptr);
  EXPECT_TRUE(Read(Object("LightActor", point + Element(u8"名称", "lamp_lod1"))));
  // A second light with the same level-of-detail name is not renamed. It moves the counter by its
  // first generated name alone, where a rename would have cost another number.
  EXPECT_TRUE(Read(Object("LightActor", point + Element(u8"名称", "lamp_lod1"))));
  EXPECT_NE(Entity<CPrePassLightEntity>("lamp_lod1"), nullptr);
  EXPECT_EQ(counter, 8);  // 5 renamed lamp, 6 and 7 the two level-of-detail lights' first names
}

TEST_F(ReaderTest, ANameMadeFromTheCounterThatIsTakenMakesNoSecondEntity) {
  const std::string resource = Element(u8"ResName", "here.dml");
  // Takes the name model_0 from the file while the counter is still 0, so the next unnamed model
  // generates the very same name.
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "model_0") + resource)));
  C3DEntity* first = Entity("model_0");
  // The second would belong to nobody and bind its values onto the first.
  EXPECT_TRUE(Read(Object("ModelActor", resource + Element(u8"Hide", "true"))));
  EXPECT_EQ(holder->GetEntityCount(), 1u);
  EXPECT_EQ(Entity("model_0"), first);
  EXPECT_TRUE(first->IsVisible());
  // The resource must not queue the first model a second time either, so the list is compared
  // whole.
  EXPECT_EQ(player->LoadPending(), std::vector<C3DEntity*>{first});
  // The number is used up although no entity came of it, so the next unnamed model would try
  // model_1 and not meet the same clash again.
  EXPECT_EQ(counter, 1);
}

TEST_F(ReaderTest, TheLocationMatrixPlacesModelsEffectsAndAreaLightsOnly) {
  // The bars enclose the rows, and the sixteen numbers fill m in reading order. The move of 5, 0,
  // 2 therefore ends up in m[12] to m[14].
  const std::string location = Element(u8"LocationMat", "|1, 0, 0, 0||0, 1, 0, 0||0, 0, 1, 0||5, 0, 2, 1|");
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "m") + location)));
  const float placed[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 2, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Entity("m")->GetLocation()->m[i], placed[i]) << i;

  EXPECT_TRUE(Read(
      Object("ModelActor", Element(u8"Name", "twelve") + Element(u8"LocationMat", "|1,2,3,4||5,6,7,8||9,10,11,12|"))));
  // Twelve numbers fill m[0] to m[11] and the last row stays zero, m[15] included. It is not
  // completed to an identity row.
  EXPECT_EQ(Entity("twelve")->GetLocation()->m[11], 12.0f);
  for (int i = 12; i < 16; ++i) EXPECT_EQ(Entity("twelve")->GetLocation()->m[i], 0.0f) << i;

  EXPECT_TRUE(Read(Object("EffectActor",
                          Element(u8"Name", "fx") + Element(u8"LocationMat", "|2,0,0,0||0,2,0,0||0,0,2,0||0,0,0,1|"))));
  // An effect takes its scale out of the matrix: a diagonal of 2, 2, 2 becomes an effect scale of
  // 2 on each axis.
  const KOVVec3& scale = Entity<CEffectEntity>("fx")->GetEffectScale();
  EXPECT_EQ(scale.x, 2.0f);
  EXPECT_EQ(scale.y, 2.0f);
  EXPECT_EQ(scale.z, 2.0f);

  for (const char* kind : {"point", "dir", "prm", "area"}) {
    EXPECT_TRUE(Read(Object("LightActor", Element(u8"类型", kind) + Element(u8"名称", kind) + location)));
    ASSERT_NE(Entity(kind), nullptr) << kind;
    // The matrix moves the area light to 5, while the point, dir and prm lights ignore it and stay
    // at 0.
    EXPECT_EQ(Entity(kind)->GetLocation()->m[12], std::string(kind) == "area" ? 5.0f : 0.0f) << kind;
  }
}

TEST_F(ReaderTest, TheLightDirectionTurnsTheEngineLightAndTheEntityTakesItsLocation) {
  EXPECT_TRUE(Read(Object("LightActor", Element(u8"类型", "dir") + Element(u8"名称", "sun") +
                                            Element(u8"方向", "(0,0,1)") + Element(u8"高光强度", "0.5"))));
  auto* sun = Entity<CDirectionPrePassLightEntity>("sun");
  ASSERT_NE(sun, nullptr);
  auto* light = dynamic_cast<ZARO::IPrePassLight*>(sun->GetEngineObject());
  ASSERT_NE(light, nullptr);
  // The direction (0,0,1) leaves the engine light at (0,0,-1), on the opposite side of the origin.
  const KOVVec3 position = light->GetPosition();
  EXPECT_EQ(position.x, 0.0f);
  EXPECT_EQ(position.y, 0.0f);
  EXPECT_EQ(position.z, -1.0f);
  // The direction is applied to the engine light, so the entity has to copy the light's matrix
  // back. Without that step the two would disagree.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(sun->GetLocation()->m[i], light->GetLocation()->m[i]) << i;
  // The value of 高光强度 is read back through index 1, apart from the plain intensity.
  EXPECT_FLOAT_EQ(light->GetIntensity(1), 0.5f);

  EXPECT_TRUE(Read(
      Object("LightActor", Element(u8"类型", "point") + Element(u8"名称", "bulb") + Element(u8"起始位置", "(1,2,3)"))));
  KOVVec3 at;
  Entity("bulb")->GetPosition(at);
  EXPECT_EQ(at.y, 2.0f);
}

TEST_F(ReaderTest, TheSwitchesOfTheCommonAndModelProperties) {
  struct Case {
    std::string properties;
    bool visible;
  };
  const Case hides[] = {
      {Element(u8"Hide", "TRUE"), false}, {Element(u8"Hide", "1"), true}, {Element(u8"Hide", "false"), true}};
  for (const Case& c : hides) {
    // Both steps are needed for each row to find its model as model_0. With the counter left alone
    // the second row would make model_1, and with the old entity left in place the name would be
    // taken.
    counter = 0;
    holder->ReleaseAllEntities();
    EXPECT_TRUE(Read(Object("ModelActor", c.properties)));
    EXPECT_EQ(Entity("model_0")->IsVisible(), c.visible) << c.properties;
  }

  // Three models tell a value that is set from one that is refused and one that is absent. The
  // switches differ in what they accept, so a change to one must not be carried over to the others
  // unchecked.
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "yes") + Element(u8"实时阴影", "yes") +
                                            Element(u8"是否接受光斑", "TRUE") + Element(u8"受角色光", "true") +
                                            Element(u8"细节物体类型", "dat_huge_actor"))));
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "on") + Element(u8"实时阴影", "TRUE") +
                                            Element(u8"是否接受光斑", "maybe") + Element(u8"受角色光", "no") +
                                            Element(u8"细节物体类型", "tree"))));
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "plain"))));
  auto* yes = Entity<CModelEntity>("yes");
  auto* on = Entity<CModelEntity>("on");
  auto* plain = Entity<CModelEntity>("plain");
  // The shadow switch takes "yes" as off and TRUE as on.
  EXPECT_FALSE(yes->IsShadowEnabled());
  EXPECT_TRUE(on->IsShadowEnabled());
  // Without the element the model keeps the default of its class. The expected value comes from a
  // fresh entity, so the test holds if that default changes.
  EXPECT_EQ(plain->IsShadowEnabled(), CModelEntity(manager, "fresh", "", 0, false).IsShadowEnabled());
  EXPECT_TRUE(yes->GetReceiveFakeLightSpot());
  EXPECT_FALSE(on->GetReceiveFakeLightSpot());
  // 受角色光 chooses the render layer: true gives 5 and "no" gives 3.
  EXPECT_EQ(yes->GetRenderLayer(), 5);
  EXPECT_EQ(on->GetRenderLayer(), 3);
  EXPECT_EQ(yes->GetDetailObjectType(), 1);
  // The word tree is not a known detail type, so it leaves the same value as having no element.
  EXPECT_EQ(on->GetDetailObjectType(), plain->GetDetailObjectType());
  EXPECT_TRUE(plain->GetApplyLightmap());
}

TEST_F(ReaderTest, EveryResourceStateOfTheQueuesIsReachedByOneObject) {
  // A null mode or spare leaves its element out altogether, which is not the same as an empty one.
  const auto resource = [](const char* mode, const char* file, const char* spare = nullptr) {
    std::string properties = Element(u8"ResName", file);
    if (mode != nullptr) properties += Element(u8"加载属性", mode);
    if (spare != nullptr) properties += Element(u8"ReplaceResName", spare);
    return properties;
  };
  struct Case {
    std::string name;
    std::string properties;
    bool resource, load, lod1, lod2, replacement;
    const char* bound;
    Steps downloads;
  };
  // Without a mode, with 0 or with text that is no number, a stored file goes to the load queue
  // and a missing one is requested and waits in the resource queue. Mode 1 with a missing file
  // waits in the first level-of-detail queue and loads its spare meanwhile. If the spare is
  // missing too, it is requested first, with sub-kind 2, and the entity waits in two queues. Mode
  // 2 requests a missing file and waits in the second queue, but only notes a stored one by name.
  // Mode 7 requests and queues nothing.
  const Case cases[] = {
      {"none", "", false, false, false, false, false, nullptr, {}},
      {"present", resource(nullptr, "here.dml"), false, true, false, false, false, "here.dml", {}},
      {"missing", resource("0", "far.dml"), true, false, false, false, false, nullptr, {"far.dml 0 missing 1"}},
      {"shown_meanwhile",
       resource("1", "far.dml", "spare.dml"),
       false,
       true,
       true,
       false,
       false,
       "spare.dml",
       {"far.dml 1 shown_meanwhile 1"}},
      {"both_missing",
       resource("1", "far.dml", "far_spare.dml"),
       true,
       false,
       true,
       false,
       false,
       nullptr,
       {"far_spare.dml 1 both_missing 2", "far.dml 1 both_missing 1"}},
      {"both_present", resource("1", "here.dml", "spare.dml"), false, true, false, false, false, "here.dml", {}},
      {"later", resource("2abc", "far.dml"), false, false, false, true, false, nullptr, {"far.dml 2 later 1"}},
      {"later_present", resource("2", "here.dml"), false, false, false, false, true, nullptr, {}},
      {"other_mode", resource("7", "far.dml"), false, false, false, false, false, nullptr, {"far.dml 7 other_mode 1"}},
      {"not_a_mode", resource("x", "here.dml"), false, true, false, false, false, "here.dml", {}},
  };
  for (const Case& c : cases) {
    // Each row compares the whole list, so the requests of the row before have to go first.
    downloads.calls.clear();
    EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", c.name) + c.properties))) << c.name;
    C3DEntity* entity = Entity(c.name);
    ASSERT_NE(entity, nullptr) << c.name;
    EXPECT_EQ(Holds(player->ResourcePending(), entity), c.resource) << c.name;
    EXPECT_EQ(Holds(player->LoadPending(), entity), c.load) << c.name;
    EXPECT_EQ(Holds(player->Lod1Pending(), entity), c.lod1) << c.name;
    EXPECT_EQ(Holds(player->Lod2Pending(), entity), c.lod2) << c.name;
    EXPECT_EQ(player->ReplacementNames().count(entity), c.replacement ? 1u : 0u) << c.name;
    const char* bound = Bound(c.name, "Resource");
    // Null becomes "(none)" because a string cannot be built from a null pointer. It also keeps an
    // unbound resource apart from one bound to an empty text.
    EXPECT_EQ(bound != nullptr ? std::string(bound) : "(none)", c.bound != nullptr ? c.bound : "(none)") << c.name;
    EXPECT_EQ(downloads.calls, c.downloads) << c.name;
  }
  EXPECT_EQ(player->ReplacementNames().at(Entity("later_present")), "here.dml");
  // A mode-1 model shown meanwhile takes the replacement colour.
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "tinted") + resource("1", "far.dml", "spare.dml") +
                                            Element(u8"ReplaceColor", "255 128 0"))));
  // 128 / 255 gives 0.50196, and the fourth component, absent from the text, stays 0.
  const float* colour = Entity<CModelEntity>("tinted")->GetReplaceColor();
  EXPECT_FLOAT_EQ(colour[0], 1.0f);
  EXPECT_NEAR(colour[1], 0.50196f, 1e-5);
  EXPECT_EQ(colour[2], 0.0f);
  EXPECT_EQ(colour[3], 0.0f);
  EXPECT_EQ(Entity<CModelEntity>("both_present")->GetReplaceColor()[0], 0.0f);
}

TEST_F(ReaderTest, WithoutADownloadFaceTheObjectsStillWaitInTheirQueues) {
  // The face is optional, so the reader has to test it before a request. Queueing must not depend
  // on it, or the entity would be forgotten.
  player->SetDownloadRequests(nullptr);
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "m") + Element(u8"ResName", "far.dml"))));
  EXPECT_TRUE(Holds(player->ResourcePending(), Entity("m")));
}

TEST_F(ReaderTest, NamesTheStoreRefusesAreNeverHandedOn) {
  // The three refused forms used here are a path that climbs out with .., an absolute path and one
  // with a drive letter.
  const std::string refused = "../../outside.dml";
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "m") + Element(u8"ResName", refused))));
  EXPECT_TRUE(Read(Object("EffectActor", Element(u8"Name", "fx") + Element(u8"ResName", "/etc/fx.spe"))));
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "r") + Element(u8"ResName", "far.dml") +
                                            Element(u8"加载属性", "1") + Element(u8"ReplaceResName", refused))));
  EXPECT_EQ(Bound("m", "Resource"), nullptr);
  EXPECT_EQ(Bound("fx", "Resource"), nullptr);
  EXPECT_FALSE(Holds(player->LoadPending(), Entity("m")));
  // A refused name is neither loaded nor waited for, so the entity exists without a resource and
  // stays out of both queues.
  EXPECT_FALSE(Holds(player->ResourcePending(), Entity("m")));
  // Requests as such are allowed, since far.dml is missing and may be asked for. What must not
  // appear in them is the refused name.
  for (const std::string& call : downloads.calls) EXPECT_EQ(call.find("outside"), std::string::npos) << call;
  EXPECT_STREQ(Bound("r", "Resource"), "");  // the replacement counts as absent

  // A spot light's projected texture and an area light's shape.
  EXPECT_TRUE(Read(Object("LightActor", Element(u8"类型", "prm") + Element(u8"名称", "spot") +
                                            Element(u8"图案", refused) + Element(u8"强度", "2"))));
  EXPECT_TRUE(Read(Object("LightActor", Element(u8"类型", "area") + Element(u8"名称", "area") +
                                            Element(u8"形状图案", "c:/shape.dds") + Element(u8"宽", "3"))));
  EXPECT_EQ(Bound("spot", "Proj_texture"), nullptr);
  // Refusing the texture drops that one value. The light's other properties are still bound, here
  // the strength and, for the area light, the width.
  EXPECT_STREQ(Bound("spot", "Light_intensity"), "2.000000");
  EXPECT_EQ(Bound("area", "Shape_texture"), nullptr);
  EXPECT_NE(Bound("area", "Width"), nullptr);
}

TEST_F(ReaderTest, LightPropertiesAreBoundFromTheirKindsCaptions) {
  EXPECT_TRUE(Read(Object("LightActor", Element(u8"类型", "prm") + Element(u8"名称", "spot") +
                                            Element(u8"颜色", "255 128 0 255") + Element(u8"近范围", "4") +
                                            Element(u8"内角", "20") + Element(u8"光柱类型", "E_KOV_BEAM_VOL"))));
  // The near range is a caption that a direction light does not accept. It is passed over without
  // failing the object, and the strength after it is still bound.
  EXPECT_TRUE(Read(Object("LightActor", Element(u8"类型", "dir") + Element(u8"名称", "sun") + Element(u8"近范围", "4") +
                                            Element(u8"强度", "3"))));
  EXPECT_TRUE(Read(Object("LightActor", Element(u8"类型", "area") + Element(u8"名称", "panel") +
                                            Element(u8"颜色", "0 0 255 255") + Element(u8"高", "2"))));
  EXPECT_STREQ(Bound("spot", "Light_Color"), "{1.000000,0.501961,0.000000,1.000000}");
  EXPECT_NE(Bound("spot", "Near_Range"), nullptr);
  EXPECT_NE(Bound("spot", "Inner_angle"), nullptr);
  EXPECT_NE(Bound("spot", "Light_Beam_Type"), nullptr);
  EXPECT_EQ(Bound("sun", "Near_Range"), nullptr);  // no range for a direction light
  EXPECT_STREQ(Bound("sun", "Light_intensity"), "3.000000");
  EXPECT_NE(Bound("panel", "Light_Color"), nullptr);  // the queued reader gives area lights every light's values
  EXPECT_NE(Bound("panel", "Height"), nullptr);
  // The value has reached the light at once.
  EXPECT_FLOAT_EQ(Entity<CPrePassLightEntity>("sun")->GetIntensity(), 3.0f);
}

// Of two elements of one name the first is read, among a few children as
// among more than the reader indexes, and an empty one still counts.
TEST_F(ReaderTest, TheFirstElementOfANameIsReadHoweverManyChildrenTheObjectHas) {
  struct Case {
    int extra;  // unread children before the values
    const char* first;
    const char* bound;
  };
  const Case cases[] = {{0, "3", "3.000000"}, {40, "3", "3.000000"}, {0, "", nullptr}, {40, "", nullptr}};
  // The entities of earlier rows stay in holder, so each light needs a name of its own, from sun0
  // to sun3.
  int n = 0;
  for (const Case& c : cases) {
    std::string filler;
    for (int i = 0; i < c.extra; ++i) filler += Element("Note" + std::to_string(i), "x");
    const std::string name = "sun" + std::to_string(n++);
    // The name stands behind the filler too, so with 40 extra children it has to be found as
    // reliably as the strength.
    EXPECT_TRUE(Read(Object("LightActor", Element(u8"类型", "dir") + filler + Element(u8"名称", name) +
                                              Element(u8"强度", c.first) + Element(u8"强度", "5"))));
    ASSERT_NE(Entity(name), nullptr) << c.extra;
    const char* bound = Bound(name, "Light_intensity");
    if (c.bound == nullptr) {
      // What an empty first value leaves is kept open, and null passes as well. The one thing
      // ruled out is that the second element's 5 is used in its place.
      EXPECT_STRNE(bound, "5.000000") << c.extra;
    } else {
      EXPECT_STREQ(bound, c.bound) << c.extra;
    }
  }
}

TEST_F(ReaderTest, LightMapsAreReadAfterTheResourceEachMapFromThePreviousValues) {
  InStore("lm1.dds", "image 1\n");
  InStore("lm2.dds", "image 1\n");
  // The second map leaves out the position and the colour scale and writes its tags in another
  // letter case. The third has a path the store refuses.
  const std::string maps =
      "<LightMap><Map Id=\"\"><MeshIndex>0</MeshIndex><Path>lm1.dds</Path><Pos>(0.5, 0.25)</Pos>"
      "<Scale>(2, 2)</Scale><ColorScale>(1, 0.5, 0.5, 1)</ColorScale></Map>"
      "<Map Id=\"\"><meshindex>1</meshindex><PATH>lm2.dds</PATH><Scale>(3, 3)</Scale></Map>"
      "<Map Id=\"\"><MeshIndex>2</MeshIndex><Path>../../lm3.dds</Path></Map></LightMap>";
  EXPECT_TRUE(Read(Object(
      "ModelActor", Element(u8"Name", "lit") + Element(u8"是否应用Lightmap", "true") + Element(u8"ResName", "here.dml"),
      maps)));
  // Without the 是否应用Lightmap element the LightMap block is passed over, though the rest of the
  // object is read the same way.
  EXPECT_TRUE(Read(Object("ModelActor", Element(u8"Name", "unlit") + Element(u8"ResName", "here.dml"), maps)));
  const auto& lit = Entity<CModelEntity>("lit")->GetActiveLightMaps();
  // The refused third map is dropped and the two before it stay. The maps are looked up by mesh
  // index, here 0 and 1.
  ASSERT_EQ(lit.size(), 2u);
  EXPECT_EQ(lit.at(0).path, "lm1.dds");
  EXPECT_EQ(lit.at(1).path, "lm2.dds");
  EXPECT_EQ(lit.at(1).position[0], 0.5f);  // kept from the map before
  EXPECT_EQ(lit.at(1).scale[0], 3.0f);
  EXPECT_EQ(lit.at(1).colourScale[1], 0.5f);
  EXPECT_TRUE(Entity<CModelEntity>("unlit")->GetActiveLightMaps().empty());
}

TEST_F(ReaderTest, EffectsHiddenByTheRenderStrategyStayHidden) {
  stage->showAll = false;
  // With showAll off, only effects named in this list are shown.
  stage->staticList = {"listed"};
  EXPECT_TRUE(Read(Object("EffectActor", Element(u8"Name", "hidden") + Element(u8"Hide", "false"))));
  EXPECT_TRUE(Read(Object("EffectActor", Element(u8"Name", "listed"))));
  EXPECT_TRUE(Read(Object(
      "EffectActor", Element(u8"Name", "acting") + Element(u8"受角色光", "TRUE") + Element(u8"ResName", "fx.spe"))));
  // Hide says false, yet the stage's decision wins over the file.
  EXPECT_FALSE(Entity("hidden")->IsVisible());
  EXPECT_TRUE(Entity("listed")->IsVisible());
  EXPECT_TRUE(Entity<CEffectEntity>("acting")->GetLayerFlag());
  // An effect that is not in the list still gets its layer flag and its resource bound, so only
  // its visibility is held back.
  EXPECT_STREQ(Bound("acting", "Resource"), "fx.spe");
  stage->showAll = true;
  EXPECT_TRUE(Read(Object("EffectActor", Element(u8"Name", "shown"))));
  EXPECT_TRUE(Entity("shown")->IsVisible());
}

TEST_F(ReaderTest, OcclusionBoxesAndPortalsGoToTheEngineSceneWithoutAnEntity) {
  const auto box = [](const char* type, const char* angles) {
    return Object(type, Element(u8"世界坐标", "(1, 2, 3)") + Element(u8"缩放比例", "(4, 5, 6)") +
                            (angles != nullptr ? Element(u8"旋转角度", angles) : ""));
  };
  EXPECT_TRUE(Read(box(reinterpret_cast<const char*>(u8"闭塞区域"), "(0, 0, 0)")));
  // Angles are in radians. Half a turn about y gives y = sin(pi/2) = 1 and w = cos(pi/2) = 0,
  // which the checks on the portal expect.
  EXPECT_TRUE(Read(box(reinterpret_cast<const char*>(u8"入口"), "(0, 3.14159265, 0)")));
  // A box without angles is left out, so the scene below holds one occlusion box and not two.
  EXPECT_TRUE(Read(box(reinterpret_cast<const char*>(u8"闭塞区域"), nullptr)));
  const headless_engine::SceneState& scene = *headless_engine::StateOf(objects->GetScene()->GetEngineScene());
  ASSERT_EQ(scene.occlusion_boxes.size(), 1u);
  const headless_engine::SceneBox& occluder = scene.occlusion_boxes[0];
  EXPECT_EQ(occluder.position.y, 2.0f);
  EXPECT_EQ(occluder.size.z, 6.0f);
  EXPECT_EQ(occluder.rotation.x, 0.0f);
  EXPECT_EQ(occluder.rotation.y, 0.0f);
  EXPECT_EQ(occluder.rotation.z, 0.0f);
  EXPECT_EQ(occluder.rotation.w, 1.0f);
  ASSERT_EQ(scene.portals.size(), 1u);
  EXPECT_NEAR(scene.portals[0].rotation.y, 1.0f, 1e-6);
  EXPECT_NEAR(scene.portals[0].rotation.w, 0.0f, 1e-6);
  // Boxes use neither an entity nor a number, so they do not shift the generated names of the
  // objects after them.
  EXPECT_EQ(holder->GetEntityCount(), 0u);
  EXPECT_EQ(counter, 0);

  // A turn about all three axes at once must still give a quaternion of length 1, which the
  // single-axis cases above would hardly show.
  const KOVVec4 q = QuaternionFromEuler(0.3f, -0.7f, 1.1f);
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6);
}

TEST_F(ReaderTest, TheRandomOffsetLiesWithinTheAnimation) {
  InStore("endless.spe", "effect 1\nlength 999998\n");
  // Loads a new effect, applies the offset and returns how far the engine's clock moved. A failed
  // load gives -1, which cannot be mistaken for the valid answer 0.
  const auto advanced = [&](const char* resource, const std::string& properties) {
    CEffectEntity* effect = LoadedEffect("fx", resource);
    if (effect == nullptr || effect->GetEngineObject() == nullptr) return -1.0;
    document.reset(XmlDocumentFactory::Create(kXmlKindText));
    document->Parse(("<Property>" + properties + "</Property>").c_str());
    // The clock is read before and after, so time already on it does not count as offset.
    const double before = headless_engine::StateOf(effect->GetEngineObject())->seconds;
    ApplyRandomAnimationOffset(document->RootElement(), effect, 2);
    const double seconds = headless_engine::StateOf(effect->GetEngineObject())->seconds - before;
    // Frees the name fx for the next call.
    objects->DestroyEntity(effect);
    return seconds;
  };
  const std::string low = U8(u8"随机动画偏移最小值");
  for (unsigned seed : {1u, 7u, 12345u}) {
    // The first draw is looked at and the generator is then seeded again, so the offset uses the
    // same number r.
    os::SeedRand15(seed);
    const int r = os::Rand15();
    os::SeedRand15(seed);
    const double seconds = advanced("fx.spe", Element(low, "0.5"));
    EXPECT_GE(seconds, 0.5) << seed;
    EXPECT_LE(seconds, 2.0) << seed;
    // The minimum 0.5 and the length 2 leave a range of 1.5, scaled by r / 32767: r = 0 gives 0.5
    // and r = 32767 gives the full 2.0.
    EXPECT_NEAR(seconds, 0.5 + 1.5 * r / 32767.0, 1e-4) << seed;
  }
  // A negative minimum turns the offset off instead of being raised to 0, so the effect does not
  // move at all.
  EXPECT_EQ(advanced("fx.spe", Element(low, "-1")), 0.0);
  EXPECT_EQ(advanced("fx.spe", Element(low, "2")), 0.0);  // no range left
  // For this length no offset is applied, even though the minimum is valid.
  EXPECT_EQ(advanced("endless.spe", Element(low, "0.5")), 0.0);
}

// A modifier already in the clip under the record the reader binds.
class HeldModifier final : public IPropertyModifier {
 public:
  void Apply(bool, int) override {}
  void Update(float) override {}
  int GetPropertyType() override { return 9999; }
  void SetFrameLength(float) override {}
};

TEST_F(ReaderTest, AResourceThatCannotBeBoundStopsTheLayerWithTheEntityAttached) {
  // Occupies the exact record that the model's resource will need. The binding then fails, which
  // makes the object and with it the layer return false.
  ASSERT_TRUE(clip->AddModifier({"", "model_0", "Resource", "", false}, new HeldModifier));
  const std::string layer = R"(<Layer Type="STATIC">)" + Object("ModelActor", Element(u8"ResName", "here.dml")) +
                            Object("ModelActor", Element(u8"Name", "after")) + "</Layer>";
  EXPECT_FALSE(Read(layer));
  // The entity is attached before its resource is bound, so it remains after the failure, while
  // the object that follows in the layer is never read.
  EXPECT_NE(Entity("model_0"), nullptr);
  EXPECT_EQ(Entity("after"), nullptr);

  // Binding also fails, rather than crashing, on a key the factory does not know and on a null
  // factory.
  EXPECT_FALSE(AddPropertyValue(objects->GetPropertyModifierFactory(), holder, clip, "model_0", "NoSuchKey", "1"));
  EXPECT_FALSE(AddPropertyValue(nullptr, holder, clip, "model_0", "Resource", "here.dml"));
  // RemoveModifier hands the modifier back and the test deletes it. The record has to match the
  // one used for adding.
  delete clip->RemoveModifier({"", "model_0", "Resource", "", false});
}

// The shipped sample over the shipped store and download server.
class SampleSceneTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    objects = std::make_unique<DynEffectObjectManager>();
    ASSERT_TRUE(objects->Init(renderer(), nullptr, 0, false));
    stage = std::make_unique<clip_test::TestStage>(objects.get());
    player = std::make_unique<WatchedPlayer>(stage.get());
    holder = new DynamicEffectObject(objects.get(), StageAnimationPlayer::kStaticObjectName, "");
    clip = holder->GetMainControl()->GetClip(kStagePropertyClip);
    ASSERT_NE(clip, nullptr);
    player->SetStaticObject(holder);
    player->SetDownloadRequests(&downloads);
  }
  void TearDown() override {
    // The player was built on the stage and the stage on the object manager, so they are released
    // in the reverse order. The cached documents go in between, once the player is gone.
    player.reset();
    ReleaseCachedXmlDocuments();
    stage.reset();
    objects.reset();
    SceneTest::TearDown();
  }
  std::unique_ptr<DynEffectObjectManager> objects;
  std::unique_ptr<clip_test::TestStage> stage;
  std::unique_ptr<WatchedPlayer> player;
  DynamicEffectObject* holder = nullptr;
  ActorAnimationClip* clip = nullptr;
  RecordingDownloads downloads;
};

TEST_F(SampleSceneTest, TheShippedSceneObjectsAreReadWithTheirResourcesQueued) {
  constexpr const char* kFile = "../resources/stage/sample/scene_objects.xml";
  // Opening puts the document into the cache, and the lookup below only finds what is there, so
  // this has to come first.
  ASSERT_TRUE(OpenXmlPreferBinary(kFile));
  const XmlDocumentHandle document(FindCachedXmlDocument(kFile, true));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->Kind(), kXmlKindBinary);  // the build's twin
  int counter = 0;
  RuXmlElement* root = document->RootElement();
  // Objects directly under the root are read before the layers, whatever their order in the file.
  // One counter runs through both loops, as generated names must not repeat within the static
  // object.
  for (RuXmlElement* child = root->FirstChildElement("Actor"); child != nullptr;
       child = child->NextSiblingElement("Actor")) {
    ASSERT_TRUE(player->ReadStaticObject(child, &counter, clip)) << XmlNodeAttribute(child, "Guid");
  }
  for (RuXmlElement* child = root->FirstChildElement("Layer"); child != nullptr;
       child = child->NextSiblingElement("Layer")) {
    ASSERT_TRUE(player->ReadStaticLayer(child, &counter, clip));
  }
  const std::string pillar = Utf8ToAnsi(Utf8Text(u8"台柱"));
  const std::string far = Utf8ToAnsi(Utf8Text(u8"远处的柱子"));
  for (const std::string& name :
       {pillar, far, std::string("guard"), std::string("sparkle"), std::string("footlight"), std::string("moon"),
        std::string("spot_lod1"), std::string("backdrop"), std::string("left_cone"), std::string("right_cone")}) {
    EXPECT_NE(holder->FindEntity(name), nullptr) << name;
  }
  EXPECT_EQ(holder->FindEntity("editor_only"), nullptr);
  // Exactly the ten names checked above, so nothing else was made, whether under a generated name
  // or from a skipped object.
  EXPECT_EQ(holder->GetEntityCount(), 10u);
  auto* farPillar = dynamic_cast<C3DEntity*>(holder->FindEntity(far));
  EXPECT_NE(std::find(player->Lod1Pending().begin(), player->Lod1Pending().end(), farPillar),
            player->Lod1Pending().end());
  // The far pillar is the one object whose file is missing. Its request carries mode 1 and
  // sub-kind 1, and a second missing file in the sample would lengthen this list.
  EXPECT_EQ(downloads.calls, Steps{"../resources/art/stage/common_object/zk2_zhui_far.dml 1 " + far + " 1"});
  EXPECT_EQ(player->LoadPending().size(), 6u);  // the far pillar's stand-in among them
  EXPECT_EQ(dynamic_cast<CModelEntity*>(holder->FindEntity(pillar))->GetActiveLightMaps().size(), 1u);
  EXPECT_EQ(headless_engine::StateOf(objects->GetScene()->GetEngineScene())->occlusion_boxes.size(), 1u);
}

}  // namespace
}  // namespace KOV_CLIENT::player_test
