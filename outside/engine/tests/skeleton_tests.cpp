// Skeleton models: bones under the location, channels, active channels.
#include <cstring>

#include "engine_test_support.h"

namespace engine_test {
namespace {

// Checks skeleton models: bone matrices under a location, action channels driven by Update, tasks
// that load actions, things hung on bones and the sounds tied to a model. The fixture makes one
// avatar and keeps it as the base object, as a skeleton model and as its channel 0; these are
// views of the same avatar, so it is released once, through object. Time moves when a test calls
// Update on the object, and tasks finish when it calls engine.Pass(). TearDown expects no live
// object, so a test that creates more must release them itself.
class SkeletonTest : public EngineTest {
 protected:
  void SetUp() override {
    object = renderer()->CreateAvatarModel({}, "Ann", false, 0);
    model = dynamic_cast<ZARO::ISkeletonModel*>(object);
    // A fatal failure here keeps the test body from running, so the tests can use model and
    // channel without checking them again.
    ASSERT_NE(model, nullptr);
    channel = model->GetChannel(0);
  }
  void TearDown() override {
    object->Release();
    EXPECT_EQ(engine.LiveObjects(), 0);
  }
  ZARO::IMoveObject* object = nullptr;
  ZARO::ISkeletonModel* model = nullptr;
  ZARO::IActionChannel* channel = nullptr;
};

TEST_F(EngineTest, TheHeadBoneMatrixIsTheLocationTimesTheBindChain) {
  auto* npc = dynamic_cast<ZARO::ISkeletonModel*>(renderer()->CreateModel(kNpc, 1));
  ASSERT_NE(npc, nullptr);
  ZARO::ISkeleton* skeleton = npc->GetSkeleton();
  ZARO::IBone* head = skeleton->FindBone("Bip01 Head");
  ASSERT_NE(head, nullptr);
  // The head is the last of four bones, 0 to 3, which is why GetBoneMatrix(4) gives null.
  EXPECT_EQ(head->GetIndex(), 3);
  EXPECT_STREQ(head->GetParent()->GetName(), "Bip01 Neck");
  EXPECT_EQ(skeleton->FindBone("bip01 head"), nullptr);  // names compare exactly
  EXPECT_STREQ(skeleton->GetRootBone()->GetName(), "Bip01");
  EXPECT_EQ(npc->GetBoneMatrix(4), nullptr);
  // A quarter turn about z, then moved to (10, 0, 5).
  KOVMat4 location;
  // Stored row by row, with the move in the fourth column: x becomes 10 - y, y becomes x, and z
  // becomes z + 5.
  const float rows[16] = {0, -1, 0, 10, 1, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 1};
  std::copy(rows, rows + 16, location.m);
  npc->SetLocation(&location);
  const KOVMat4* m = npc->GetBoneTransform(head->GetIndex());
  ASSERT_NE(m, nullptr);
  const float chain = 1.0f + 0.1f + 0.45f + 0.1f;  // the bones' offsets up the y axis
  // The head sits 1.65 up the y axis in the bind pose. The quarter turn lays that along negative
  // x, so its x is 10 - 1.65 = 8.35 while its y is 0.
  const float expected[16] = {0, -1, 0, 10 - chain, 1, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m->m[i], expected[i]) << i;
  // Both calls give the bone under the location, right after SetLocation and without an Update
  // between them.
  EXPECT_EQ(npc->GetBoneMatrix(3)->m[3], m->m[3]);
  npc->Release();
}

TEST_F(SkeletonTest, AChannelWrapsLoopsSwitchesToTheNextAndStandsStillWhilePaused) {
  EXPECT_STREQ(model->GetActionPath("idle"), "../data/universal/action/human/idle.ani");
  EXPECT_EQ(model->GetActionPath("pet_blink"), nullptr);
  EXPECT_FALSE(model->IsActionLoaded("idle"));
  ASSERT_TRUE(channel->PlayAction("idle", true));  // 4 s long
  EXPECT_TRUE(model->IsActionLoaded("idle"));
  object->Update(3);
  EXPECT_FLOAT_EQ(channel->GetTime(), 3);
  // 3 s and 2 s make 5 s, and a loop of 4 s leaves 1 s.
  object->Update(2);
  EXPECT_FLOAT_EQ(channel->GetTime(), 1);  // wrapped
  EXPECT_STREQ(channel->GetCurrentAction()->GetName(), "idle");

  ASSERT_TRUE(channel->PlayAction("blink", false));  // 0.2 s
  ASSERT_TRUE(channel->SetNextAction("idle", true));
  EXPECT_FLOAT_EQ(channel->GetTime(), 0);
  // The step runs past blink's 0.2 s. The remaining 0.05 s is not lost but played in idle, which
  // also brings the loop flag given to SetNextAction; the waiting place is then empty.
  object->Update(0.25f);
  EXPECT_STREQ(channel->GetCurrentAction()->GetName(), "idle");
  EXPECT_TRUE(channel->IsLoop());
  EXPECT_EQ(channel->GetNextAction(), nullptr);
  EXPECT_NEAR(channel->GetTime(), 0.05f, 1e-6);

  channel->SetPaused(true);
  object->Update(1);
  EXPECT_NEAR(channel->GetTime(), 0.05f, 1e-6);
  channel->SetPaused(false);

  // An action that does not loop stays at its end; "" stops the channel.
  ASSERT_TRUE(channel->PlayAction("blink", false));
  object->Update(1);
  EXPECT_FLOAT_EQ(channel->GetTime(), channel->GetLength());
  // An unknown action is refused and the channel keeps blink. The refused call still gets its line
  // in the journal, as the list at the end shows.
  EXPECT_FALSE(channel->PlayAction("dance", true));
  EXPECT_STREQ(channel->GetCurrentAction()->GetName(), "blink");
  EXPECT_TRUE(channel->PlayAction("", true));
  EXPECT_EQ(channel->GetCurrentAction(), nullptr);
  EXPECT_EQ(channel->GetLength(), 0);
  // The channels are 0 to 3.
  EXPECT_EQ(model->GetChannel(4), nullptr);
  EXPECT_EQ(Journal("avatar1.channel0.PlayAction"),
            (Lines{"avatar1.channel0.PlayAction(idle,1)", "avatar1.channel0.PlayAction(blink,0)",
                   "avatar1.channel0.PlayAction(blink,0)", "avatar1.channel0.PlayAction(dance,1)",
                   "avatar1.channel0.PlayAction(,1)"}));
}

TEST_F(SkeletonTest, ActionTasksLoadWhatTheChannelThenPlays) {
  ZARO::ITask* own = model->CreateActionTask("blink", 0);
  // A task is handed out also for an action this model does not have. The failure shows after the
  // pass, when QueryTask gives 2 where the finished task gives 0.
  ZARO::ITask* unknown = model->CreateActionTask("pet_blink", 0);
  EXPECT_FALSE(channel->PlayActionTask(own, true));  // still running
  engine.Pass();
  EXPECT_EQ(renderer()->QueryTask(own), 0);
  EXPECT_EQ(renderer()->QueryTask(unknown), 2);
  // The finished task has loaded the action, so the channel takes it without a further load: blink
  // counts as loaded and gives its length of 0.2 s.
  ASSERT_TRUE(channel->PlayActionTask(own, true));
  EXPECT_TRUE(model->IsActionLoaded("blink"));
  EXPECT_FLOAT_EQ(channel->GetLength(), 0.2f);
  EXPECT_FALSE(channel->SetNextActionTask(unknown, false));
  renderer()->ReleaseTask(own);
  renderer()->ReleaseTask(unknown);
  // A model released while its task runs fails the task.
  ZARO::IMoveObject* other = renderer()->CreateAvatarModel({}, "Bo", true, 0);
  ZARO::ITask* orphan = dynamic_cast<ZARO::ISkeletonModel*>(other)->CreateActionTask("idle", 0);
  // The task outlives its model here. The pass must notice that the model is gone and report 2,
  // and the task still has to be released by the test.
  other->Release();
  engine.Pass();
  EXPECT_EQ(renderer()->QueryTask(orphan), 2);
  renderer()->ReleaseTask(orphan);
}

TEST_F(SkeletonTest, TheActiveChannelListHoldsAtMostTwentyEntries) {
  int list[32];
  // A new model starts with one active channel, channel 0.
  EXPECT_EQ(model->GetActiveChannels(list, 32), 1);
  EXPECT_EQ(list[0], 0);
  int many[25];
  // The 25 entries repeat the four channel numbers. Twenty are kept, so the limit counts entries,
  // and repeated channels are not merged.
  for (int i = 0; i < 25; ++i) many[i] = i % 4;
  model->SetActiveChannels(many, 25);
  EXPECT_EQ(model->GetActiveChannels(list, 32), 20);
  // The result is also bounded by the room the caller states, here 3, although 20 are kept.
  EXPECT_EQ(model->GetActiveChannels(list, 3), 3);
  model->SetActiveChannels(nullptr, 0);
  EXPECT_EQ(model->GetActiveChannels(list, 32), 0);
}

TEST_F(SkeletonTest, ChannelsKeepTheirTransitionsAndValues) {
  // Channel 2 instead of the fixture's channel 0, so that the journal line must name the right
  // channel.
  ZARO::IActionChannel* c = model->GetChannel(2);
  c->SetTransitionMode(15);
  c->SetTransitionTimeFromCurrent(0.45f);
  c->SetTransitionTimeToNext(0.3f);
  c->SetState(2);
  c->SetParam(7);
  c->SetVector3(1, 2, 3);
  c->Refresh();
  EXPECT_EQ(c->GetTransitionMode(), 15);
  EXPECT_EQ(c->GetTransitionTimeFromCurrent(), 0.45f);
  EXPECT_EQ(c->GetTransitionTimeToNext(), 0.3f);
  EXPECT_EQ(c->GetState(), 2);
  EXPECT_EQ(c->GetParam(), 7);
  EXPECT_EQ(c->GetVector3().z, 3.0f);
  EXPECT_EQ(Journal("avatar1.channel2.Refresh"), Lines{"avatar1.channel2.Refresh"});
}

TEST_F(EngineTest, WhatHangsOnABoneFollowsItsMatrixUntilTakenDown) {
  auto* npc = dynamic_cast<ZARO::ISkeletonModel*>(renderer()->CreateModel(kNpc, 1));
  ASSERT_NE(npc, nullptr);
  ZARO::IModel* hat = renderer()->CreateModel(kModel, 1);
  ZARO::IModel* belt = renderer()->CreateModel(kModel, 1);
  ZARO::IModel* cape = renderer()->CreateModel(kModel, 1);
  // By the bone's name; by the bone key as an index; by neither.
  ZARO::AttachRecord on_head;
  std::strcpy(on_head.name, "Bip01 Head");
  // There is no bone with index 7, so the hat can reach the head through the name alone. The key
  // still identifies the entry, listed as 7:1.
  on_head.bone_key = 7;
  on_head.id = 1;
  on_head.engine_object = hat;
  ZARO::AttachRecord on_spine;
  on_spine.bone_key = 1;
  on_spine.id = 1;
  on_spine.engine_object = belt;
  ZARO::AttachRecord loose;
  // Neither a name nor a valid index: such an object follows the model's own location, which is
  // why the cape ends at (10, 0).
  loose.bone_key = 40;
  loose.id = 2;
  loose.engine_object = cape;
  npc->AttachToBone(&on_head);
  npc->AttachToBone(&on_spine);
  npc->AttachToBone(&loose);
  EXPECT_EQ(State(npc).bone_attachments, (Lines{"7:1=model2", "1:1=model3", "40:2=model4"}));

  KOVMat4 moved;
  moved.m[0] = moved.m[5] = moved.m[10] = moved.m[15] = 1;
  moved.m[3] = 10;
  npc->SetLocation(&moved);
  // Update is the step after which the hung objects' locations are read. The hat stands at 1.65 in
  // y, the belt on bone 1 at 1.0 + 0.1 = 1.1.
  npc->Update(0.1f);
  EXPECT_FLOAT_EQ(State(hat).location.m[7], 1.0f + 0.1f + 0.45f + 0.1f);
  EXPECT_FLOAT_EQ(State(hat).location.m[3], 10);
  EXPECT_FLOAT_EQ(State(belt).location.m[7], 1.1f);
  EXPECT_FLOAT_EQ(State(cape).location.m[3], 10);
  EXPECT_FLOAT_EQ(State(cape).location.m[7], 0);

  // The same key and id again replaces; a detach takes down only its own.
  on_head.engine_object = cape;
  // The entry is replaced in its place and the hat no longer hangs. The cape now hangs twice,
  // under 7:1 and 40:2, so entries are told apart by key and id and not by the object.
  npc->AttachToBone(&on_head);
  EXPECT_EQ(State(npc).bone_attachments, (Lines{"7:1=model4", "1:1=model3", "40:2=model4"}));
  npc->DetachFromBone(&loose);
  // Detaching the same record a second time changes nothing, and the cape's other entry stays.
  npc->DetachFromBone(&loose);
  EXPECT_EQ(State(npc).bone_attachments, (Lines{"7:1=model4", "1:1=model3"}));
  belt->Release();  // an object released no longer hangs
  EXPECT_EQ(State(npc).bone_attachments, Lines{"7:1=model4"});
  // This frame runs after the belt's release, so the model must no longer reach for it.
  npc->Update(0.1f);

  npc->SetSwitch(false);
  npc->SetLayerVisible(2, 1);
  EXPECT_EQ(*State(npc).Kept("SetSwitch"), "0");
  EXPECT_EQ(*State(npc).Kept("SetLayerVisible"), "2,1");
  hat->Release();
  cape->Release();
  npc->Release();
  EXPECT_EQ(engine.LiveObjects(), 0);
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// first-set listeners: the sound events of a skeleton model.
TEST_F(OwnStoreTest, ASoundOfAStoredMusicRunsWithTheModelWhilePlayingAndGoesWithIt) {
  InStore("data/music/song.ogg", "music");
  // A store of its own needs what creating the avatar looks up: a skeleton, here with one bone,
  // and a catalogue naming it for a human female, which matches the false passed below.
  InStore("npc.skl", "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\n");
  InStore("data/universal/avatar/avatar.cat", "catalogue 1\nskeleton human female npc.skl\n");
  ZARO::IAvatarModel* avatar = renderer()->CreateAvatarModel({}, "Ann", false, 0);
  ZARO::ISoundEventSet* sounds = avatar->GetSoundEvents();
  // A file that is not stored and a null path both give no sound. The calls are journalled with
  // =null, and the first real sound is still named sound1.
  EXPECT_EQ(sounds->CreateSoundEvent("ACTION_EVENT_MUSIC", "../data/music/none.ogg", 2, 1), nullptr);
  EXPECT_EQ(sounds->CreateSoundEvent("ACTION_EVENT_MUSIC", nullptr, 2, 1), nullptr);
  ZARO::ISoundEvent* sound = sounds->CreateSoundEvent("ACTION_EVENT_MUSIC", "../data/music/song.ogg", 2, 1);
  ASSERT_NE(sound, nullptr);
  // Taken from the state, so the expected lines do not depend on how the avatar was numbered.
  const std::string name = headless_engine::StateOf(avatar)->name;
  EXPECT_EQ(Journal(name + ".CreateSoundEvent"),
            (Lines{name + ".CreateSoundEvent(ACTION_EVENT_MUSIC,../data/music/none.ogg,2,1)=null",
                   name + ".CreateSoundEvent(ACTION_EVENT_MUSIC,,2,1)=null",
                   name + ".CreateSoundEvent(ACTION_EVENT_MUSIC,../data/music/song.ogg,2,1)=sound1"}));
  avatar->Update(0.5f);
  EXPECT_EQ(sound->GetPosition(), 0) << "a stopped sound stands still";
  sound->Play();
  avatar->Update(0.25f);
  EXPECT_EQ(sound->GetPosition(), 250);
  sound->SetPosition(1000);
  // Positions are in milliseconds: 1000 plus 10.5 is 1010.5, and GetPosition cuts off the
  // fraction.
  avatar->Update(0.0105f);
  EXPECT_EQ(sound->GetPosition(), 1010);
  headless_engine::SetSoundPosition(sound, 40.5);
  EXPECT_EQ(sound->GetPosition(), 40);
  const headless_engine::SoundState* state = headless_engine::SoundOf(sound);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->music, "../data/music/song.ogg");
  EXPECT_EQ(state->a, 2);
  EXPECT_EQ(state->b, 1);
  // Of the two moves above, SetPosition is counted as a seek and SetSoundPosition is not.
  EXPECT_EQ(state->seeks, 1) << "the test's own position is not the module's";
  EXPECT_EQ(headless_engine::StateOf(avatar)->sounds, std::vector<ZARO::ISoundEvent*>{sound});
  sounds->ReleaseSoundEvent(sound);
  // The sound is already gone, so the set must recognise that the pointer is not among its own
  // without reading through it.
  sounds->ReleaseSoundEvent(sound);  // no longer the model's: ignored
  EXPECT_TRUE(headless_engine::StateOf(avatar)->sounds.empty());
  ASSERT_NE(sounds->CreateSoundEvent("E", "../data/music/song.ogg", 0, 0), nullptr);
  avatar->Release();  // its live sound with it
}

// The placement of the avatar's root and its dress parts' actions.
TEST_F(EngineTest, AnAvatarKeepsItsRootPlacementAndEachDressPartsLastAction) {
  ZARO::IAvatarModel* avatar = renderer()->CreateAvatarModel({}, "Ann", false, 0);
  avatar->SetRootTransform({1, 2, 3}, {0, 1, 0});
  const headless_engine::ObjectState& state = State(avatar);
  EXPECT_TRUE(state.root_placed);
  EXPECT_EQ(state.root_position.z, 3);
  EXPECT_EQ(state.root_direction.y, 1);
  // The reset clears the root_placed mark, which is what tells a placed root from an unplaced one.
  avatar->ResetRootTransform();
  EXPECT_FALSE(state.root_placed);
  avatar->PlayDressAction(3, "wave", 0.3f, 2);
  // The same dress part, 3, gets a second action. The map has one entry for a part, so "wave" is
  // replaced and the kept text is the name, 0.3 and the last argument.
  avatar->PlayDressAction(3, "idle", 0.3f, 1);
  EXPECT_EQ(state.dress_actions, (std::map<std::uint32_t, std::string>{{3, "idle,0.3,1"}}));
  EXPECT_EQ(Journal(state.name + ".SetRootTransform"), Lines{state.name + ".SetRootTransform(1,2,3,0,1,0)"});
  avatar->Release();
}

}  // namespace
}  // namespace engine_test
