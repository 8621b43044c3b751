// The UI avatar over the headless host and engine: what its constructor
// assembles, the camera records of its actions by sex, side and pair, the
// eye-blink switch and the destruction of what it owns, its position and
// location, and the picks by pick box and by the model's hits.
#include "actor/ui_avatar_actor.h"

#include <memory>
#include <string>
#include <vector>

#include "actor/action_period_control.h"
#include "actor/action_period_listener_factory.h"
#include "actor/change_reset_control.h"
#include "actor/ui_actor_controller.h"
#include "actor_test_support.h"
#include "core/math/mat4.h"
#include "host/headless_host.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "scene/avatar_entity.h"
#include "scene/eye_blink_control.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;
using Camera = ZARO::ActionPeriodUICameraAnimationItem;

// Fixture for the avatar tests. SetUp puts the data files in the store and opens the window
// manager before an avatar is made, since the avatar constructor takes the resulting ui. Tests
// then build avatars through Make, and those that need a loaded model call Dress and then Frames.
class AvatarTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // Both sexes share one skeleton and one idle action, so a test may pick either sex without
    // further files.
    InStore("data/universal/avatar/avatar.cat",
            "catalogue 1\nskeleton human female h.skl\nskeleton human male h.skl\n"
            "action idle human female idle.ani\naction idle human male idle.ani\n");
    // The box stands for the avatar in the engine's ray tests.
    InStore("h.skl", "skeleton 1\nbox -1 0 -1 1 2 1\nbone Bip01 - 0 1 0 0 0 0 1\naction idle idle.ani\n");
    InStore("body.pce", "piece 1\nbox -1 0 -1 1 2 1\n");
    // Set before any avatar exists: the constructor asks for this value and the entity takes it as
    // its level of detail, which a test below reads back as 2.
    host.answers().engine_owner = 2;
    // The manager comes back through the first argument. If it stayed null, the fatal assert after
    // it would end SetUp and the test body would not run.
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    ASSERT_NE(ui, nullptr);
    SetEngineReleaseInterface(ui->GetEngineRelease());
  }
  void TearDown() override {
    // The avatars hold the owner and the ui as plain pointers, so they go before the base class
    // takes its part of the setup down.
    avatars.clear();
    ActorTest::TearDown();
  }
  // Sex 0 makes a female and 1 a male. The returned pointer is borrowed: the fixture's list owns
  // the avatar, and the pointer stays valid while the list grows, because the list moves the
  // unique_ptrs and not the avatars. It dangles after avatars.clear().
  TUIAvatarActorEx* Make(const char* name, std::uint8_t sex, bool boxPick = false) {
    AvatarActorDesc desc;
    desc.sex = sex;
    desc.firstParts = {{1, "hat"}};
    avatars.push_back(std::make_unique<TUIAvatarActorEx>(owner.get(), name, desc, ui, nullptr, nullptr, boxPick));
    return avatars.back().get();
  }
  // Dressed in one body part with a box, loaded and placed.
  static AvatarEntity* Dress(TUIAvatarActorEx* avatar) {
    auto* entity = dynamic_cast<AvatarEntity*>(avatar->getEntity());
    // The piece's box equals the skeleton's, so a pick meets the same near face whichever of the
    // two it tests. The changes are queued on the entity and committed together two lines down.
    entity->ChangeBodyPart(0, "body.pce", true);
    entity->PlayAction(0, "idle", true, true);
    entity->CommitOperations(true);
    return entity;
  }
  void Frames(TUIAvatarActorEx* avatar) {
    // Loading takes several rounds: the file system delivers data, the engine takes its pass, then
    // the entity is updated with 16. The limit of 10 makes a load that never finishes fail the
    // assert below instead of hanging the test.
    for (int i = 0; i < 10 && !avatar->isEntityLoaded(); ++i) {
      VFS::Update(0, 0);
      engine.Pass();
      avatar->getEntity()->Update(16);
    }
    ASSERT_TRUE(avatar->isEntityLoaded());
  }
  std::vector<std::string> ControlNames(TUIAvatarActorEx* avatar) {
    std::vector<std::string> names;
    // The position of the walk is kept by the avatar, so it must be rewound first, and two walks
    // over one avatar cannot be interleaved.
    avatar->BeginControls();
    while (IActorControl* control = avatar->NextControl()) names.push_back(control->getName());
    return names;
  }

  // Members are destroyed in reverse order, so the host outlives the avatars even if TearDown did
  // not clear them.
  headless_host::Host host;
  HostUI* ui = nullptr;
  std::vector<std::unique_ptr<TUIAvatarActorEx>> avatars;
};

