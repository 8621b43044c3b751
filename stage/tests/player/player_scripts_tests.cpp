// Script mode: the registry of scripts, the time played across speed
// segments, items starting, repeating and ending at their bars, the camera
// clip stretched over its item, the free objects, and the looping restart.
#include <vector>

#include "stage/object/camera_effect_object.h"
#include "stage/tests/player/playing_test_support.h"

namespace KOV_CLIENT::player_test {
namespace {

class PlayerScriptsTest : public PlayingTest {
 protected:
  void SetUp() override {
    PlayingTest::SetUp();
    for (const char* name : {"a_obj", "b_obj", "free"}) AddTimed(name);
  }
  // The played times (ms) at which the clip started again or stopped, over
  // frames of 100 ms until until.
  std::vector<float> Restarts(StageAnimationClip* clip, float until) {
    std::vector<float> at;
    while (player->GetPlayedTime() < until) {
      const float before = clip->GetElapsed();
      player->Update(100);
      if (clip->GetElapsed() < before) at.push_back(player->GetPlayedTime());
    }
    return at;
  }
};

TEST_F(PlayerScriptsTest, AnItemPlaysFromItsBeginToItsEndBar) {
  StageAnimationClip* clip = AddClip("a", {"a_obj"});
  AddItem("a", 2, 4);
  player->SetScriptPlaying(true);
  PlayUntil(4700);
  EXPECT_FALSE(clip->IsPlaying());
  player->Update(100);  // 4800 ms: bar 2
  EXPECT_TRUE(clip->IsPlaying());
  EXPECT_EQ(player->activeScriptItems.size(), 1u);
  PlayUntil(9500);
  EXPECT_TRUE(clip->IsPlaying());
  EXPECT_EQ(clip->GetElapsed(), 4700.0f);
  player->Update(100);  // 9600 ms: bar 4
  EXPECT_FALSE(clip->IsPlaying());
  EXPECT_TRUE(player->activeScriptItems.empty());
  EXPECT_EQ(clip->GetScriptItem(), nullptr);
}

TEST_F(PlayerScriptsTest, APlayingItemFollowsItsClipReplacedUnderTheSameName) {
  StageAnimationClip* first = AddClip("a", {"a_obj"});
  AddItem("a", 0, 4);
  player->SetScriptPlaying(true);
  player->Update(100);
  ASSERT_TRUE(first->IsPlaying());
  Clips()->RemoveClip(first);
  Clips()->DestroyClip(first);
  StageAnimationClip* second = AddClip("a", {"b_obj"}, 480);  // six bars: no repeat
  second->Play(true, 0.0f);
  player->Update(100);
  EXPECT_EQ(second->GetElapsed(), 100.0f);
  Clips()->RemoveClip(second);
  Clips()->DestroyClip(second);
  player->Update(100);  // its item ends with no clip to advance
  EXPECT_TRUE(player->activeScriptItems.empty());
}

TEST_F(PlayerScriptsTest, AStartingItemsClipIsToldTheItemThatFollowsItSeamlessly) {
  StageAnimationClip* a = AddClip("a", {"a_obj"});
  StageAnimationClip* b = AddClip("b", {"b_obj"});
  AddItem("a", 0, 2);
  ScriptItem* next = AddItem("b", 2, 4);
  AddItem("a", 5, 6);  // a gap: b has none
  player->SetScriptPlaying(true);
  player->Update(100);
  EXPECT_EQ(a->GetFollowOnItem(), next);
  PlayUntil(4800);
  EXPECT_TRUE(b->IsPlaying());
  EXPECT_EQ(b->GetFollowOnItem(), nullptr);
  EXPECT_EQ(a->GetFollowOnItem(), nullptr);  // cleared when its item ended
}

TEST_F(PlayerScriptsTest, ACommonClipRepeatsInsideItsItemUnlessLoopIsSet) {
  StageAnimationClip* clip = AddClip("two_bars", {"a_obj"}, 160, 80);
  AddItem("two_bars", 0, 8);
  player->SetScriptPlaying(true);
  EXPECT_EQ(Restarts(clip, 16000), (std::vector<float>{4800, 9600, 14400}));

  player->SetScriptPlaying(true);
  player->SetLoop(true);
  EXPECT_TRUE(Restarts(clip, 16000).empty());
  EXPECT_EQ(clip->GetElapsed(), 16000.0f);
}

TEST_F(PlayerScriptsTest, ACameraClipIsStretchedOverItsItem) {
  AddTimed<CameraEffectObject>("cam", "zk2_Camera", {"camera"});
  CountingTargetSource source;
  player->cameraParam = &source;
  StageAnimationClip* clip = AddClip("shot", {"cam"}, 160, 80, StageAnimationClip::kCamera);  // 2 bars
  AddItem("shot", 0, 4, StageAnimationClip::kCamera);
  player->SetScriptPlaying(true);
  player->Update(100);
  EXPECT_EQ(player->cameraClip, clip);
  EXPECT_GT(source.asked, 0);  // aimed when it started
  EXPECT_EQ(clip->GetElapsed(), 50.0f);
  PlayUntil(9500);
  EXPECT_FLOAT_EQ(clip->GetElapsed(), 4750.0f);  // half rate: its 2 bars end with the item's 4
  player->Update(100);
  EXPECT_FALSE(clip->IsPlaying());
}

TEST_F(PlayerScriptsTest, ThePlayedTimeAddsTheSpeedSegments) {
  player->SetScriptPlaying(true);
  player->SetSpeed(2.0f);
  player->Update(1000);
  player->PushSpeedSegment();
  EXPECT_EQ(player->GetSpeed(), 1.0);
  EXPECT_EQ(player->segmentTime, 0.0f);
  player->Update(500);
  EXPECT_EQ(player->GetPlayedTime(), 2500.0f);
  // Leaving script mode forgets the segments.
  player->SetScriptPlaying(false);
  EXPECT_EQ(player->GetPlayedTime(), 0.0f);
  EXPECT_TRUE(player->speedSegments.empty());
}

TEST_F(PlayerScriptsTest, AnItemNamingNoClipPlaysTheClipOfTheScriptsName) {
  StageAnimationClip* clip = AddClip("fallback", {"a_obj"});
  player->currentScript->setName("fallback");
  ScriptItem* item = AddItem("missing", 0, 2);
  ScriptItem* stays = AddItem("missing_camera", 0, 2, StageAnimationClip::kCamera);
  player->SetScriptPlaying(true);
  EXPECT_EQ(item->name, "fallback");
  EXPECT_EQ(stays->name, "missing_camera");  // camera items keep their ids
  player->Update(100);
  EXPECT_TRUE(clip->IsPlaying());
  EXPECT_EQ(player->activeScriptItems, std::vector<ScriptItem*>{item});
}

// Keeps the times it is told.
struct TimeLog final : IPropertyModifier {
  void Apply(bool, int) override {}
  void Update(float timeMs) override { times.push_back(timeMs); }
  int GetPropertyType() override { return 0; }
  void SetFrameLength(float) override {}
  std::vector<float> times;
};

TEST_F(PlayerScriptsTest, AFreeObjectThatPlaysNothingMovesAgainOnceAClipStartsOnIt) {
  // Of the base class and without entities: its Update is its main
  // control's, which plays nothing at first.
  DynamicEffectObject* quiet = Add("quiet", "zk2_light", {});
  auto* log = new TimeLog;  // the entry owns it
  auto* entry = new ActorAnimationClip();
  ASSERT_TRUE(entry->AddModifier({"", "", "t", "", true}, log));
  ASSERT_TRUE(quiet->GetMainControl()->AddClip("own", entry));
  player->SetScriptPlaying(true);
  player->Update(100);
  player->Update(100);
  EXPECT_TRUE(log->times.empty());
  quiet->GetMainControl()->PlayClip(true, 0, "own");
  player->Update(100);
  player->Update(50);
  EXPECT_EQ(log->times, (std::vector<float>{100.0f, 150.0f}));
  quiet->GetMainControl()->PlayClip(false, 0, "own");
  player->Update(100);
  EXPECT_EQ(log->times.size(), 2u);
  // A control of its own: the object moves though its main control rests.
  auto* timer = new ElapsedControl();
  quiet->AddControl(timer);
  player->Update(100);
  EXPECT_EQ(timer->elapsed, 100.0f);
}

TEST_F(PlayerScriptsTest, FreeObjectsMoveWithTheScriptUnlessAClipMovedThem) {
  AddTimed("hidden_effect", "zk2_effect");
  AddTimed("listed_effect", "zk2_effect");
  AddTimed<CameraEffectObject>("free_camera", "zk2_Camera", {"camera"});
  // An actor that is no effect object is none of the pass's business.
  auto* plain = new Actor(objects.get(), "plain");
  auto* plainTimer = new ElapsedControl();
  plain->AddControl(plainTimer);
  objects->AddActor(plain);
  stage->showAll = false;
  stage->dynamicList = {"listed_effect"};
  AddClip("a", {"a_obj"});
  AddItem("a", 0, 8);
  player->SetScriptPlaying(true);
  player->Update(100);
  player->Update(100);
  EXPECT_EQ(ElapsedOf("free"), 200.0f);
  EXPECT_EQ(ElapsedOf("listed_effect"), 200.0f);
  EXPECT_EQ(ElapsedOf("hidden_effect"), 0.0f);
  EXPECT_EQ(ElapsedOf("free_camera"), 200.0f);
  EXPECT_EQ(plainTimer->elapsed, 0.0f);
  EXPECT_EQ(ElapsedOf("a_obj"), 200.0f);       // once a frame, by its clip
  EXPECT_FALSE(Object("a_obj")->IsUpdated());  // the script pass took the flag
}

TEST_F(PlayerScriptsTest, PlayingAScriptByName) {
  AnimationScript* first = player->currentScript;
  player->PlayAnimationScript("nobody");
  EXPECT_EQ(player->mode, 0u);
  EXPECT_EQ(player->currentScript, first);

  const std::string file = Write("level.xml", ReadText("../resources/stage/sample/level.xml"));
  EXPECT_FALSE(player->AddAnimationScript(Write("bad.xml", "<nothing/>").c_str(), "bad"));
  EXPECT_EQ(player->FindAnimationScript("bad"), nullptr);
  ASSERT_TRUE(player->AddAnimationScript(file.c_str(), "level"));
  EXPECT_FALSE(player->AddAnimationScript(file.c_str(), "level"));  // the name is taken
  EXPECT_EQ(player->currentScript, first);
  player->SetLoop(true);
  player->PlayAnimationScript("level");
  EXPECT_EQ(player->GetAnimationScript(), player->FindAnimationScript("level"));
  EXPECT_EQ(player->mode, 1u);
  EXPECT_FALSE(player->loop);

  // The default script loads and the current one saves.
  EXPECT_TRUE(player->LoadDefaultAnimationScript(file.c_str()));
  EXPECT_EQ(player->FindAnimationScript("default")->items().size(), 3u);
  EXPECT_TRUE(player->SaveAnimationScript((folder / "saved.xml").string().c_str()));
}

TEST_F(PlayerScriptsTest, ALoopingScriptRestartsAfterItsLastItemAndStartsItsFirstItemsInTheSameFrame) {
  StageAnimationClip* clip = AddClip("a", {"a_obj"});
  AddItem("a", 0, 2);
  player->SetScriptPlaying(true);
  player->SetLoop(true);
  PlayUntil(4700);
  player->Update(100);  // the item ends at 4800 ms, the script begins again
  EXPECT_TRUE(clip->IsPlaying());
  EXPECT_EQ(player->GetPlayedTime(), 0.0f);
  EXPECT_EQ(player->activeScriptItems.size(), 1u);
  EXPECT_EQ(player->mode, 1u);
}

TEST_F(PlayerScriptsTest, ALoopingScriptThatStartsLateOrHasAGapRestartsOnlyAfterItsLastItem) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> items;
    float lastEndMs;
  };
  const Case cases[] = {{"first item at bar 2", {{2, 4}}, 9600}, {"a gap between items", {{0, 1}, {3, 4}}, 9600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player = std::make_unique<OpenPlayer>(stage.get());
    AddClip("a", {"a_obj"});
    for (const auto& [begin, end] : c.items) AddItem("a", begin, end);
    player->SetScriptPlaying(true);
    player->SetLoop(true);
    // 10,000 frames: each restart comes once the last item is over.
    int restarts = 0;
    float longest = 0;
    for (int frame = 0; frame < 10000; ++frame) {
      const float before = player->GetPlayedTime();
      player->Update(16);
      if (player->GetPlayedTime() < before) {
        ++restarts;
        longest = std::max(longest, before + 16);
      }
    }
    EXPECT_EQ(longest, c.lastEndMs);
    EXPECT_EQ(restarts, 10000 * 16 / 9600);
    EXPECT_EQ(player->mode, 1u);
  }
}

TEST_F(PlayerScriptsTest, AClipWithoutFramesPerBarHasNoLengthInAScript) {
  auto* common = new NoBarsClip(Clips());
  common->SetName("flat");
  common->SetLength(160);
  common->AddObject(Object("a_obj"));
  ASSERT_TRUE(Clips()->AddClip(common));
  auto* camera = new NoBarsClip(Clips());
  camera->SetName("flat_camera");
  camera->SetType(StageAnimationClip::kCamera);
  camera->SetLength(160);
  camera->AddObject(Object("b_obj"));
  ASSERT_TRUE(Clips()->AddClip(camera));
  AddItem("flat", 0, 4);
  AddItem("flat_camera", 0, 4, StageAnimationClip::kCamera);
  player->SetScriptPlaying(true);
  for (int frame = 0; frame < 500; ++frame) player->Update(16);
  // The common clip begins again from its item's start every frame; the
  // camera clip is not stretched at all.
  EXPECT_TRUE(common->IsPlaying());
  EXPECT_EQ(common->GetElapsed(), player->GetPlayedTime());
  EXPECT_TRUE(camera->IsPlaying());
  EXPECT_EQ(camera->GetElapsed(), 0.0f);
}

}  // namespace
}  // namespace KOV_CLIENT::player_test
