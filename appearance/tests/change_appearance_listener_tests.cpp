// The appearance listener over the builder: which entries apply, and the
// builder's two calls in their opposite orders, read from the avatar's
// journal (the build dresses body parts, the colours clear part shades).
#include "appearance/change_appearance_listener.h"

#include "actor/action_period_control.h"
#include "builder/builder_test_support.h"

namespace builder_test {
namespace {

using namespace KOV_CLIENT;
using Listener = CActionHumanChangeAppearanceActionControlListener;

// A human whose dressing and colour resets go into the journal.
class DressedAvatar final : public CHumanActorEx {
 public:
  DressedAvatar(ActorManager* owner, CGraphicsResMng* resMng, Lines* journal)
      : CHumanActorEx(owner, "dressed", nullptr), m_journal(journal) {
    EXPECT_TRUE(setEntity(new AvatarEntity(resMng, "dressed_body", true, 0)));
    delete m_downloads;
    m_downloads = new RecordingDownloads(&m_downloadLines);
    AddControl(new CActionPeriodControl(this, kActionPeriodControlName));
  }
  void setBodyPart(int position, std::string_view resource, bool sync) override {
    m_journal->push_back("setBodyPart(" + std::to_string(position) + "," + std::string(resource) + ")");
    CHumanActorEx::setBodyPart(position, resource, sync);
  }
  void clearPartShade(int key, const char* name) override {
    m_journal->push_back("clearPartShade(" + std::to_string(key) + ")");
    CHumanActorEx::clearPartShade(key, name);
  }

 private:
  Lines* m_journal;
  Lines m_downloadLines;
};

ActionPeriodAppearanceEntry Entry(std::int32_t id, std::int64_t hair) {
  ActionPeriodAppearanceEntry entry;
  entry.entryId = id;
  entry.info.m_sex = 0;
  entry.info.m_avatar.avatar.body_parts[3] = hair;
  return entry;
}

// Only the appearance change can be made without it.
std::unique_ptr<AvatarAppearanceHelperEx> NoImplementation(CHumanActorEx* avatar, IWellknown* iwellknown,
                                                           HostUI* pWndMng) {
  auto helper = Listener::MakeHelper(avatar, iwellknown, pWndMng);
  delete helper->m_pImpl;
  helper->m_pImpl = nullptr;
  return helper;
}

class ChangeAppearanceTest : public BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    Catalogue(R"(<item id="7" type="1000"><res pos="3" name="hair_a.bpt"/></item>
                 <item id="8" type="1000"><res pos="3" name="hair_b.bpt"/></item>
                 <item id="9" type="1000"><res pos="3" name="hair_c.bpt"/></item>)");
    dressed = std::make_unique<DressedAvatar>(owner.get(), resMng, &journal);
    dressed->setBagAppearance(0, Entry(1, 7));
    journal.clear();
  }
  void TearDown() override {
    dressed.reset();
    BuilderTest::TearDown();
  }
  std::unique_ptr<Listener> Make(std::vector<ActionControlHumanChangeAppearanceDataItem> items,
                                 Listener::HelperMaker maker = &Listener::MakeHelper) {
    ActionControlHumanChangeAppearancePeriodEventBaseData data;
    data.actionName = "swap";
    data.items = std::move(items);
    data.defaultEntry = *dressed->findBagAppearance(0);
    data.iwellknown = services.Player();
    data.pWndMng = wm;
    auto listener = std::make_unique<Listener>(&data, maker);
    listener->setActor(dressed.get());
    return listener;
  }
  static void Frame(IActionPeriodListener& listener, std::int32_t t) {
    if (listener.needHandle("swap", t)) {
      listener.doHandle();
    } else if (listener.needUndoHandle("swap", t)) {
      listener.undoHandle();
    }
    listener.setCurAction("swap", t);
  }
  // The hair each build put on, in order.
  Lines Builds() const { return With({"setBodyPart(3,"}); }
  // The builds' and the colours' lines, in order.
  Lines Dressing() const { return With({"setBodyPart(3,", "clearPartShade("}); }

  std::unique_ptr<DressedAvatar> dressed;
};

TEST_F(ChangeAppearanceTest, TheBuildComesBeforeTheColoursAndTheUndoTurnsTheOrderRound) {
  // The build dresses the part and resets its shade; the appearance change
  // alone resets the shade (see the test without an implementation).
  auto listener = Make({{0, 100, Entry(5, 8)}});
  Frame(*listener, 10);
  ASSERT_TRUE(listener->isHandled());
  EXPECT_EQ(Dressing(), (Lines{"setBodyPart(3,hair_b.bpt)", "clearPartShade(3)", "clearPartShade(3)"}));

  journal.clear();
  Frame(*listener, 200);
  EXPECT_FALSE(listener->isHandled());
  EXPECT_EQ(Dressing(), (Lines{"clearPartShade(3)", "setBodyPart(3,hair_a.bpt)", "clearPartShade(3)"}));
  EXPECT_EQ(listener->currentItem().entry.entryId, 1) << "entry 0 is in force";
}

TEST_F(ChangeAppearanceTest, OnlyAPositiveEntryOtherThanTheOneInForceApplies) {
  // The default entry's id, a second item of one entry, then another entry.
  auto listener = Make({{0, 100, Entry(1, 9)},
                        {101, 200, Entry(5, 8)},
                        {201, 300, Entry(5, 8)},
                        {301, 400, Entry(6, 9)},
                        {401, 500, Entry(0, 9)}});
  for (const std::int32_t t : {50, 150, 250, 350, 450}) Frame(*listener, t);
  EXPECT_EQ(Builds(), (Lines{"setBodyPart(3,hair_b.bpt)", "setBodyPart(3,hair_c.bpt)"}));
  Frame(*listener, 600);  // the undo: entry 0 again
  Frame(*listener, 150);  // entry 5 applies again after it
  EXPECT_EQ(Builds(), (Lines{"setBodyPart(3,hair_b.bpt)", "setBodyPart(3,hair_c.bpt)", "setBodyPart(3,hair_a.bpt)",
                             "setBodyPart(3,hair_b.bpt)"}));
}

TEST_F(ChangeAppearanceTest, WithoutAnImplementationOnlyTheColoursChange) {
  auto listener = Make({{0, 100, Entry(5, 8)}}, &NoImplementation);
  log.Clear();
  Frame(*listener, 10);
  EXPECT_TRUE(listener->isHandled());
  EXPECT_EQ(Dressing(), (Lines{"clearPartShade(3)"}));
  journal.clear();
  Frame(*listener, 200);
  EXPECT_EQ(Dressing(), (Lines{"clearPartShade(3)"}));
}

TEST_F(ChangeAppearanceTest, WithoutAStoredEntryZeroTheUndoOnlyClearsTheFlag) {
  auto listener = Make({{0, 100, Entry(5, 8)}});
  DressedAvatar bare(owner.get(), resMng, &journal);  // no stored appearances
  listener->setActor(&bare);
  Frame(*listener, 10);
  journal.clear();
  Frame(*listener, 200);
  EXPECT_FALSE(listener->isHandled());
  EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
  EXPECT_EQ(listener->currentItem().entry.entryId, 5);

  ActionControlHumanWaterLevelData other;
  other.actionName = "swap";
  Listener wrong(&other);
  wrong.setActor(dressed.get());
  Frame(wrong, 10);
  EXPECT_FALSE(wrong.isHandled());
  EXPECT_EQ(wrong.currentItem().entry.entryId, -1);
}

}  // namespace
}  // namespace builder_test