TEST_F(AvatarTest, TheConstructorAssemblesTheWholeAvatar) {
  TUIAvatarActorEx* ann = Make("ann", 0);
  auto* entity = dynamic_cast<AvatarEntity*>(ann->getEntity());
  ASSERT_NE(entity, nullptr);
  EXPECT_STREQ(entity->GetName(), "avatar");
  EXPECT_FALSE(entity->IsMale());
  EXPECT_EQ(entity->GetLodLevel(), 2);  // the host's engine owner value
  // The whole list is compared, so this also fixes the order: the engine owner is asked for before
  // the avatar is added. It has to stand before bob is made below, whose own calls would lengthen
  // the list.
  EXPECT_EQ(host.journal().With("release."), (std::vector<std::string>{"release.GetEngineOwner", "release.AddAvatar"}));
  // The first control carries the avatar's own name. It is the actor controller, which is why the
  // lookup below asks for "ann".
  EXPECT_EQ(ControlNames(ann), (std::vector<std::string>{"ann", "TUIAvatarEyeActionControl", "ActionPeriodController",
                                                         "ActorChangeResetController"}));
  TUIActorControllerEx* controller = ann->getActorController("ann");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->getControlledActor(), ann);
  EXPECT_EQ(controller->getHostUI(), ui);
  // A control of this name is in the list above, yet the lookup gives null because it is not an
  // actor controller. An unknown name gives null as well.
  EXPECT_EQ(ann->getActorController("ActionPeriodController"), nullptr);
  EXPECT_EQ(ann->getActorController("nobody"), nullptr);
  ASSERT_NE(ann->getDancerEffects(), nullptr);
  EXPECT_EQ(ann->getDancerEffects()->getTarget(), entity);
  ASSERT_NE(ann->getDancerTexts(), nullptr);
  EXPECT_EQ(ann->getDancerTexts()->getHostUI(), ui);
  EXPECT_TRUE(ann->IsVisible());
  EXPECT_TRUE(ann->isEyeBlinkEnabled());
  EXPECT_TRUE(ann->isFemale());
  EXPECT_FALSE(ann->isMale());
  EXPECT_EQ(ann->getOwnerScene(), nullptr);
  EXPECT_TRUE(Make("bob", 1)->isMale());
  // The effects ask the host's engine object for their level as they are made.
  InStore("glow.spe", "effect 1\nlength 2\n");
  ann->getDancerEffects()->addEffect("glow.spe", nullptr, -1, 0, 0, 0, nullptr, false, false, true, true, 1, 1, 1);
  EXPECT_EQ(host.journal().With("engine.QueryEffectLevel"), std::vector<std::string>{"engine.QueryEffectLevel(1,0)"});
}

TEST_F(AvatarTest, ACopyIsMadeTheSameWayUnderItsOwnName) {
  // Box pick is switched on here because Make leaves it off by default; a copy that lost the flag
  // would otherwise pass unnoticed.
  TUIAvatarActorEx* ann = Make("ann", 0, true);
  std::unique_ptr<CHumanActorEx> copy = ann->newCopyActor("ann_copy");
  auto* avatar = dynamic_cast<TUIAvatarActorEx*>(copy.get());
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->GetName(), "ann_copy");
  EXPECT_EQ(avatar->getDesc().sex, 0);
  EXPECT_EQ(avatar->getDesc().firstParts, (std::map<std::int32_t, std::string>{{1, "hat"}}));
  EXPECT_EQ(avatar->getHostUI(), ui);
  EXPECT_TRUE(avatar->isBoxPick());
  EXPECT_NE(avatar->getActorController("ann_copy"), nullptr);
  // The scene's custom-text manager goes with the copy.
  auto* texts = reinterpret_cast<ICustomTextManager*>(&copy);
  ann->setCustomTextManager(texts);
  // A second copy is needed: the first was made before the manager was set.
  std::unique_ptr<CHumanActorEx> second = ann->newCopyActor("ann_copy2");
  EXPECT_EQ(second->getCustomTextManager(), texts);
  // The pointer does not address a real manager object, so both avatars let go of it before they
  // are destroyed.
  ann->setCustomTextManager(nullptr);
  second->setCustomTextManager(nullptr);
}

