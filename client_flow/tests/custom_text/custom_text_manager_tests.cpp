// The custom-text windows over the headless host and engine: a human actor
// whose avatar holds a sign model with a part and sub-part, the manager's
// tables as texts come and go, and what the sub-part shows.
#include "client_flow/custom_text/custom_text_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actor/human_actor_ex.h"
#include "client_flow/custom_text/tui_custom_text_hand_wnd.h"
#include "client_flow/custom_text/tui_spy_mode_custom_text_wnd.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "vfs/file_fixture.h"

namespace {

using namespace KOV_CLIENT;

// An avatar entity whose attached model for slot 3 is the test's.
class SignAvatar final : public AvatarEntity {
 public:
  // The avatar starts without a sign: the pointer stays null until LoadSign() or a test sets it,
  // so a fresh fixture stands for an actor whose model has not loaded yet.
  SignAvatar(CGraphicsResMng* resMng) : AvatarEntity(resMng, "sign_avatar", true, 0) {}
  // Slot 3 alone can have an attached model. Any other slot answers null, so a text in slot 4 or 5
  // can show only through an entry given with SetEntry().
  ZARO::IMoveObject* GetAdornmentObject(int index) const override { return index == 3 ? sign : nullptr; }
  ZARO::IMoveObject* sign = nullptr;
};

// A human actor with custom-text entries of its own, which nothing in the
// system makes.
class EntryHuman final : public CHumanActorEx {
 public:
  using CHumanActorEx::CHumanActorEx;
  // Stores the pointer as given and makes no copy, so the entry has to outlive its stay in the
  // table. A null entry takes the slot out altogether instead of leaving a null behind.
  void SetEntry(std::int32_t slot, CustomTextInfo* entry) {
    if (entry == nullptr)
      m_customTextRecords.erase(slot);
    else
      m_customTextRecords[slot] = entry;
  }
};

// One actor, "dancer", with an avatar that has no sign yet. Tests either call the manager directly
// with ShowActorText(), or queue texts on the actor after giving it the manager, in which case the
// actor's own Update() offers them.
class CustomTextTest : public FileFixture {
 protected:
  // The steps build on each other: the UI gives the renderer, the renderer the entity factory, the
  // factory the resource manager, and the manager under test comes last because it takes both the
  // scene window and the actors.
  void SetUp() override {
    FileFixture::SetUp();
    host_.GetWndManagerFactory()->CreateWndManager(&ui_, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    renderer_ = ui_->GetRenderer()->GetDevice();
    factory_ = CEntityFactory::Instance(renderer_);
    resMng_ = factory_->GetGraphicsResMng();
    resMng_->GetRenderSystem()->SetRenderer(renderer_);
    // The part name board and the sub-part name face are the ones Record() asks for and Shown()
    // looks up, so the three have to change together.
    InStore("sign.dml", "model 1\nbox -1 0 -1 1 2 1\npart board face back\n");
    actors_ = std::make_unique<ActorManager>(resMng_, nullptr);
    // Creation answers 0 for success, unlike the calls below that answer true.
    ASSERT_EQ(scene_.CreateTopLevel(ui_), 0);
    // The fixture keeps bare pointers to the actor and its avatar and does not delete them itself;
    // they are for use while actors_ lives.
    human_ = new EntryHuman(actors_.get(), "dancer");
    ASSERT_TRUE(actors_->AddActor(human_));
    avatar_ = new SignAvatar(resMng_);
    ASSERT_TRUE(human_->setEntity(avatar_));
    manager_ = std::make_unique<CustomTextManager>(&scene_, actors_.get());
  }
  void TearDown() override {
    // The actors go first, taking their shown texts out of the manager.
    actors_.reset();
    // The manager has to outlive the actors, since their going still calls into it.
    manager_.reset();
    // Gives back the model that LoadSign() created. Tests that never loaded the sign leave the
    // pointer null.
    if (sign_ != nullptr) sign_->Release();
    // Takes back the renderer that SetUp() set, so the render system is not left pointing at one
    // whose host goes with this test.
    resMng_->GetRenderSystem()->SetRenderer(nullptr);
    FileFixture::TearDown();
  }
  // The sign's model now exists on the avatar.
  void LoadSign() {
    // The fixture holds this model until TearDown(); the avatar gets only a plain pointer to it,
    // which a test may clear and set again.
    sign_ = renderer_->CreateModel("sign.dml", 1);
    ASSERT_NE(sign_, nullptr);
    avatar_->sign = sign_;
  }
  // Makes a heap record whose ownership depends on the answer of ShowActorText(): on true the
  // manager keeps it, on false it is still the caller's. Tests that expect a refusal therefore
  // hold it in a unique_ptr or offer it again later.
  static CustomTextInfo* Record(std::int32_t kind, std::string content, std::string font = "") {
    auto* record = new CustomTextInfo;
    record->kind = kind;
    record->part_name = "board";
    record->sub_part_name = "face";
    record->texture_name = "tex0";
    record->font = std::move(font);
    record->content = std::move(content);
    return record;
  }
  const headless_engine::ObjectState* SignState() { return headless_engine::StateOf(sign_); }
  headless_host::UIControl* ControlOf() { return headless_host::ControlOf(ui_); }
  // Tells whether a text reached the model: the engine keys its textures as part.sub-part.texture,
  // for instance "board.face.tex0", and a key that was never set gives null. It reads the state of
  // sign_, so LoadSign() comes first.
  const void* Shown(const std::string& texture = "tex0") {
    const auto& textures = SignState()->part_textures;
    const auto it = textures.find("board.face." + texture);
    return it != textures.end() ? it->second : nullptr;
  }
  // Gives null when the native window is not the headless one.
  static headless_host::NativeWindow* Native(TUIWnd& window) {
    return dynamic_cast<headless_host::NativeWindow*>(window.GetNativeWnd());
  }

  // Members are destroyed in reverse order, so the host, declared first, outlives the scene window
  // and everything else created on its UI.
  headless_host::Host host_;
  HostUI* ui_ = nullptr;
  ZARO::IRenderer* renderer_ = nullptr;
  CEntityFactory* factory_ = nullptr;
  CGraphicsResMng* resMng_ = nullptr;
  std::unique_ptr<ActorManager> actors_;
  TUIWindow scene_;
  EntryHuman* human_ = nullptr;
  SignAvatar* avatar_ = nullptr;
  ZARO::IModel* sign_ = nullptr;
  std::unique_ptr<CustomTextManager> manager_;
};

TEST_F(CustomTextTest, TextsWithoutAWindowOrActorAnswerFalseAndMakeNothing) {
  // Kind 2 is one the factory makes no window for, so the refusal comes before any sign is looked
  // for.
  std::unique_ptr<CustomTextInfo> kind2(Record(2, "x"));
  // The second pass shows that a failed try leaves nothing behind that would change the next one.
  for (int frame = 0; frame < 2; ++frame) EXPECT_FALSE(manager_->ShowActorText("dancer", 3, kind2.get()));
  EXPECT_FALSE(manager_->ShowActorText("", 3, kind2.get()));
  EXPECT_FALSE(manager_->ShowActorText("dancer", 3, nullptr));
  // Not even an empty row for "dancer" may remain, which a lookup that inserts on a missing key
  // would leave.
  EXPECT_TRUE(manager_->Windows().empty());
  EXPECT_TRUE(manager_->Texts().empty());
}

TEST_F(CustomTextTest, ATextWaitsForItsPartThenShowsInTheSameWindowEveryFrame) {
  CustomTextInfo* record = Record(0, "hello");
  // The avatar has no sign yet. The window is made all the same and kept for the next try, but the
  // answer is false and the text table stays empty, so the record is still the test's.
  EXPECT_FALSE(manager_->ShowActorText("dancer", 3, record));
  ASSERT_EQ(manager_->Windows().at("dancer").size(), 1u);
  I_CustomTextWnd* window = manager_->Windows().at("dancer").at(3);
  EXPECT_TRUE(manager_->Texts().empty());

  LoadSign();
  ASSERT_TRUE(manager_->ShowActorText("dancer", 3, record));
  // The waiting window is reused, not made a second time, now that the model exists.
  EXPECT_EQ(manager_->Windows().at("dancer").at(3), window);
  EXPECT_EQ(manager_->Texts().at("dancer").at(3), record);
  EXPECT_NE(Shown(), nullptr);
  auto* sign = dynamic_cast<TUICustomTextHandWnd*>(window);
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(sign->IsActive());
  // Never on screen between frames.
  EXPECT_FALSE(Native(*sign)->visible());
  EXPECT_EQ(*Native(sign->InfoText1())->Value("SetText"), "hello");

  // Each frame renders and applies again; the sub-part is looked up only
  // while the part changes.
  const headless_engine::FrameCounts before = ControlOf()->EngineControl().Counts();
  for (int frame = 0; frame < 3; ++frame) manager_->Update(16);
  const headless_engine::FrameCounts& after = ControlOf()->EngineControl().Counts();
  // One window over three frames gives three texture sets, one for each Update().
  EXPECT_EQ(after.texture_sets - before.texture_sets, 3);
  EXPECT_EQ(after.part_lookups - before.part_lookups, 3);
  EXPECT_FALSE(Native(*sign)->visible());
}

// The frame walks the windows the table holds as windows come and go:
// none gone is rendered (ASan), none new is missed.
TEST_F(CustomTextTest, EachFrameRendersTheWindowsTheTableHoldsThen) {
  LoadSign();
  CustomTextInfo entry;
  // The avatar has no model for slot 5, so the actor's entry supplies the same sign for it.
  entry.model = sign_;
  human_->SetEntry(5, &entry);
  // Counts the texture sets of a single manager frame. Each window showing a text adds one, so the
  // result is the number of windows the frame walked: 1 with slot 3 alone, 2 once slot 5 joins.
  const auto framesets = [&] {
    const long before = ControlOf()->EngineControl().Counts().texture_sets;
    manager_->Update(16);
    return ControlOf()->EngineControl().Counts().texture_sets - before;
  };
  ASSERT_TRUE(manager_->ShowActorText("dancer", 3, Record(0, "three")));
  EXPECT_EQ(framesets(), 1);
  ASSERT_TRUE(manager_->ShowActorText("dancer", 5, Record(0, "five")));
  EXPECT_EQ(framesets(), 2);
  // Text and window are held in separate tables and taken out by separate calls.
  manager_->RemoveActorText("dancer", 3);
  manager_->RemoveActorWnd("dancer", 3);
  EXPECT_EQ(framesets(), 1);
  ASSERT_TRUE(manager_->ShowActorText("dancer", 3, Record(0, "again")));
  EXPECT_EQ(framesets(), 2);
  EXPECT_EQ(framesets(), 2);
  manager_->RefreshAll();
  // This is the manager's frame, and it remakes nothing after RefreshAll(): windows come back
  // through the actor's own Update(), which does not run here.
  EXPECT_EQ(framesets(), 0);
  // The entry is a local, so the actor must let go of it before it goes out of scope.
  human_->SetEntry(5, nullptr);
}

TEST_F(CustomTextTest, ASecondRecordReplacesTheFirstInTheSameWindow) {
  LoadSign();
  ASSERT_TRUE(manager_->ShowActorText("dancer", 3, Record(0, "one")));
  I_CustomTextWnd* window = manager_->Windows().at("dancer").at(3);
  CustomTextInfo* second = Record(0, "two");
  // The manager owns the first record by now and is the one to dispose of it; the test keeps no
  // pointer to it.
  ASSERT_TRUE(manager_->ShowActorText("dancer", 3, second));
  EXPECT_EQ(manager_->Windows().at("dancer").at(3), window);
  EXPECT_EQ(manager_->Texts().at("dancer").at(3), second);
  auto* sign = dynamic_cast<TUICustomTextHandWnd*>(window);
  EXPECT_EQ(*Native(sign->InfoText1())->Value("SetText"), "two");
  // The same record again keeps it.
  ASSERT_TRUE(manager_->ShowActorText("dancer", 3, second));
  // Offering the pointer already held is not a replacement. Disposing of the "old" record here
  // would leave the table naming freed memory.
  EXPECT_EQ(manager_->Texts().at("dancer").at(3), second);
}

TEST_F(CustomTextTest, RemovingAnActorsLastSlotEmptiesBothTables) {
  LoadSign();
  ASSERT_TRUE(manager_->ShowActorText("dancer", 3, Record(0, "x")));
  // Kept in a unique_ptr because the manager will refuse it and so not take it over.
  std::unique_ptr<CustomTextInfo> waiting(Record(0, "y"));
  // Slot 4 has no model: a window but no text.
  EXPECT_FALSE(manager_->ShowActorText("dancer", 4, waiting.get()));
  manager_->RemoveActorText("dancer", 3);
  manager_->RemoveActorWnd("dancer", 3);
  EXPECT_TRUE(manager_->Texts().empty());
  // The waiting window of slot 4 keeps the actor's row alive after slot 3 has gone.
  EXPECT_EQ(manager_->Windows().at("dancer").size(), 1u);
  manager_->RemoveActorWnd("dancer", 4);
  // Removing from an actor the table does not know has to be harmless.
  manager_->RemoveActorWnd("nobody", 1);
  // The row for "dancer" goes with its last slot, so the table is empty and not merely holding an
  // empty row.
  EXPECT_TRUE(manager_->Windows().empty());
}

TEST_F(CustomTextTest, TheSignFallsBackOnTheActorsEntryAndTheSpyModeTextUsesOnlyTheEntry) {
  LoadSign();
  CustomTextInfo entry;
  entry.model = sign_;
  // Kind 0 can use the attached model, and without one takes the actor's entry; with neither it
  // shows nothing. Kind 1 ignores the attached model, so the third case fails although the sign is
  // on the avatar.
  const struct {
    std::int32_t kind;
    bool attached, entry, shows;
  } cases[] = {{0, false, true, true}, {0, false, false, false}, {1, true, false, false}, {1, false, true, true}};
  int i = 0;
  for (const auto& c : cases) {
    // The cases share one model, whose textures stay from case to case. A texture name for each
    // case keeps an earlier success from passing for a later one.
    const std::string texture = "case" + std::to_string(i++);
    avatar_->sign = c.attached ? sign_ : nullptr;
    human_->SetEntry(3, c.entry ? &entry : nullptr);
    auto record = std::unique_ptr<CustomTextInfo>(Record(c.kind, texture));
    record->texture_name = texture;
    const bool shown = manager_->ShowActorText("dancer", 3, record.get());
    EXPECT_EQ(shown, c.shows) << texture;
    EXPECT_EQ(Shown(texture) != nullptr, c.shows) << texture;
    // An accepted record now belongs to the manager; a refused one is deleted by the unique_ptr.
    if (shown) record.release();
    // Clears the slot so that the next case, perhaps of the other kind, gets a window of its own.
    // After a refused case there is no text to remove, and the call must cope with that.
    manager_->RemoveActorText("dancer", 3);
    manager_->RemoveActorWnd("dancer", 3);
  }
  human_->SetEntry(3, nullptr);
}

TEST_F(CustomTextTest, RefreshAllRemakesEveryWindowOnTheActorsNextFrameAndKeepsTheRecords) {
  LoadSign();
  CustomTextInfo entry;
  entry.model = sign_;
  human_->SetEntry(5, &entry);
  // Without this the actor has nowhere to offer its queued texts on Update().
  human_->setCustomTextManager(manager_.get());
  CustomTextInfo* sign = Record(0, "held");
  CustomTextInfo* spy = Record(1, "spied");
  // Both texts go onto the same sub-part of the same model, so they need different texture names.
  spy->texture_name = "tex1";
  human_->setCustomText(3, sign);
  human_->setCustomText(5, spy);
  human_->Update(16);
  // setCustomText() only queues; it is the actor's frame that offers the texts and empties the
  // queue.
  ASSERT_EQ(human_->pendingCustomTextCount(), 0u);
  ASSERT_EQ(manager_->Windows().at("dancer").size(), 2u);

  manager_->RefreshAll();
  EXPECT_TRUE(manager_->Windows().empty());
  EXPECT_EQ(manager_->Texts().at("dancer").at(3), sign);
  EXPECT_EQ(manager_->Texts().at("dancer").at(5), spy);
  // Both shown texts are queued again with the actor while the table still holds their records, so
  // the next frame can offer the very same pointers.
  EXPECT_EQ(human_->pendingCustomTextCount(), 2u);

  const headless_engine::FrameCounts before = ControlOf()->EngineControl().Counts();
  human_->Update(16);
  EXPECT_EQ(human_->pendingCustomTextCount(), 0u);
  // Two remade windows, one texture set each.
  EXPECT_EQ(ControlOf()->EngineControl().Counts().texture_sets - before.texture_sets, 2);
  const auto& windows = manager_->Windows().at("dancer");
  ASSERT_EQ(windows.size(), 2u);
  // The casts check that each slot got back the kind its record asks for: 0 in slot 3, 1 in slot
  // 5.
  auto* held = dynamic_cast<TUICustomTextHandWnd*>(windows.at(3));
  auto* spied = dynamic_cast<TUIspy_mode_custom_text_wnd*>(windows.at(5));
  ASSERT_NE(held, nullptr);
  ASSERT_NE(spied, nullptr);
  EXPECT_TRUE(held->IsActive());
  EXPECT_TRUE(spied->IsActive());
  EXPECT_EQ(*Native(held->InfoText1())->Value("SetText"), "held");
  // The same pointers as before the refresh, so the records were neither copied nor replaced.
  EXPECT_EQ(manager_->Texts().at("dancer").at(3), sign);
  EXPECT_EQ(manager_->Texts().at("dancer").at(5), spy);
}

TEST_F(CustomTextTest, RefreshAllLeavesANewerQueuedTextOfASlotToReplaceTheShownOne) {
  LoadSign();
  human_->setCustomTextManager(manager_.get());
  human_->setCustomText(3, Record(0, "old"));
  human_->Update(16);
  ASSERT_EQ(manager_->Texts().at("dancer").size(), 1u);
  CustomTextInfo* newer = Record(0, "newer");
  // Queued but not offered yet: "old" is still shown when the refresh comes.
  human_->setCustomText(3, newer);
  manager_->RefreshAll();
  // The refresh queues shown texts again, but a slot that already has something waiting keeps it.
  // Otherwise "old" would push out "newer" and the update would be lost.
  EXPECT_EQ(human_->getPendingCustomText(3), newer);
  human_->Update(16);
  // The old record is deleted as the newer takes its place (LSan: no leak).
  EXPECT_EQ(manager_->Texts().at("dancer").at(3), newer);
  auto* held = dynamic_cast<TUICustomTextHandWnd*>(manager_->Windows().at("dancer").at(3));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(*Native(held->InfoText1())->Value("SetText"), "newer");
}

TEST_F(CustomTextTest, AnEmptyFontKeepsTheLayoutsAndAGivenOneReplacesIt) {
  LoadSign();
  ASSERT_TRUE(manager_->ShowActorText("dancer", 3, Record(0, "x")));
  auto* sign = dynamic_cast<TUICustomTextHandWnd*>(manager_->Windows().at("dancer").at(3));
  ASSERT_NE(sign, nullptr);
  // Null means SetFont was never called on the control, not that it was called with an empty name.
  EXPECT_EQ(Native(sign->InfoText1())->Value("SetFont"), nullptr);
  // The second record reuses the window of the slot, so the pointer taken above still holds.
  ASSERT_TRUE(manager_->ShowActorText("dancer", 3, Record(0, "x", "big_font")));
  ASSERT_NE(Native(sign->InfoText1())->Value("SetFont"), nullptr);
  EXPECT_EQ(*Native(sign->InfoText1())->Value("SetFont"), "big_font");
}

TEST_F(CustomTextTest, ASpyModeTextShowsItsMarkupAsText) {
  TUIspy_mode_custom_text_wnd window;
  ASSERT_EQ(window.CreateTopLevel(ui_), 0);
  // The content is wrapped in a fixed opening tag and a closing $z, and each dollar sign in it is
  // doubled: "$lgift" becomes "$$lgift" and so is shown instead of read as markup. Empty content
  // gives the two wrapping tags with nothing between.
  const struct {
    std::string content, shown_markup;
  } cases[] = {{"", "$tzjcs_hong36$$z"},
               {"hi", "$tzjcs_hong36$hi$z"},
               {"$lgift$z$c<ff0000>", "$tzjcs_hong36$$$lgift$$z$$c<ff0000>$z"}};
  for (const auto& c : cases) {
    window.ApplyContentText(c.content);
    const std::string* appended = Native(window.Content())->Value("AppendText");
    ASSERT_NE(appended, nullptr);
    // The recorded call has a further argument after its last comma. Cutting at the last comma,
    // not the first, leaves commas inside the text alone.
    EXPECT_EQ(appended->substr(0, appended->rfind(',')), c.shown_markup) << c.content;
  }
  // The player's markup makes no link.
  EXPECT_EQ(*Native(window.Content())->Value("Links"), "0");
}

TEST_F(CustomTextTest, TheFactoryMakesTheTwoKindsAsTopLevelWindowsOfTheScene) {
  CustomTextWndFactory factory(&scene_, actors_.get());
  for (int kind : {0, 1}) {
    // Owned here, so each window is gone before the next kind is made.
    std::unique_ptr<I_CustomTextWnd> window(factory.Create(kind));
    auto* wnd = dynamic_cast<TUIWnd*>(window.get());
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetHostUI(), ui_);
    ASSERT_NE(Native(*wnd), nullptr);
    // The scene window lends its UI but does not become the parent.
    EXPECT_EQ(Native(*wnd)->parent(), nullptr);
    EXPECT_EQ(wnd->GetName(), kind == 0 ? "CustomTextHandWnd" : "spy_mode_custom_text_wnd");
  }
  // Kinds on either side of the known two give null, which the manager has to take as no window.
  EXPECT_EQ(factory.Create(2), nullptr);
  EXPECT_EQ(factory.Create(-1), nullptr);
  // The maker the scene windows use is installed.
  std::unique_ptr<ICustomTextManager> made(g_MakeCustomTextManager(&scene_, actors_.get()));
  EXPECT_NE(dynamic_cast<CustomTextManager*>(made.get()), nullptr);
}

}  // namespace
