// The music listener over the sound events of the avatar's engine model:
// the two-period example with its drift, hiding and showing the avatar, the
// allowed switch, the end time and the log lines.
#include "actor/listeners/music_listener.h"

#include "corekit/stand_in.h"
#include "listener_test_support.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// Plays the music listener against the headless engine's sound events, where a test can set a
// sound's position by hand and so create any drift it wants. SetUp fills the data with two periods
// that have a gap between them and builds a bound listener, which every test but one uses.
// SoundCalls reads the engine's journal and empties it, so successive checks see only what
// happened since the one before. A listener that is playing stops its music when destroyed, which
// is why the order of teardown matters.
class MusicTest : public ListenerTest {
 protected:
  void SetUp() override {
    ListenerTest::SetUp();
    // The items name the files with a leading "../" that the stored paths don't have.
    InStore("data/music/a.ogg", "music");
    InStore("data/music/b.ogg", "music");
    data.kind = action_period_kind::kMusic;
    data.musicActionName = "dance";
    data.soundActor = human;
    data.items = {{0, 1000, "../data/music/a.ogg", 7}, {2000, 3000, "../data/music/b.ogg", 8}};
    listener = std::make_unique<CActionHumanMusicControlListener>(&data);
    listener->setActor(human);
  }
  void TearDown() override {
    // The listener goes before the human does, because destroying it while it plays still makes
    // calls on the human's model.
    listener.reset();
    ListenerTest::TearDown();
  }
  const headless_engine::SoundState* Sound() { return headless_engine::SoundOf(listener->sound()); }
  // The sound calls of the engine since the last clear, with the model's name dropped.
  Lines SoundCalls() {
    Lines out;
    const std::string model = human->model().name + ".";
    for (std::string entry : engine.journal().Entries()) {
      // The model's name differs from what is being tested, so it is cut off to leave plain call
      // names. The copy in the loop is changed, not the journal.
      if (entry.rfind(model, 0) == 0) entry.erase(0, model.size());
      // Two tests are needed: "CreateSoundEvent" and "ReleaseSoundEvent" contain "Sound", while
      // calls on an event begin with its own name, as in "sound1.Play".
      if (entry.find("Sound") != std::string::npos || entry.rfind("sound", 0) == 0) out.push_back(entry);
    }
    engine.journal().Clear();
    return out;
  }

  ActionControlHumanMusicData data;
  std::unique_ptr<CActionHumanMusicControlListener> listener;
};

TEST_F(MusicTest, EachPeriodPlaysItsMusicWhichIsMovedOnlyBeyondTheDrift) {
  corekit::LogCapture log;
  engine.journal().Clear();
  Frame(*listener, "dance", 0);
  EXPECT_EQ(SoundCalls(),
            (Lines{"CreateSoundEvent(ACTION_EVENT_MUSIC,../data/music/a.ogg,2,1)=sound1", "sound1.Play"}));
  // Sets up the limit: at action time 500 a sound at 400 is exactly 100 off, which is still
  // tolerated. The 899 below is 101 off at 1000 and is corrected.
  headless_engine::SetSoundPosition(listener->sound(), 400);
  Frame(*listener, "dance", 500);  // 100 away: left alone
  headless_engine::SetSoundPosition(listener->sound(), 899);
  Frame(*listener, "dance", 1000);  // the end counts as inside; 101 away: moved
  EXPECT_EQ(SoundCalls(), (Lines{"sound1.Stop", "sound1.SetPosition(1000)", "sound1.Play"}));
  Frame(*listener, "dance", 1001);
  EXPECT_EQ(SoundCalls(), (Lines{"sound1.Stop", "ReleaseSoundEvent(sound1)"}));
  Frame(*listener, "dance", 1500);
  Frame(*listener, "dance", 2050);
  EXPECT_EQ(listener->currentPeriod().music, "../data/music/b.ogg");
  EXPECT_EQ(SoundCalls(), (Lines{"CreateSoundEvent(ACTION_EVENT_MUSIC,../data/music/b.ogg,2,1)=sound2", "sound2.Play"}))
      << "50 from the begin: not moved";
  Frame(*listener, "dance", 2150);
  // The position is counted from the period's begin, 2150 - 2000 = 150. The new sound still stands
  // at 0, more than 100 away.
  EXPECT_EQ(SoundCalls(), (Lines{"sound2.Stop", "sound2.SetPosition(150)", "sound2.Play"}));
  // The follow-up at 500 moved nothing and left no line, so notifyActionTime is logged only for
  // the two frames that moved the sound.
  EXPECT_EQ(log.Texts(), (Lines{"CActionHumanMusicControlListener::doHandle,actor:dancer",
                                "CActionHumanMusicControlListener::notifyActionTime,actor:dancer",
                                "CActionHumanMusicControlListener::undoHandle,actor:dancer",
                                "CActionHumanMusicControlListener::doHandle,actor:dancer",
                                "CActionHumanMusicControlListener::notifyActionTime,actor:dancer"}));
  listener.reset();  // a playing listener stops its music as it goes
  EXPECT_EQ(SoundCalls(), (Lines{"sound2.Stop", "ReleaseSoundEvent(sound2)"}));
}