// The camera data the kind-10 creator is given.
std::vector<ActionControlHumanUICameraAnimationData>& CameraData() {
  // The creator below is a lambda without captures, so it can reach its results just through
  // static storage. The list outlives a test and has to be cleared before use.
  static std::vector<ActionControlHumanUICameraAnimationData> seen;
  return seen;
}

// Registers its own creator for the camera kind, so that a test can read the data the avatar hands
// over. Taken runs one record through an avatar and returns the begin times of the items that
// passed the filters.
class CameraTest : public AvatarTest {
 protected:
  void SetUp() override {
    AvatarTest::SetUp();
    CameraData().clear();
    g_SetActionPeriodListenerCreator(action_period_kind::kUICameraAnimation, [](ActionPeriodEventBaseData* data) {
      // The data is copied by value, so it can be read after the avatar's call has returned.
      CameraData().push_back(*dynamic_cast<ActionControlHumanUICameraAnimationData*>(data));
      return static_cast<IActionPeriodListener*>(new JournalListener(data->kind, data->actionName, {}, nullptr));
    });
  }
  void TearDown() override {
    // The registration is global; left in place, this creator would also serve the tests that run
    // later in the process.
    g_SetActionPeriodListenerCreator(action_period_kind::kUICameraAnimation, nullptr);
    AvatarTest::TearDown();
  }
  // The start of each item the avatar's listener data took, and their side offsets.
  std::vector<std::int32_t> Taken(TUIAvatarActorEx* avatar, const std::string& action, std::int32_t mode,
                                  const std::vector<Camera>& items, std::vector<float>* shifts = nullptr) {
    // Emptied first, so that the count of 1 below speaks for this call alone. A record none of
    // whose items fit still yields one listener, with an empty item list.
    CameraData().clear();
    ZARO::ActionPeriodUICameraAnimationEventInfo record(mode, items);
    avatar->handleUICameraAnimationEvent(action, &record);
    EXPECT_EQ(CameraData().size(), 1u) << action;
    std::vector<std::int32_t> starts;
    // EXPECT_EQ does not stop the function, so this return keeps front() from being called on an
    // empty list.
    if (CameraData().empty()) return starts;
    const ActionControlHumanUICameraAnimationData& data = CameraData().front();
    EXPECT_EQ(data.kind, action_period_kind::kUICameraAnimation);
    EXPECT_EQ(data.actionName, action);
    for (const auto& item : data.items) {
      starts.push_back(item.beginTime);
      if (shifts != nullptr) shifts->push_back(item.sideShift);
    }
    return starts;
  }
  // The begin time doubles as the item's identity in the expected lists. A filter of -1 lets any
  // sex or side through.
  static Camera Item(std::int32_t begin, std::int32_t sex, std::int32_t side, float shift = 2.0f) {
    Camera item;
    item.begin = begin;
    item.end = begin + 100;
    item.sexFilter = sex;
    item.sideFilter = side;
    item.sideShift = shift;
    item.cameraName = "cam" + std::to_string(begin);
    return item;
  }
  // Sex and side are left open with -1, so the two pair fields alone decide whether the item is
  // taken.
  static Camera PairItem(std::int32_t begin, std::int32_t self, std::int32_t partner) {
    Camera item = Item(begin, -1, -1);
    item.selfFemale = self;
    item.partnerFemale = partner;
    return item;
  }
};

