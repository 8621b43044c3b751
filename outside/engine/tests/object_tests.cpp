// Objects: what they keep, their boxes, their forms, their release.
#include <cmath>
#include <set>
#include <string>

#include "engine/effect_stand_in.h"
#include "engine_test_support.h"

namespace engine_test {
namespace {

// Checks what the headless engine remembers of the calls made on its renderer, objects and scenes.
// The tests create things through renderer(), call them through the ZARO interfaces, then compare
// the recorded state and the journal's lines with literal values. Records are mostly held by
// reference, so later checks see later calls, and a record is read before its owner is released.
// Names such as model1 or effect2 count up by kind within a test, which makes the order of
// creation part of the expectations. Translation supplies location matrices, with ones on the
// diagonal and the offset in cells 3, 7 and 11.
KOVMat4 Translation(float x, float y, float z) {
  KOVMat4 m;
  m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1;
  m.m[3] = x;
  m.m[7] = y;
  m.m[11] = z;
  return m;
}

TEST_F(EngineTest, AnObjectKeepsWhatItIsToldAndCountsItsFrames) {
  ZARO::IModel* model = renderer()->CreateModel(kModel, 1);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(Journal("renderer.CreateModel"), Lines{"renderer.CreateModel(" + std::string(kModel) + ",1)=model1"});
  const float seven[7] = {1, 2, 3, 4, 5, 6, 7};
  // Seven values are offered and four are kept: param_count becomes 4, params[3] is 4.0, and the
  // journal's list ends at 4.
  model->SetEngineParams(seven, 7);
  // Both lists come as a pointer and a count. The count 2 keeps the values 1 and 2, while -1 is
  // taken as an empty list, which gives count_b 0 and [] in the journal.
  model->SetColorFactors(seven, 2, seven + 2, -1, 0.5f, true);
  // The flag is or-ed onto what the model already has. The result is expected to be exactly
  // 0x8000, so this also shows that a new model starts with no flag set.
  model->SetRenderFlags(model->GetRenderFlags() | 0x8000);
  model->SetClipAreaScale(2);
  model->SetBatchMode(true);
  model->Reset(1, 0);
  model->SetTransparence(0.25f);
  const KOVMat4 moved = Translation(1, 2, 3);
  model->SetLocation(&moved);
  model->Update(0.5f);
  model->Update(0.25f);
  // A reference to the live record, not a copy. The checks made while the journal is off read
  // through it again to see that the counts stood still.
  const headless_engine::ObjectState& s = State(model);
  EXPECT_EQ(s.param_count, 4);
  EXPECT_EQ(s.params[3], 4.0f);
  EXPECT_EQ(s.count_a, 2);
  EXPECT_EQ(s.count_b, 0);
  EXPECT_TRUE(s.factors_set && s.factor_flag);
  EXPECT_EQ(s.render_flags, 0x8000u);
  EXPECT_TRUE(s.clip_area_scale_set && s.batch_mode);
  EXPECT_EQ(s.resets, 1);
  EXPECT_EQ(s.transparence, 0.25f);
  EXPECT_EQ(s.location_sets, 1);
  EXPECT_EQ(s.updates, 2);
  // The steps 0.5 and 0.25 have exact binary forms, so their sum is exactly 0.75 and no rounding
  // enters the check.
  EXPECT_DOUBLE_EQ(s.seconds, 0.75);
  EXPECT_EQ(engine.Counts().updates, 2);
  // The text "model1.Set" picks the lines to compare, in the order of the calls. SetLocation was
  // called too but has no line here, so its trace is the location_sets count alone.
  EXPECT_EQ(Journal("model1.Set"), (Lines{"model1.SetEngineParams([1 2 3 4])", "model1.SetColorFactors([1 2],[],0.5,1)",
                                          "model1.SetRenderFlags(0x8000)", "model1.SetClipAreaScale(2)",
                                          "model1.SetBatchMode(1)", "model1.SetTransparence(0.25)"}));
  // Frames are neither counted nor journalled while the journal is off.
  engine.journal().SetEnabled(false);
  model->Update(1);
  model->SetLocation(&moved);
  EXPECT_EQ(s.updates, 2);
  EXPECT_EQ(s.location_sets, 1);
  // The journal must be on again before Release, because the release line is expected in it below.
  engine.journal().SetEnabled(true);
  model->Release();
  EXPECT_EQ(engine.LiveObjects(), 0);
  EXPECT_EQ(Journal("model1.Release"), Lines{"model1.Release"});
}

TEST_F(EngineTest, TheBoxIsTheFilesBoxUnderTheLocation) {
  ZARO::IModel* model = renderer()->CreateModel(kModel, 0);
  ASSERT_NE(model, nullptr);
  // Seven floats: the lowest corner in 0 to 2, the highest corner in 3 to 5, and a radius in 6.
  // The vector comparisons of the model's box stop at six and leave the radius to its own check.
  float box[7];
  model->GetBoundingBox(box);
  EXPECT_EQ(std::vector<float>(box, box + 6), (std::vector<float>{-0.5f, 0, -0.5f, 0.5f, 2, 0.5f}));
  const KOVMat4 moved = Translation(1, 2, 3);
  model->SetLocation(&moved);
  model->GetBoundingBox(box);
  // Both corners move by the location: (-0.5, 0, -0.5) plus (1, 2, 3) gives (0.5, 2, 2.5), and
  // (0.5, 2, 0.5) gives (1.5, 4, 3.5).
  EXPECT_EQ(std::vector<float>(box, box + 6), (std::vector<float>{0.5f, 2, 2.5f, 1.5f, 4, 3.5f}));
  // The radius is half the box's diagonal. The half sizes are 0.5, 1 and 0.5, their squares add up
  // to 1.5, and moving the box does not change it.
  EXPECT_FLOAT_EQ(box[6], std::sqrt(1.5f));
  ZARO::IPrePassLight* light = renderer()->CreatePrePassLight(2);
  ASSERT_NE(light, nullptr);
  light->GetBoundingBox(box);
  // The array still holds the model's values from above, so seven zeros show that the light really
  // writes its empty box instead of leaving the array alone.
  EXPECT_EQ(std::vector<float>(box, box + 7), std::vector<float>(7, 0.0f));
  EXPECT_EQ(light->GetKind(), 2);
  // Kind 4 is refused with null, so there is nothing to release for it.
  EXPECT_EQ(renderer()->CreatePrePassLight(4), nullptr);
  light->Release();
  model->Release();
}

TEST_F(EngineTest, ObjectsConvertOnlyToTheFormsTheyHave) {
  // All five are held by the common base, so what each one can do is learned from dynamic_cast
  // alone, the way a caller holding an IMoveObject would learn it.
  ZARO::IMoveObject* plain = renderer()->CreateModel(kModel, 0);
  ZARO::IMoveObject* npc = renderer()->CreateModel(kNpc, 0);
  ZARO::IMoveObject* avatar = renderer()->CreateAvatarModel({}, "Ann", false, 0);
  ZARO::IMoveObject* pet = renderer()->CreateAvatarSkeletonModel({}, "Rex", true, 0);
  ZARO::IMoveObject* camera = renderer()->CreateCamera();
  EXPECT_EQ(dynamic_cast<ZARO::ISkeletonModel*>(plain), nullptr);
  EXPECT_NE(dynamic_cast<ZARO::ISkeletonModel*>(npc), nullptr);
  EXPECT_EQ(dynamic_cast<ZARO::IAvatarModel*>(npc), nullptr);
  EXPECT_NE(dynamic_cast<ZARO::IAvatarModel*>(avatar), nullptr);
  EXPECT_EQ(dynamic_cast<ZARO::IAvatarSkeletonModel*>(avatar), nullptr);
  // An ASSERT here, where the neighbours use EXPECT, because the next line goes through the
  // converted pointer.
  ASSERT_NE(dynamic_cast<ZARO::IAvatarSkeletonModel*>(pet), nullptr);
  EXPECT_TRUE(dynamic_cast<ZARO::IAvatarSkeletonModel*>(pet)->IsMale());
  EXPECT_NE(dynamic_cast<ZARO::IModel*>(pet), nullptr);
  EXPECT_EQ(dynamic_cast<ZARO::IModel*>(camera), nullptr);
  EXPECT_EQ(State(avatar).name, "avatar1");
  EXPECT_EQ(State(pet).resource, "../data/universal/avatar/pet.skl");
  EXPECT_EQ(engine.LiveObjects(), 5);
  // Releasing through the base interface must work for each form; the count going from 5 to 0
  // shows that none is left behind, the camera included.
  for (ZARO::IMoveObject* o : {plain, npc, avatar, pet, camera}) o->Release();
  EXPECT_EQ(engine.LiveObjects(), 0);
}

TEST_F(EngineTest, TheSceneDrawnListsItsObjectsByLayerWithTheSubmissions) {
  ZARO::IScene* scene = renderer()->CreateScene("stage");
  ZARO::IModel* a = renderer()->CreateModel(kModel, 0);
  ZARO::IModel* b = renderer()->CreateModel(kModel, 0);
  ZARO::ISpecialEffect* effect = renderer()->CreateEffect(kEffect);
  scene->AddObject(a, 3);
  scene->AddObject(effect, 4);
  scene->AddObject(b, 5);
  // Adding b again moves it from layer 5 to layer 3, behind a. Layer 5 is then empty and is
  // missing from the drawn map, not listed as an empty entry.
  scene->AddObject(b, 3);  // once, in the layer of its last adding
  renderer()->SetScene(scene);
  renderer()->SetLookAt({0, 1, -5}, {0, 1, 0}, {0, 1, 0});
  // Submissions belong to the next draw. The first DrawScene lists model1 with its number, and the
  // second, made without a new submission, lists no models although the scene still holds its
  // objects.
  renderer()->SubmitModel(a, 10000);
  renderer()->SubmitLight(10002);
  renderer()->DrawScene();
  const headless_engine::DrawRecord& draw = engine.LastDraw();
  EXPECT_EQ(draw.scene, "scene1");
  EXPECT_EQ(draw.layers, (std::map<int, Lines>{{3, {"model1", "model2"}}, {4, {"effect1"}}}));
  EXPECT_EQ(draw.models, (std::vector<std::pair<std::string, std::uint32_t>>{{"model1", 10000}}));
  EXPECT_EQ(draw.lights, std::vector<std::uint32_t>{10002});
  EXPECT_EQ(draw.camera.eye.z, -5.0f);
  renderer()->DrawScene();
  EXPECT_TRUE(engine.LastDraw().models.empty());
  EXPECT_EQ(engine.Counts().draws, 2);
  // A released object leaves the scene; a released scene is no longer drawn.
  a->Release();
  // Of the three objects two are left, the effect and b. The scene lets go of a by itself, which
  // the journal shows as Dropped where an explicit removal was not asked for.
  EXPECT_EQ(headless_engine::StateOf(scene)->objects.size(), 2u);
  EXPECT_EQ(Journal("scene1."),
            (Lines{"scene1.AddObject(model1,3)", "scene1.AddObject(effect1,4)", "scene1.AddObject(model2,5)",
                   "scene1.AddObject(model2,3)", "scene1.Dropped(model1)"}));
  scene->RemoveObject(b);
  // The effect is still in the scene at this point and is released later, so an object must be
  // able to outlive the scene that holds it.
  scene->Release();
  renderer()->DrawScene();
  // The renderer was never told to forget the scene. Its release alone makes the next draw record
  // an empty scene name.
  EXPECT_EQ(engine.LastDraw().scene, "");
  b->Release();
  effect->Release();
  EXPECT_EQ(engine.LiveObjects() + engine.LiveScenes(), 0);
}

TEST_F(EngineTest, TheLensFlareIsCopiedAtTheCallAndTheScenesBoxesKeptInOrder) {
  ZARO::LensFlareElement sprites[2];
  std::string type = "ring";
  // The sprite borrows the string's buffer. "gone" is as long as "ring" and overwrites that buffer
  // in place, so a record that had kept the pointer would read "gone" in the check below.
  sprites[0].type = type.c_str();
  sprites[0].size = 2;
  // A null text is recorded as an empty one. The type of this sprite is not set here, so the
  // record shows the default "Halo_Default".
  sprites[1].material = nullptr;
  ZARO::LensFlareSettings settings;
  settings.maxRange = 500;
  settings.elements = sprites;
  renderer()->SetLensFlare(&settings, sprites, 2);
  type = "gone";  // the caller's texts may change afterwards
  const headless_engine::LensFlareRecord& flare = engine.LensFlare();
  EXPECT_EQ(flare.calls, 1);
  EXPECT_TRUE(flare.given);
  EXPECT_EQ(flare.settings.maxRange, 500);
  // The caller's array may go away after the call, so the kept settings do not point to it; the
  // copies in flare.sprites stand in its place.
  EXPECT_EQ(flare.settings.elements, nullptr);
  ASSERT_EQ(flare.sprites.size(), 2u);
  EXPECT_STREQ(flare.sprites[0].values.type, "ring");
  EXPECT_EQ(flare.sprites[0].values.size, 2.0f);
  EXPECT_STREQ(flare.sprites[1].values.type, "Halo_Default");
  EXPECT_STREQ(flare.sprites[1].values.material, "");
  // Settings without sprites empty the list but still count as given, while null settings clear
  // the given mark. The journal writes the two cases as (1,0) and (0,0).
  renderer()->SetLensFlare(&settings, nullptr, 0);
  EXPECT_TRUE(flare.sprites.empty());
  renderer()->SetLensFlare(nullptr, nullptr, 0);
  EXPECT_FALSE(flare.given);
  EXPECT_EQ(Journal("renderer.SetLensFlare"),
            (Lines{"renderer.SetLensFlare(1,2)", "renderer.SetLensFlare(1,0)", "renderer.SetLensFlare(0,0)"}));

  ZARO::IScene* scene = renderer()->CreateScene("stage");
  scene->AddOcclusionBox({1, 2, 3}, {4, 5, 6}, {0, 0, 0, 1});
  // The portal is added between two occlusion boxes to show that the two kinds go to separate
  // lists, and that the boxes keep their order of adding.
  scene->AddPortal({0, 0, 0}, {1, 1, 1}, {0, 0.5f, 0, 0.5f});
  scene->AddOcclusionBox({7, 0, 0}, {1, 1, 1}, {0, 0, 0, 1});
  const headless_engine::SceneState& state = *headless_engine::StateOf(scene);
  ASSERT_EQ(state.occlusion_boxes.size(), 2u);
  EXPECT_EQ(state.occlusion_boxes[0].size.z, 6.0f);
  EXPECT_EQ(state.occlusion_boxes[1].position.x, 7.0f);
  ASSERT_EQ(state.portals.size(), 1u);
  EXPECT_EQ(state.portals[0].rotation.y, 0.5f);
  EXPECT_EQ(Journal("scene1.AddPortal"), Lines{"scene1.AddPortal(0,0,0,1,1,1,0,0.5,0,0.5)"});
  scene->Release();
}

TEST_F(EngineTest, TheRendererKeepsItsSettingsAndTheSceneItsLook) {
  renderer()->RunConsoleCommand("SetEngineConfig useFog true");
  // A null command is kept as an empty text, so it still takes a place in the list and in the
  // journal.
  renderer()->RunConsoleCommand(nullptr);
  renderer()->SetFog(0.5f, 0.25f, 1, 0.01f, 20);
  renderer()->SetHeightFog(1, 1, 1, 0.5f, 2, 30, 40);
  // Zeros are values like others: they replace the first height fog and raise its count to 2, and
  // do not mean that the call is skipped.
  renderer()->SetHeightFog(0, 0, 0, 0, 0, 0, 0);
  const headless_engine::RendererSettings& settings = engine.Settings();
  EXPECT_EQ(settings.console_commands, (Lines{"SetEngineConfig useFog true", ""}));
  EXPECT_EQ(settings.fog.g, 0.25f);
  EXPECT_EQ(settings.fog.start, 20.0f);
  EXPECT_EQ(settings.fog.sets, 1);
  EXPECT_EQ(settings.height_fog.range, 0.0f);  // the last values given
  EXPECT_EQ(settings.height_fog.sets, 2);
  // The commands are kept also while nothing is journalled.
  engine.journal().SetEnabled(false);
  renderer()->RunConsoleCommand("SetEngineConfig useFog false");
  // The list grows to three here, while the journal check further down finds two command lines,
  // since the third was run with the journal off.
  EXPECT_EQ(settings.console_commands.size(), 3u);
  engine.journal().SetEnabled(true);

  ZARO::IScene* scene = renderer()->CreateScene("stage");
  scene->SetSmallFeature(2);
  const float trans[4] = {1, 2, 3, 4};
  scene->SetTransConfig(trans);
  // Null leaves the earlier values in place, is not counted as a set and writes no journal line.
  scene->SetTransConfig(nullptr);
  const headless_engine::SceneState* state = headless_engine::StateOf(scene);
  EXPECT_EQ(state->small_feature, 2);
  EXPECT_EQ(state->trans_config[3], 4.0f);
  EXPECT_EQ(state->trans_config_sets, 1);
  EXPECT_EQ(Journal("renderer.RunConsoleCommand"),
            (Lines{"renderer.RunConsoleCommand(SetEngineConfig useFog true)", "renderer.RunConsoleCommand()"}));
  EXPECT_EQ(Journal("scene1.Set"), (Lines{"scene1.SetSmallFeature(2)", "scene1.SetTransConfig(1,2,3,4)"}));
  scene->Release();
}

TEST_F(OwnStoreTest, TheScenesPostProcessFilesAndParametersAreKeptAsGiven) {
  // Files are stored under "data/..." and asked for as "../data/...", so the leading "../" must
  // not hinder the lookup. The file smaa.xml is left out of the store on purpose, to be the
  // missing one below.
  InStore("data/product/postprocess/glow.xml", "<PostProcess/>");
  renderer()->Prepare();
  ZARO::IScene* scene = renderer()->CreateScene("stage");
  const headless_engine::SceneState& state = *headless_engine::StateOf(scene);
  scene->AddPostProcess("../data/product/postprocess/glow.xml");
  // A file that is not in the store still takes its place in the scene's list. It is also noted as
  // missing, and its removal clears both entries.
  scene->AddPostProcess("../data/product/postprocess/smaa.xml");
  scene->AddPostProcess("../data/product/postprocess/glow.xml");  // keeps its place
  EXPECT_EQ(state.post_process_files,
            (Lines{"../data/product/postprocess/glow.xml", "../data/product/postprocess/smaa.xml"}));
  EXPECT_EQ(state.post_process_missing, std::set<std::string>{"../data/product/postprocess/smaa.xml"});
  scene->RemovePostProcess("../data/product/postprocess/smaa.xml");
  EXPECT_EQ(state.post_process_files, Lines{"../data/product/postprocess/glow.xml"});
  EXPECT_TRUE(state.post_process_missing.empty());
  // Null removes whatever is still listed, here the last file.
  scene->RemovePostProcess(nullptr);
  EXPECT_TRUE(state.post_process_files.empty());

  const float four[4] = {1, 0.5f, 0, 2};
  // The value is raw bytes with a length: four floats of 4 bytes make 16. The text below is passed
  // with its 11 characters and no closing zero. The record keeps the bytes as given, and the
  // journal prints the first as numbers and the second as text.
  scene->SetPostProcessParam("Tint", four, 16);
  scene->SetPostProcessParam("LUT_Texturer", "art/lut.png", 11);
  scene->RefreshPostProcess(100.0f);
  EXPECT_EQ(state.post_process_params.at("Tint"), std::string(reinterpret_cast<const char*>(four), 16));
  EXPECT_EQ(state.post_process_params.at("LUT_Texturer"), "art/lut.png");
  EXPECT_EQ(state.post_process_refresh, 100.0f);
  EXPECT_EQ(Journal("renderer.Prepare"), Lines{"renderer.Prepare"});
  EXPECT_EQ(Journal("scene1.SetPostProcessParam"), (Lines{"scene1.SetPostProcessParam(Tint,16,1,0.5,0,2)",
                                                          "scene1.SetPostProcessParam(LUT_Texturer,11,art/lut.png)"}));
  EXPECT_EQ(Journal("scene1.PostProcessMissing"),
            Lines{"scene1.PostProcessMissing(../data/product/postprocess/smaa.xml)"});
  scene->Release();
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// The pieces the avatar tests put on, one for each way of dressing: body part, adornment and
// cosmetic. They are paths into the resources the test engine reads.
constexpr const char* kHair = "../resources/art/role/bodypart/hair_f_001.pce";
constexpr const char* kWing = "../resources/art/role/adornment/wing_001.pce";
constexpr const char* kBlush = "../resources/art/role/cosmetic/blush_001.pce";

TEST_F(EngineTest, AnAvatarWearsPiecesByIndexWithAdornmentsAsItsOwnObjects) {
  ZARO::IAvatarModel* avatar = renderer()->CreateAvatarModel({}, "Ann", false, 0);
  ASSERT_NE(avatar, nullptr);
  EXPECT_TRUE(avatar->SetBodyPartResource(kHair));
  EXPECT_FALSE(avatar->SetBodyPartResource(kModel));  // a model, not a piece
  // Index 13 is accepted and 14 is refused, and the refused call leaves no entry. The size check
  // at the end relies on that.
  EXPECT_TRUE(avatar->SetAdornmentResource(13, kWing));
  EXPECT_FALSE(avatar->SetAdornmentResource(14, kWing));  // past the table
  EXPECT_EQ(avatar->SetCosmetic(3, kBlush, "pink"), 1);
  // The call with an empty last argument returns 0, whereas index 3 with "pink" returns 1 and is
  // kept as the path and "pink" joined by a bar.
  EXPECT_EQ(avatar->SetCosmetic(4, kBlush, ""), 0);
  ZARO::IMoveObject* wing = avatar->GetAdornmentObject(13);
  ASSERT_NE(wing, nullptr);
  EXPECT_EQ(avatar->GetAdornmentObject(12), nullptr);
  EXPECT_EQ(engine.LiveObjects(), 1);  // the adornment is part of the avatar
  const headless_engine::ObjectState& s = State(avatar);
  EXPECT_EQ(s.body_parts, Lines{kHair});
  EXPECT_EQ(s.adornments.at(13), kWing);
  EXPECT_EQ(s.cosmetics.at(3), std::string(kBlush) + "|pink");
  // A piece task hands its piece over once finished.
  ZARO::ITask* task = renderer()->CreateAdornmentTask(kWing, {}, 0);
  EXPECT_FALSE(avatar->ApplyAdornmentTask(2, task));  // still running
  // Pass lets the engine finish its waiting tasks. The same ApplyAdornmentTask call fails before
  // it and succeeds after it, so a caller has to wait for the task before applying it.
  engine.Pass();
  EXPECT_TRUE(avatar->ApplyAdornmentTask(2, task));
  // The task is released after the piece was handed over, and the adornment in slot 2 stays on the
  // avatar.
  renderer()->ReleaseTask(task);
  EXPECT_TRUE(avatar->SetAdornmentResource(13, ""));  // taken off
  EXPECT_EQ(avatar->GetAdornmentObject(13), nullptr);
  // Slot 13 was emptied and slot 2, filled by the task, remains, hence one entry.
  EXPECT_EQ(State(avatar).adornments.size(), 1u);
  avatar->Release();
  EXPECT_EQ(engine.LiveObjects(), 0);
}

TEST_F(EngineTest, AnAvatarsBonesScaleByNameAndItsMaterialsAreItsBodyPartsMeshes) {
  ZARO::IAvatarModel* avatar = renderer()->CreateAvatarModel({}, "Ann", false, 0);
  ASSERT_NE(avatar, nullptr);
  avatar->SetBoneScale("Bip01 Head", 1.5f, 1.5f, 2);
  avatar->SetBoneScale("Bip01 Spine", 1, 0.5f, 1);
  avatar->SetBoneScale("no such bone", 3, 3, 3);  // the skeleton lacks it: nothing kept
  EXPECT_EQ(State(avatar).bone_scales.size(), 2u);
  EXPECT_FLOAT_EQ(State(avatar).bone_scales.at("Bip01 Head").z, 2.0f);
  avatar->SetBoneScale("", 1, 1, 1);  // every bone back
  EXPECT_TRUE(State(avatar).bone_scales.empty());
  // The journal counts the calls, not their effect: two scales kept, one refused for the unknown
  // bone and one reset make four lines.
  EXPECT_EQ(Journal("avatar1.SetBoneScale").size(), 4u);
  EXPECT_EQ(Journal("avatar1.SetBoneScale").back(), "avatar1.SetBoneScale(,1,1,1)");

  // Unclothed, no materials; each body part brings a shader per mesh.
  EXPECT_EQ(avatar->GetShaderCount(), 0);
  ASSERT_TRUE(avatar->SetBodyPartResource(kHair));
  // The hair goes on a second time, now through a task, and the count of 2 is read once both calls
  // have been made.
  ZARO::ITask* task = renderer()->CreateBodyPartTask(kHair, 0, {}, 0);
  engine.Pass();
  ASSERT_TRUE(avatar->ApplyBodyPartTask(task));
  renderer()->ReleaseTask(task);
  ASSERT_EQ(avatar->GetShaderCount(), 2);
  ZARO::INewShader* first = avatar->GetShader(0);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetName(), "SkinnedMesh");
  // Taking a shader away leaves a hole: index 1 gives null, the count stays 2 and index 0 keeps
  // its pointer. Index 2 is past the end and is refused.
  EXPECT_TRUE(headless_engine::TakeShaderAway(avatar, 1));
  EXPECT_EQ(avatar->GetShader(1), nullptr);
  EXPECT_EQ(avatar->GetShaderCount(), 2);
  EXPECT_EQ(avatar->GetShader(0), first);  // the others stay as they were
  EXPECT_FALSE(headless_engine::TakeShaderAway(avatar, 2));
  avatar->ReleaseResources();
  EXPECT_EQ(avatar->GetShaderCount(), 0);

  // The bounding box is the skeleton's under the location.
  float box[7];
  // The clothes were released just above, yet the box still reaches from 0 to 1.75 in y, so it
  // does not depend on what the avatar wears.
  avatar->GetBoundingBox(box);
  EXPECT_FLOAT_EQ(box[1], 0.0f);
  EXPECT_FLOAT_EQ(box[4], 1.75f);
  avatar->Release();
}

TEST_F(EngineTest, EffectsFollowTheirParentAndRecordsHangOnBones) {
  ZARO::ISpecialEffect* effect = renderer()->CreateEffect(kEffect);
  auto* npc = dynamic_cast<ZARO::ISkeletonModel*>(renderer()->CreateModel(kNpc, 0));
  ASSERT_NE(npc, nullptr);
  const ZARO::ParentLink parent{npc, 0};
  // Following a parent and hanging on a bone are two separate ties. The first is kept with the
  // effect as the parent's name, the second with the holder as key:id=name, here 3:7=effect1.
  effect->AttachToParent(&parent, 1, 0);
  EXPECT_EQ(State(effect).parent, "model1");
  ZARO::AttachRecord record;
  record.bone_key = 3;
  record.id = 7;
  record.engine_object = effect;
  npc->AttachToBone(&record);
  EXPECT_EQ(State(npc).bone_attachments, Lines{"3:7=effect1"});
  effect->DetachFromParent();
  EXPECT_EQ(State(effect).parent, "");
  effect->AttachToParent(&parent, 1, 0);
  npc->Release();  // a parent released is followed no more
  EXPECT_EQ(State(effect).parent, "");
  effect->Release();

  // An object released leaves the bone it hung on; one whose holder went
  // first has nobody left to tell.
  auto* other = dynamic_cast<ZARO::ISkeletonModel*>(renderer()->CreateModel(kNpc, 0));
  ZARO::ISpecialEffect* hung = renderer()->CreateEffect(kEffect);
  record.engine_object = hung;
  other->AttachToBone(&record);
  EXPECT_EQ(State(other).bone_attachments.size(), 1u);
  // Release has to reach the holder, which would otherwise go on listing an object that is gone.
  hung->Release();
  EXPECT_TRUE(State(other).bone_attachments.empty());
  ZARO::ISpecialEffect* orphan = renderer()->CreateEffect(kEffect);
  record.engine_object = orphan;
  other->AttachToBone(&record);
  other->Release();
  // There is no check after this line. The point is that the release gets through although the
  // holder it hung on no longer exists.
  orphan->Release();
}

TEST_F(EngineTest, AnEffectsSlotsHoldTheirMaterialsPastTheCallersDestroy) {
  ZARO::ISpecialEffect* effect = renderer()->CreateEffect(kEffect);  // sub-objects glow and sparks
  ZARO::IMaterial* material = renderer()->CreateMaterial("m.mat", "M");
  material->AddRef();
  // An unknown slot takes no reference. The AddRef above makes one and the bind to "glow" a
  // second, which gives the 2 expected below.
  EXPECT_FALSE(effect->BindMaterial("nothing", material));
  EXPECT_TRUE(effect->BindMaterial("glow", material));
  EXPECT_EQ(engine.MaterialReferences(), 2);
  material->DelRef();
  // After DelRef one reference is left, the slot's, so Destroy does not end the material. It goes
  // when the effect's release gives that last reference back.
  material->Destroy();
  EXPECT_EQ(engine.LiveMaterials(), 1) << "the slot still holds it";
  effect->Release();
  EXPECT_EQ(engine.LiveMaterials(), 0);

  // Unbinding gives the slot's reference back; a material without any
  // goes at its Destroy.
  effect = renderer()->CreateEffect(kEffect);
  material = renderer()->CreateMaterial("m.mat", "M");
  effect->BindMaterial("glow", material);
  // Binding raised the count from 0 to 1 and null brings it back to 0. The material stays alive at
  // 0 until Destroy is called.
  effect->BindMaterial("glow", nullptr);
  EXPECT_EQ(engine.MaterialReferences(), 0);
  EXPECT_TRUE(headless_engine::EffectStateOf(effect)->materials.empty());
  material->Destroy();
  EXPECT_EQ(engine.LiveMaterials(), 0);
  effect->SetValue(0.5f);
  effect->SetParams7(1, 2, 3, 4, 5, 6, 7);
  EXPECT_EQ(Journal("effect2.Set"), (Lines{"effect2.SetValue(0.5)", "effect2.SetParams7(1,2,3,4,5,6,7)"}));
  EXPECT_FLOAT_EQ(headless_engine::EffectStateOf(effect)->params7[6], 7.0f);
  effect->Release();
}

}  // namespace
}  // namespace engine_test