TEST_F(MusicTest, HidingStopsTheMusicAndShowingRestartsItAtTheActionTime) {
  Frame(*listener, "dance", 0);
  human->SetVisible(false);
  // Time 100 is well inside the period, so it is the hidden avatar that ends the music here.
  Frame(*listener, "dance", 100);
  EXPECT_EQ(listener->sound(), nullptr);
  EXPECT_FALSE(listener->isHandled());
  Frame(*listener, "dance", 300);
  EXPECT_EQ(listener->sound(), nullptr);
  human->SetVisible(true);
  engine.journal().Clear();
  Frame(*listener, "dance", 500);
  // A new event is created and starts at 0. As that is 500 behind the action time, the same frame
  // stops it, moves it and plays it again.
  EXPECT_EQ(SoundCalls(), (Lines{"CreateSoundEvent(ACTION_EVENT_MUSIC,../data/music/a.ogg,2,1)=sound2", "sound2.Play",
                                 "sound2.Stop", "sound2.SetPosition(500)", "sound2.Play"}));
}

TEST_F(MusicTest, NotAllowedStopsTheMusicAndKeepsItOff) {
  Frame(*listener, "dance", 0);
  listener->setAllowed(false);
  Frame(*listener, "dance", 100);
  EXPECT_FALSE(listener->isHandled());
  Frame(*listener, "dance", 200);
  EXPECT_EQ(listener->sound(), nullptr);
  // Checks the model as well as the listener: the event was released there, not just forgotten
  // here.
  EXPECT_TRUE(human->model().sounds.empty());
}

TEST_F(MusicTest, AMissingMusicOrModelStillCountsAsPlayingAndWithoutASoundActorNothingChanges) {
  data.items = {{0, 1000, "../data/music/none.ogg", 0}};
  CActionHumanMusicControlListener missing(&data);
  missing.setActor(human);
  Frame(missing, "dance", 0);
  // The period counts as handled although no sound was made.
  EXPECT_TRUE(missing.isHandled());
  EXPECT_EQ(missing.sound(), nullptr);
  Frame(missing, "dance", 500);  // no follow-up without a sound
  // Only the sound actor is taken away; the listener below is still bound to the human, so it is
  // the missing sound actor that keeps it unhandled.
  data.soundActor = nullptr;
  CActionHumanMusicControlListener silent(&data);
  silent.setActor(human);
  Frame(silent, "dance", 0);
  EXPECT_FALSE(silent.isHandled());
}

TEST_F(MusicTest, AModelThatWentTakesItsSoundWithIt) {
  Frame(*listener, "dance", 0);
  ASSERT_NE(listener->sound(), nullptr);
  human->unloadEntity();  // the engine model and its sounds go
  // The listener is still handled here but its sound went with the model, so this frame must not
  // use the old event. The one at 1500 lies in the gap and runs the undo.
  Frame(*listener, "dance", 500);
  Frame(*listener, "dance", 1500);
  EXPECT_FALSE(listener->isHandled());
  EXPECT_EQ(listener->sound(), nullptr);
}

TEST_F(MusicTest, AnActorDestroyedWhileItsMusicPlaysStopsItWhileWhole) {
  Frame(*listener, "dance", 0);
  // release() gives up the fixture's ownership, so the reset in TearDown finds nothing to delete a
  // second time.
  human->addActionPeriodListener(listener.release());  // the actor's control owns it, playing
  // Copied now, because the model can't be asked for its name once the human is deleted.
  const std::string model = human->model().name;
  ASSERT_EQ(human->model().sounds.size(), 1u);
  owner->RemoveActor(human);
  delete human;
  // Tells the fixture's TearDown that the human is already gone, so it doesn't remove and delete
  // it again.
  human = nullptr;
  EXPECT_EQ(engine.journal().With(model + ".ReleaseSoundEvent").size(), 1u);
}

}  // namespace
}  // namespace actor_test