TEST_F(CameraTest, ItemsAreTakenByTheAvatarsSexAndTheActionsSide) {
  TUIAvatarActorEx* ann = Make("ann", 0);  // female: 1
  // The filter counts female as 1, the reverse of the description's sex, where female is 0. For
  // ann item 1 (filter 0) drops out, while items 2 (filter 1) and 3 (any) stay.
  EXPECT_EQ(Taken(ann, "dance", 0, {Item(1, 0, -1), Item(2, 1, -1), Item(3, -1, -1)}),
            (std::vector<std::int32_t>{2, 3}));
  const std::vector<Camera> sides{Item(1, -1, 0), Item(2, -1, 1), Item(3, -1, -1)};
  const struct {
    const char* action;
    std::vector<std::int32_t> taken;
    float shift;  // of every item taken
  } cases[] = {
      {"dance_z_01", {1, 3}, -2.0f},  // side -1
      {"xx_z", {1, 3}, -2.0f},        // the token ends the name
      {"dance_b", {2, 3}, 2.0f},      // side 1
      {"dance_zoom", {1, 3}, 0.0f},   // the token runs on into a letter: side 0
      {"dance_z_b", {1, 3}, -2.0f},   // "_z" first
  };
  // The offset taken is the item's 2.0 times the side: -2.0 for side -1, 2.0 for side 1 and 0.0
  // for side 0. Filter 0 lets sides -1 and 0 through, filter 1 lets side 1 through.
  for (const auto& c : cases) {
    std::vector<float> shifts;
    EXPECT_EQ(Taken(ann, c.action, 0, sides, &shifts), c.taken) << c.action;
    for (float s : shifts) EXPECT_EQ(s, c.shift) << c.action;
  }
  // Every field of a taken item is copied.
  Camera full = Item(5, -1, -1, 1.5f);
  full.end = 900;
  full.cameraOffset = {1, 2, 3};
  full.actorOffset = {4, 5, 6};
  full.lockSceneInput = false;
  full.skipFraming = true;
  full.followActor = false;
  full.resetScale = false;
  full.keepFovRatio = true;
  full.aspectRatio = 1.25f;
  // "dance_b" has side 1, so the offset of 1.5 arrives unchanged. The captured data stays in the
  // list until the next call of Taken.
  Taken(ann, "dance_b", 0, {full});
  const ActionControlHumanUICameraAnimationDataItem& item = CameraData().front().items.front();
  EXPECT_EQ(item.endTime, 900);
  EXPECT_EQ(item.cameraName, "cam5");
  EXPECT_EQ(item.cameraOffset.z, 3.0f);
  EXPECT_EQ(item.actorOffset.x, 4.0f);
  EXPECT_FALSE(item.lockSceneInput);
  EXPECT_EQ(item.sideShift, 1.5f);
  EXPECT_TRUE(item.skipFraming);
  EXPECT_FALSE(item.followActor);
  EXPECT_FALSE(item.resetScale);
  EXPECT_TRUE(item.keepFovRatio);
  EXPECT_EQ(item.aspectRatio, 1.25f);
  // The listener is the avatar's control's.
  auto* control = static_cast<CActionPeriodControl*>(ann->FindControl(kActionPeriodControlName));
  EXPECT_NE(control->findListener(action_period_kind::kUICameraAnimation), nullptr);
}

TEST_F(CameraTest, PairActionsTakeTheItemsOfTheNamesPair) {
  TUIAvatarActorEx* bob = Make("bob", 1);  // male: female 0
  TUIAvatarActorEx* ann = Make("ann", 0);
  // One item for each combination of own and partner's sex, 1 meaning female, so the begin time
  // returned tells which pair was read from the name.
  const std::vector<Camera> pairs{PairItem(1, 0, 1), PairItem(2, 1, 0), PairItem(3, 0, 0), PairItem(4, 1, 1)};
  std::vector<float> shifts;
  // Bob is male, so "_mf" makes his partner female: the pair (0, 1) is item 1. For ann the same
  // token gives (1, 0), item 2. The "_z" in the name also sets side -1, which turns the offset
  // into -2.0.
  EXPECT_EQ(Taken(bob, "pair_mf_z_01", 2, pairs, &shifts), std::vector<std::int32_t>{1});  // a = 1, b = 0
  EXPECT_EQ(shifts, std::vector<float>{-2.0f});
  EXPECT_EQ(Taken(bob, "pair_mf_mm_z_01", 2, pairs), std::vector<std::int32_t>{3});  // "_mm": (0, 0)
  EXPECT_EQ(Taken(bob, "pair_mm_z", 2, pairs), std::vector<std::int32_t>{3});
  EXPECT_EQ(Taken(ann, "pair_mf_z_f", 2, pairs), std::vector<std::int32_t>{2});   // a = 0, b = 1
  EXPECT_EQ(Taken(ann, "pair_ff_z_02", 2, pairs), std::vector<std::int32_t>{4});  // (1, 1)
  // Without the token "_z" no item, but still a listener.
  EXPECT_TRUE(Taken(bob, "pair_mf_b_01", 2, pairs).empty());
  // A record of another class is ignored.
  CameraData().clear();
  ZARO::ActionPeriodHumanCutEventInfo cut({});
  // The same name gave item 1 above, so the record's class is the one thing that can make the
  // difference here.
  bob->handleUICameraAnimationEvent("pair_mf_z_01", &cut);
  EXPECT_TRUE(CameraData().empty());
}

TEST_F(AvatarTest, TheEyeBlinkIsDetachedOnceAndDeletedWithTheAvatar) {
  TUIAvatarActorEx* ann = Make("ann", 0);
  // The skeleton model and its channels are used below, so the avatar has to be dressed and run
  // through its frames first.
  Dress(ann);
  Frames(ann);
  AvatarEyeBlinkControl* blink = ann->getEyeBlinkControl();
  ZARO::IActionChannel* channel = ann->getEntity()->GetSkeletonModel()->GetChannel(1);
  // An action is started by hand on channel 1, the one the blink uses, so that switching the blink
  // off has something to stop.
  ASSERT_TRUE(channel->PlayAction("idle", false));
  ann->setEyeBlinkEnabled(false);
  EXPECT_EQ(channel->GetCurrentAction(), nullptr);  // the blink under way stopped
  EXPECT_EQ(ann->FindControl("TUIAvatarEyeActionControl"), nullptr);
  // A repeated switch-off changes nothing; the control is already out of the list.
  ann->setEyeBlinkEnabled(false);
  EXPECT_FALSE(ann->isEyeBlinkEnabled());
  ann->setEyeBlinkEnabled(true);
  // The same pointer comes back: switching off keeps the control for later instead of deleting it
  // and making a new one.
  EXPECT_EQ(ann->FindControl("TUIAvatarEyeActionControl"), blink);
  EXPECT_EQ(blink->getActor(), ann);
  ann->setEyeBlinkEnabled(false);
  // Deleted with the avatar while detached (ASan: no leak, no double free).
  avatars.clear();
}

// Sets the human actor's lift as a lifting action would.
class LiftedAvatar : public TUIAvatarActorEx {
 public:
  using TUIAvatarActorEx::TUIAvatarActorEx;
  // Sets the state alone; the lift shows in the combined matrix after the next Update.
  void lift(std::int32_t progress) {
    m_liftWanted = true;
    m_liftProgress = progress;
  }
};

TEST_F(AvatarTest, WithAnOwnerSceneTheAvatarFloatsUpByItsLift) {
  LiftedAvatar avatar(owner.get(), "ann", AvatarActorDesc{}, ui, nullptr, nullptr, false);
  const KOVVec3 base{1, 2, 3};
  avatar.SetPosition(&base);
  avatar.lift(150);
  avatar.Update(0);
  EXPECT_FLOAT_EQ(avatar.GetCombinedMatrix()->m[11], 3.0f);  // no scene: no lift
  // Any non-null address will do for this test, which does not call through it; with null the lift
  // was left out above.
  avatar.setOwnerScene(reinterpret_cast<TUIScene*>(&avatar));
  const struct {
    std::int32_t progress;
    float z;
  } cases[] = {{150, 3.035f}, {300, 3.07f}, {0, 3.0f}};
  // The heights fit 0.07 * progress / 300: progress 150 adds 0.035 to the base of 3, and 300 adds
  // 0.07. Going back to 0 shows that the lift does not pile up from frame to frame. The position
  // and the world matrix stay at 3, so the lift reaches the combined matrix without moving the
  // avatar itself.
  for (const auto& c : cases) {
    avatar.lift(c.progress);
    avatar.Update(0);
    EXPECT_FLOAT_EQ(avatar.GetCombinedMatrix()->m[11], c.z) << c.progress;
    KOVVec3 at;
    avatar.GetPosition(&at);
    EXPECT_EQ(at.z, 3.0f);
    EXPECT_EQ(avatar.GetWorldMatrix()->m[11], 3.0f);
  }
}

TEST_F(AvatarTest, TheFaceActionModeHoldsTheEyeBlinkOffAndTheFaceControlIsDeletedOnce) {
  TUIAvatarActorEx* ann = Make("ann", 0);
  ann->setFaceActionMode(true);
  EXPECT_FALSE(ann->isEyeBlinkEnabled());
  // While the face mode is on, a request to enable the blink does not take hold; it is on again
  // once the mode ends.
  ann->setEyeBlinkEnabled(true);
  EXPECT_FALSE(ann->isEyeBlinkEnabled());
  EXPECT_EQ(ann->FindControl("TUIAvatarEyeActionControl"), nullptr);
  ann->setFaceActionMode(false);
  EXPECT_TRUE(ann->isEyeBlinkEnabled());
  // One avatar with its face control attached, one with it detached: each
  // is deleted once, with the controls or by the avatar (ASan).
  TUIAvatarActorEx* bob = Make("bob", 1);
  std::vector<std::string> parts{"eyes"};
  bob->setFaceAction(true, parts, "smile", 100, 1000);
  EXPECT_TRUE(bob->isFaceActionOn());
  EXPECT_NE(bob->FindControl("InteractActorFaceActionControl"), nullptr);
  EXPECT_EQ(ann->FindControl("InteractActorFaceActionControl"), nullptr);
  avatars.clear();
}

TEST_F(AvatarTest, PositionsAndLocationsAreEachAvatarsOwn) {
  TUIAvatarActorEx* ann = Make("ann", 0);
  TUIAvatarActorEx* bob = Make("bob", 1);
  const KOVVec3 a{1, 2, 3}, b{-4, 5, 6};
  ann->SetPosition(&a);
  bob->SetPosition(&b);
  const KOVVec3 scale{2, 2, 2};
  bob->SetScale(&scale);
  // Both pointers are fetched before either is read, so a matrix buffer shared between avatars
  // would show up as equal values.
  const KOVMat4* annAt = ann->GetWorldMatrix();
  const KOVMat4* bobAt = bob->GetWorldMatrix();
  EXPECT_EQ(annAt->GetTranslation().x, 1.0f);
  EXPECT_EQ(bobAt->GetTranslation().x, -4.0f);
  EXPECT_EQ(annAt->m[0], 1.0f);
  EXPECT_EQ(bobAt->m[0], 2.0f);
  // A transform's translation becomes the base position.
  KOVMat4 moved = identity_mat4();
  // Elements 3 and 11 hold the x and z of the translation.
  moved.m[3] = 7;
  moved.m[11] = 8;
  ann->UpdateTransform(&moved);
  KOVVec3 at;
  ann->GetPosition(&at);
  EXPECT_EQ(at.x, 7.0f);
  EXPECT_EQ(at.z, 8.0f);
}

TEST_F(AvatarTest, ThePickTakesTheNearestHitOfTheModelOrThePickBox) {
  TUIAvatarActorEx* ann = Make("ann", 0);
  Dress(ann);
  Frames(ann);
  const KOVVec3 p{0, 0, 10};
  ann->SetPosition(&p);
  // The camera stands at (0, 1, 0) and looks along +z, so the centre pixel (400, 300) of the 800
  // by 600 view runs straight into the box, whose middle lies at height 1.
  engine.SetViewport(800, 600);
  engine.renderer()->SetPerspective(60, 800.0f / 600.0f, 1, 1000, 0);
  engine.renderer()->SetLookAt({0, 1, 0}, {0, 1, 1}, {0, 1, 0});
  float distance = -1;
  const std::int32_t centre[2] = {400, 300};
  EXPECT_TRUE(ann->pickAtScreenPoint(800, 600, centre, &distance, nullptr));
  EXPECT_FLOAT_EQ(distance, 81.0f);  // the box's near face at z = 9, squared
  // A view rectangle moves the point into the view: (x - left, counted up from its bottom).
  const float view[3] = {100.9f, 50.2f, 500.0f};
  // With left 100.9, top 50.2 and height 500, x is about 501 - 101 = 400 and y, counted up from
  // the bottom, about 50 + 500 - 250 = 300: the centre again.
  const std::int32_t inView[2] = {501, 250};
  EXPECT_TRUE(ann->pickAtScreenPoint(800, 600, inView, &distance, view));
  const std::int32_t corner[2] = {0, 0};
  EXPECT_FALSE(ann->pickAtScreenPoint(800, 600, corner, &distance, nullptr));
  // A miss overwrites the distance of the earlier hit with this large value, so callers cannot
  // rely on the old one being kept.
  EXPECT_EQ(distance, 100000000.0f);
  // The box pick is the actor's own.
  TUIAvatarActorEx* box = Make("box", 1, true);
  box->SetPosition(&p);
  const KOVVec3 centreOfBox{0, 1, 10}, size{2, 2, 2}, offset{0, 0, 0};
  // This avatar is neither dressed nor run through frames, so the hit does not depend on a loaded
  // model. A box of edge 2 around z = 10 has its near face at 9, which gives 81 once more.
  box->SetupPickBox(&centreOfBox, &size, &offset);
  EXPECT_TRUE(box->pickAtScreenPoint(800, 600, centre, &distance, nullptr));
  EXPECT_FLOAT_EQ(distance, 81.0f);
}

}  // namespace
}  // namespace actor_test
