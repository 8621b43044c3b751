// The headless host's native UI on its own: the choices the window kit's
// widgets rely on, what the native windows own, and the drawing device's
// renderers, textures and materials.
#include "host/headless_host.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "host/headless_ui.h"

namespace {

using KOV_CLIENT::IUIWnd;

// gtest builds a new fixture for each test, so every test has its own host, journal and window
// manager, and window ids start again from 1.
class UITest : public ::testing::Test {
 protected:
  // CreateWndManager fills in ui, which ControlOf then needs, so the order matters. Tests act
  // through ui as the widgets would and look at the results through control.
  UITest() {
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    control = headless_host::ControlOf(ui);
  }
  // The shared creation record goes with each call, so a test that wants a caption at creation
  // writes it into data first. A kind that is not built comes back as null.
  IUIWnd* Make(int kind, IUIWnd* parent = nullptr) { return ui->CreateWindow(kind, &data, parent); }
  // The match is on the start of the text and not on a whole name: "value" finds both the
  // "values." and the "value_service." entries.
  std::vector<std::string> Entries(const std::string& prefix) { return host.journal().With(prefix); }
  // A dynamic_cast to a reference throws std::bad_cast when the window is of another class, so a
  // wrong window ends the test here instead of being read as something else. It must not be given
  // null.
  static headless_host::NativeWindow& Of(IUIWnd* w) { return dynamic_cast<headless_host::NativeWindow&>(*w); }

  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  headless_host::UIControl* control = nullptr;
  KOV_CLIENT::WndData data;
};

// Writes its own release into the test's log, so the log's order shows when a window let go of it.
// It deletes itself, so it must be made with new and released exactly once.
class Animation final : public KOV_CLIENT::I_UI_Animation_Ani {
 public:
  explicit Animation(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  int BeginUpdate(int t) override { return t; }
  void EndUpdate() override {}
  bool BeginDraw() override { return true; }
  void EndDraw() override {}
  void Finish() override {}
  // The entry is written before the delete because name_ goes with the object.
  void Release() override {
    log_.push_back(name_ + " released");
    delete this;
  }
  void RefreshLayout() override {}
  void ReleaseDrawResources() override {}

 private:
  // A reference, so the test's log has to outlive every animation that writes to it.
  std::vector<std::string>& log_;
  std::string name_;
};

TEST_F(UITest, EachKindHasItsFacesAndUnknownKindsAreNotBuilt) {
  // Make returns the common window face. The dynamic_cast asks whether the built object also has
  // another face, and null means that it does not: kind 3 is a button but no edit box.
  EXPECT_NE(dynamic_cast<KOV_CLIENT::IUIButton*>(Make(3)), nullptr);
  EXPECT_EQ(dynamic_cast<KOV_CLIENT::IUIEditBox*>(Make(3)), nullptr);
  IUIWnd* check = Make(5);
  EXPECT_NE(dynamic_cast<KOV_CLIENT::IUICheckBox*>(check), nullptr);
  EXPECT_NE(dynamic_cast<KOV_CLIENT::CUICheckBox*>(check), nullptr);
  EXPECT_NE(dynamic_cast<KOV_CLIENT::I_ScrollBar_Adv*>(Make(11)), nullptr);
  auto* custom = dynamic_cast<KOV_CLIENT::IUICustomWnd*>(Make(8));
  ASSERT_NE(custom, nullptr);
  // Ids are given in order of creation, and this is the fifth window made in the test.
  EXPECT_EQ(static_cast<IUIWnd*>(custom)->GetNativeID(), 5);
  auto* list = dynamic_cast<KOV_CLIENT::IUIDropList*>(Make(7));
  ASSERT_NE(list, nullptr);
  // The scroll bar's settings are recorded on the list that has it, under a "ScrollBar." prefix,
  // with true written as "1".
  list->GetScrollBar()->SetScrollAlways(true);
  EXPECT_EQ(*Of(dynamic_cast<IUIWnd*>(list)).Value("ScrollBar.SetScrollAlways"), "1");
  // Kind 6 lies between two kinds that are built, so a kind is known by its own number and not by
  // falling within a range.
  EXPECT_EQ(Make(6), nullptr);
  EXPECT_EQ(Make(99), nullptr);
}

TEST_F(UITest, APasswordBoxsTextNeverReachesTheJournal) {
  auto* box = dynamic_cast<KOV_CLIENT::IUIEditBox*>(Make(2));
  box->SetText(L"visible");
  // The type has to be set before the secret text, because it is what makes the next SetText be
  // recorded masked.
  box->SetInputType(KOV_CLIENT::IUIEditBox::kPasswordInputType);
  box->SetText(L"s3cret");
  // Only the record is masked; the box itself still gives back the real text.
  EXPECT_EQ(std::wstring(box->GetText()), L"s3cret");
  // The whole journal is searched, not just the SetText entries, so a leak through any other
  // journalled call fails too.
  for (const std::string& entry : host.journal().Entries()) EXPECT_EQ(entry.find("s3cret"), std::string::npos);
  EXPECT_EQ(*Of(dynamic_cast<IUIWnd*>(box)).Value("SetText"), "***");
}

TEST_F(UITest, TheRichViewsMarkup) {
  auto* view = dynamic_cast<KOV_CLIENT::I_UIRichView*>(Make(27));
  ASSERT_NE(view, nullptr);
  // A text is script when it holds at least one complete tag. $$ stands for a plain dollar, so the
  // n in $$n does not make a line break, and $c counts only with its <colour> after it.
  for (const auto& [text, script] : std::vector<std::pair<const wchar_t*, bool>>{{L"plain", false},
                                                                                 {L"line$nnext", true},
                                                                                 {L"$c<ff0000>red", true},
                                                                                 {L"costs $$5", false},
                                                                                 {L"$$n is literal", false},
                                                                                 {L"$", false},
                                                                                 {L"$c without colour", false},
                                                                                 {L"$lleftclick$0$font$go$z", true},
                                                                                 {L"$$lleftclick", false}}) {
    EXPECT_EQ(view->IsScript(text), script) << headless_host::Utf8(text);
  }
  // What the view shows: tags are read in script and kept as text in plain.
  auto& native = Of(dynamic_cast<IUIWnd*>(view));
  // Traced: the colour tag vanishes, $n becomes a line break and $$ one dollar. The link's opening
  // part goes up to the dollar before "link", its text stays, and $z closes it. $q is no known
  // tag, so it is kept as written.
  view->AppendText(L"$c<ff0000>a$nb $$5 $lleftclick$0$song$link$z $q", true);
  EXPECT_EQ(*native.Value("Shown"), "a\nb $5 link $q");
  EXPECT_EQ(*native.Value("Links"), "1");
  // The text is added to what is already shown. In plain mode even $$ stays as two dollars, and
  // the $l does not add to the link count.
  view->AppendText(L"|$lx$0$f$$z", false);
  EXPECT_EQ(*native.Value("Shown"), "a\nb $5 link $q|$lx$0$f$$z");
  EXPECT_EQ(*native.Value("Links"), "1");
  // Clearing empties it; what follows is all it shows.
  view->Clear();
  EXPECT_EQ(*native.Value("Shown"), "");
  // The link count goes back to zero along with the text.
  EXPECT_EQ(*native.Value("Links"), "0");
  view->AppendText(L"next", false);
  EXPECT_EQ(*native.Value("Shown"), "next");
}

TEST_F(UITest, PerScreenSizeSettingsAreHeldForTheirSizeOnly) {
  IUIWnd* button = Make(3);
  auto& native = Of(button);
  const KOV_CLIENT::UIRect rect{0, 30, 274, 0};
  button->SetMRPosition(1280, 800, 52, 81);
  button->SetMRRect(1280, 800, &rect);
  button->SetMRPosition(1280, 768, 53, 81);
  button->SetMRPosition(1280, 768, 54, 82);  // the last for a size holds
  dynamic_cast<KOV_CLIENT::IUIButton*>(button)->SetMRTextOffsetY(960, 600, -2);
  // The size is the key here, so the value holds only what follows it: "52,81" for a call made
  // with 1280, 800, 52, 81.
  EXPECT_EQ(*native.ScreenValue("SetMRPosition", 1280, 800), "52,81");
  EXPECT_EQ(*native.ScreenValue("SetMRRect", 1280, 800), "0,30,274,0");
  EXPECT_EQ(*native.ScreenValue("SetMRPosition", 1280, 768), "54,82");
  // Each setting is looked up on its own. This size has a position but no rectangle, and the
  // answer is null rather than a default, so a caller must check before reading it.
  EXPECT_EQ(native.ScreenValue("SetMRRect", 1280, 768), nullptr);
  EXPECT_EQ(*native.ScreenValue("SetMRTextOffsetY", 960, 600), "-2");
  // The window manager itself is 1024 by 768, yet a size that was never set gets nothing from the
  // others.
  EXPECT_EQ(native.ScreenValue("SetMRPosition", 1024, 768), nullptr);
  // Each size is listed once however many settings it has, ordered by width and then height: 960
  // by 600 comes first although it was set last.
  EXPECT_EQ(native.ScreenSizes(), (std::vector<std::pair<int, int>>{{960, 600}, {1280, 768}, {1280, 800}}));
  // Value keeps the arguments of the latest call with the size included, whichever size that was
  // for.
  EXPECT_EQ(*native.Value("SetMRPosition"), "1280,768,54,82");  // the last call as ever
}

TEST_F(UITest, OnlyHttpsAddressesWithAHostAreOpened) {
  for (const auto& [url, opened] :
       std::vector<std::pair<const wchar_t*, bool>>{{L"https://support.example.com/help?id=1", true},
                                                    {L"HTTPS://support.example.com", true},
                                                    {L"http://support.example.com", false},
                                                    {L"file:///etc/passwd", false},
                                                    {L"https://", false},
                                                    {L"https:///path", false},
                                                    {L"https://a b", false},
                                                    {L"https://a\nb", false},
                                                    {L"calc.exe", false},
                                                    {L"", false},
                                                    {nullptr, false}}) {
    // The message tests for null itself because the last case has no text to convert.
    EXPECT_EQ(ui->OpenUrl(url), opened) << (url != nullptr ? headless_host::Utf8(url) : "null");
  }
  // Opened addresses are kept in order and as they were given, with the upper-case scheme
  // unchanged.
  EXPECT_EQ(control->OpenedUrls(),
            (std::vector<std::string>{"https://support.example.com/help?id=1", "HTTPS://support.example.com"}));
  // Refused calls are journalled as well, the null one included, so there is one entry for each of
  // the eleven cases. The result follows the equals sign.
  EXPECT_EQ(host.journal().With("wm.OpenUrl").size(), 11u);
  EXPECT_EQ(host.journal().With("wm.OpenUrl")[2], "wm.OpenUrl(http://support.example.com)=0");
}

TEST_F(UITest, WindowsOwnTheirAnimationsAndGoWithTheirParents) {
  std::vector<std::string> log;
  IUIWnd* parent = Make(16);
  IUIWnd* child = Make(16, parent);
  auto* a = new Animation(log, "a");
  // From here the window owns the animation, and the test must not release or delete it.
  parent->SetAnimation(a);
  // Setting the pointer it already holds must not release it, or the window would be left with a
  // deleted object.
  parent->SetAnimation(a);  // the same: kept
  EXPECT_TRUE(log.empty());
  parent->SetAnimation(new Animation(log, "b"));
  EXPECT_EQ(log, std::vector<std::string>{"a released"});
  child->SetAnimation(new Animation(log, "c"));
  // Read before the parent is destroyed, since the child goes with it and its pointer is then no
  // longer valid.
  const int child_id = child->GetNativeID();
  parent->Destroy();
  // The child's animation is released before the parent's own: c, then b.
  EXPECT_EQ(log, (std::vector<std::string>{"a released", "c released", "b released"}));
  EXPECT_FALSE(ui->IsWindowAlive(child_id));
  EXPECT_EQ(control->WindowCount(), 0);
}

// Windows are found by id among others made and destroyed before and after
// them; an id never handed out, or one destroyed, finds nothing.
TEST_F(UITest, EachLiveWindowIsFoundByItsIdAndNoOtherIs) {
  std::vector<IUIWnd*> made;
  // Every third window is a child of the one before it: made[2] of made[1], and made[5] of
  // made[4]. The others have no parent.
  for (int i = 0; i < 7; ++i) made.push_back(Make(16, i % 3 == 2 ? made[i - 1] : nullptr));
  made[0]->Destroy();
  made[3]->Destroy();
  made[1]->Destroy();  // and its child, made[2]
  // The three calls end four windows, because made[1] takes made[2] with it. Those left are
  // made[4] to made[6], with ids 5 to 7.
  const std::vector<bool> alive = {false, false, false, false, true, true, true};
  for (std::size_t i = 0; i < made.size(); ++i) {
    // Ids start at 1, so the window at index i has id i + 1.
    const int id = 1 + static_cast<int>(i);
    EXPECT_EQ(ui->IsWindowAlive(id), alive[i]) << id;
    // A destroyed window's pointer must not be touched, so Of is applied only where the window is
    // still alive.
    EXPECT_EQ(control->Find(id), alive[i] ? &Of(made[i]) : nullptr) << id;
  }
  EXPECT_EQ(control->WindowCount(), 3);
  EXPECT_FALSE(ui->IsWindowAlive(0));
  // Seven windows were made, so 8 is the next id and finds nothing until the Make below. That one
  // gets 8 and not a freed number, so an old id cannot come to mean a new window.
  EXPECT_FALSE(ui->IsWindowAlive(8));
  EXPECT_EQ(Of(Make(16)).id(), 8);
  EXPECT_TRUE(ui->IsWindowAlive(8));
}

// A caption is held in place up to the creation record's length and on the
// heap past it: either way it reads back whole, and a short one after a
// long one is not hidden by what the long one left.
TEST_F(UITest, ACaptionReadsBackWholeAtEveryLengthAndAfterALongerOne) {
  // The longest caption that fits the creation record, with one character left for the terminator.
  const std::wstring full(KOV_CLIENT::kWideChars - 1, L'x');
  // The caption must be in the record before Make, which takes the window's first caption from it.
  std::wcsncpy(data.caption, L"\x4E2D made", KOV_CLIENT::kWideChars);
  IUIWnd* window = Make(1);
  EXPECT_STREQ(window->GetCaption(), L"\x4E2D made");
  // The lengths cross the limit in both directions: empty, just fitting, one over, far over, then
  // two characters, just fitting and empty again. The steps down are where leftovers of a longer
  // caption would show.
  const std::wstring captions[] = {L"", full, full + L"y", std::wstring(3000, L'z'), L"ok", full, L""};
  for (const std::wstring& caption : captions) {
    window->SetCaption(caption.c_str());
    EXPECT_EQ(window->GetCaption(), caption) << caption.size();
    EXPECT_EQ(window->GetText(), caption) << caption.size();
    EXPECT_EQ(Of(window).caption(), caption) << caption.size();
  }
  // Null sets an empty caption, and reading it back gives an empty string rather than null.
  window->SetCaption(nullptr);
  EXPECT_STREQ(window->GetCaption(), L"");
}

// Counts its ticks and can remove another renderer from inside its own tick, while the device is
// still going through the list.
class Renderer final : public KOV_CLIENT::IPBufferRender {
 public:
  // The pointer to remove is held by reference and read at each tick, so a test can choose it
  // after both renderers are built. While it is null, nothing is removed.
  Renderer(KOV_CLIENT::IPBufferRenderers& registry, KOV_CLIENT::IPBufferRender*& removes)
      : registry_(registry), removes_(removes) {}
  void Tick() override {
    ++ticks;
    if (removes_ != nullptr) registry_.Remove(removes_);
  }
  int ticks = 0;

 private:
  KOV_CLIENT::IPBufferRenderers& registry_;
  KOV_CLIENT::IPBufferRender*& removes_;
};

TEST_F(UITest, TheDeviceTicksItsRenderersOnceAFrameAndSkipsOnesRemovedMeanwhile) {
  KOV_CLIENT::IPBufferRenderers& registry = *ui->GetUIDevice()->GetPBufferRenderers();
  KOV_CLIENT::IPBufferRender* none = nullptr;
  KOV_CLIENT::IPBufferRender* target = nullptr;
  Renderer second(registry, none), first(registry, target);
  // The target could not be named at construction through its value alone; first sees this
  // assignment because it refers to target itself.
  target = &second;
  registry.Add(&first);
  registry.Add(&second);
  // Adding a renderer twice registers it once, as the single tick below shows.
  registry.Add(&first);
  control->StepFrame(16);
  EXPECT_EQ(first.ticks, 1);
  // The first renderer removed this one earlier in the same frame, so it must not be called even
  // though it was registered when the frame began.
  EXPECT_EQ(second.ticks, 0);
  EXPECT_EQ(control->Renderers(), std::vector<KOV_CLIENT::IPBufferRender*>{&first});
  // The renderers are locals that end before the fixture's host does, so the registry must not be
  // left pointing at them.
  registry.Remove(&first);
  EXPECT_TRUE(control->Renderers().empty());
}

TEST_F(UITest, TexturesAndMaterialsAreCountedAndCanBeRefused) {
  ZARO::IRenderer* renderer = ui->GetUIDevice()->GetRenderer();
  ZARO::IMaterial* material = renderer->CreateMaterial("photo.mtl", nullptr);
  ASSERT_NE(material, nullptr);
  material->AddRef();
  EXPECT_EQ(control->LiveMaterials(), 1);
  // One AddRef gives a count of one, so creating a material is not itself counted as a reference.
  EXPECT_EQ(control->MaterialReferences(), 1);
  material->DelRef();
  material->Destroy();
  EXPECT_EQ(control->LiveMaterials(), 0);

  KOV_CLIENT::IPBufferFactory* factory = ui->GetPBufferFactory();
  ZARO::ITexture* texture = factory->CreateTexture(256, 128, 1);
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->BeginRenderTarget());
  EXPECT_EQ(control->LiveTextures(), 1);
  // A texture goes back through the factory that made it, not through a call on the texture.
  factory->DestroyTexture(texture);
  EXPECT_EQ(control->LiveTextures(), 0);

  // These answers are looked at on each call, so changing them now refuses the next creations
  // although the earlier ones succeeded. A refusal is a null result.
  host.answers().create_texture = false;
  host.answers().create_material = false;
  EXPECT_EQ(factory->CreateTexture(4, 4, 1), nullptr);
  EXPECT_EQ(renderer->CreateMaterial("photo.mtl", "photo"), nullptr);
}

// Starts with a null shader, which is the first reason for an item not to be shown.
class Agent final : public KOV_CLIENT::I_ShaderAgent {
 public:
  void* GetShader() override { return shader; }
  void* shader = nullptr;
};

// Refuses a rectangle whose left edge is negative. Release does nothing because the test keeps the
// filter on its stack.
class Filter final : public KOV_CLIENT::IDrawModifier {
 public:
  bool ShouldDraw(int, const KOV_CLIENT::UIRect* rect, int, int) override { return rect->left >= 0; }
  bool ShouldDrawEx(int, const KOV_CLIENT::UIRect*, int, int, int, int, int) override { return true; }
  void Release() override {}
};

TEST_F(UITest, TheDeviceDrawsAnItemOnlyWithAShaderAndWhatItsModifierLets) {
  KOV_CLIENT::IUIRenderDevice* device = ui->GetUIDevice();
  Agent agent;
  KOV_CLIENT::UIDrawItem item;
  item.agent = &agent;
  item.u_right = 0.5f;
  const KOV_CLIENT::UIRect inside{0, 10, 20, 0}, outside{-5, 10, 20, 0};
  device->DrawItem(&item, &inside, 1.0f);  // no shader
  // Only the address matters: any pointer that is not null counts as a shader, and it is compared
  // again at the end.
  int shader = 0;
  agent.shader = &shader;
  Filter filter;
  device->SetDrawModifier(&filter);
  device->DrawItem(&item, &outside, 1.0f);  // refused
  device->DrawItem(&item, &inside, 0.25f);
  // Null takes the modifier off, so the next draw is not stopped by its rectangle but by the item
  // being disabled.
  device->SetDrawModifier(nullptr);
  item.enabled = false;
  device->DrawItem(&item, &outside, 1.0f);
  // Every DrawItem call is counted as a draw, but only the third had a shader, an accepted
  // rectangle and an enabled item.
  EXPECT_EQ(control->Counts().item_draws, 4);
  EXPECT_EQ(control->Counts().items_shown, 1);
  // The record holds the last item shown, not the last one asked for: the opacity is 0.25 from the
  // third call, where the fourth passed 1.0.
  const headless_host::ShownItem& shown = control->Device().last_shown;
  EXPECT_EQ(headless_host::FormatValue(&shown.rect), "0,10,20,0");
  EXPECT_EQ(shown.opacity, 0.25f);
  EXPECT_EQ(shown.u_right, 0.5f);
  EXPECT_EQ(shown.shader, &shader);
}

// Logs only Update and Reset, the two calls whose order matters here. The remaining methods do
// nothing that the test would see.
class Clip final : public KOV_CLIENT::I_UI_Env_Ani {
 public:
  explicit Clip(std::vector<std::string>& log) : log_(log) {}
  bool Begin() override { return false; }
  void End() override {}
  void Release() override {}
  void Detach() override {}
  KOV_CLIENT::UIRect* GetRect(KOV_CLIENT::UIRect* out, int) override { return out; }
  void Update() override { log_.push_back("update"); }
  void Reset() override { log_.push_back("reset"); }

 private:
  std::vector<std::string>& log_;
};

TEST_F(UITest, TheDeviceAppliesAPushedEnvironmentAnimationAndResetsAPoppedOne) {
  std::vector<std::string> log;
  Clip clip(log);
  KOV_CLIENT::IUIRenderDevice* device = ui->GetUIDevice();
  // Popping an empty stack is allowed and resets nothing; otherwise the log would hold a second
  // reset.
  device->PopEnvAnimation();  // nothing pushed
  device->PushEnvAnimation(&clip);
  EXPECT_EQ(control->Device().env_stack.size(), 1u);
  device->PopEnvAnimation();
  // One push and one pop give exactly one Update followed by one Reset.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "reset"}));
  EXPECT_TRUE(control->Device().env_stack.empty());
}

TEST_F(UITest, SettingsChangeTheirOutputOnlyForKeysThatExist) {
  // Keys are written as section, dot, name. The calls that take the two apart pass the name first,
  // so L"bad" with L"Debug" reads "Debug.bad".
  host.options().Set("bResourceEffect.max", "250");
  host.options().Set("UI.XMLREAD", "1");
  host.options().Set("UI.PhotomatPath", "photos/");
  host.options().Set("Debug.bad", "x");
  KOV_CLIENT::SettingsReader* settings = ui->GetConfigSource()->GetSettings();
  // Both start with known numbers, so it shows whether a read wrote to its output.
  int max = 100, untouched = 7;
  EXPECT_TRUE(settings->ReadIntByKey(&max, "bResourceEffect.max"));
  EXPECT_EQ(max, 250);
  EXPECT_FALSE(settings->ReadIntByKey(&untouched, "bResourceEffect.min"));
  // The key exists but "x" is no number, so the read fails and leaves the output as it was, just
  // like a missing key.
  EXPECT_FALSE(settings->ReadInt(&untouched, L"bad", L"Debug"));
  EXPECT_EQ(untouched, 7);
  bool flag = false;
  EXPECT_TRUE(settings->ReadSectionBool(&flag, L"XMLREAD", L"UI"));
  EXPECT_TRUE(flag);
  host.options().Set("UI.XMLREAD", "0");
  EXPECT_FALSE(settings->ReadSectionBool(&flag, L"XMLREAD", L"UI"));  // the flag, not whether the key exists
  bool preset = true;
  // With no such key the result is the value the flag came in with, so a caller has to set its
  // default before the call.
  EXPECT_TRUE(settings->ReadSectionBool(&preset, L"Missing", L"UI"));
  const wchar_t* text = nullptr;
  // A missing string leaves the pointer alone, here still null.
  EXPECT_FALSE(settings->ReadString(&text, L"Missing", L"UI"));
  EXPECT_EQ(text, nullptr);
  EXPECT_TRUE(settings->ReadString(&text, L"PhotomatPath", L"UI"));
  EXPECT_EQ(std::wstring(text), L"photos/");
}

TEST_F(UITest, TheRootValueAnswersItsTwoServicesCountedAndWhatATestProvides) {
  // Starts as a pointer that is not null, so the null below shows that a failed query clears it.
  void* out = &out;
  EXPECT_EQ(ui->GetUIRootValue()->QueryInterface(0x1234, &out), -1);
  EXPECT_EQ(out, nullptr);
  // The numbered values: "" until set, each query a reference to give back.
  ASSERT_EQ(ui->GetUIRootValue()->QueryInterface(KOV_CLIENT::IUINumberedValues::kInterfaceId, &out), 0);
  auto* values = static_cast<KOV_CLIENT::IUINumberedValues*>(out);
  // Starts as "x", so the empty text below is known to have been written by the call.
  std::string text = "x";
  values->GetValueText(&text, 139);
  EXPECT_EQ(text, "");
  // The value is set after the service was handed out, and the pointer already held gives the new
  // one.
  control->SetNumberedValue(139, "busy");
  values->GetValueText(&text, 139);
  EXPECT_EQ(text, "busy");
  ASSERT_EQ(ui->GetUIRootValue()->QueryInterface(KOV_CLIENT::IUIValueService::kInterfaceId, &out), 0);
  auto* service = static_cast<KOV_CLIENT::IUIValueService*>(out);
  service->SetValueText(10025, "wnd_a");
  // One reference for each of the two queries; the count covers both services together, and each
  // Release takes one off.
  EXPECT_EQ(control->RootServiceReferences(), 2);
  values->Release();
  service->Release();
  EXPECT_EQ(control->RootServiceReferences(), 0);
  EXPECT_EQ(Entries("value"), (std::vector<std::string>{"values.GetValueText(139)", "values.GetValueText(139)",
                                                        "value_service.SetValueText(10025,wnd_a)", "values.Release",
                                                        "value_service.Release"}));
  // A provided service replaces the host's own.
  int store = 0;
  control->ProvideRootService(0x8304, &store);
  EXPECT_EQ(ui->GetUIRootValue()->QueryInterface(0x8304, &out), 0);
  EXPECT_EQ(out, &store);
  // A provided service is handed back as the very pointer given, and the host's count of
  // references does not rise for it.
  EXPECT_EQ(control->RootServiceReferences(), 0);
}

TEST_F(UITest, DialogsInputAndPopupModeAreRecordedAndKeepTheirState) {
  IUIWnd* dialog = Make(16);
  // Hidden first, so that being visible afterwards can only come from OpenDialog. The journal is
  // then cleared to leave this out of the full list compared below.
  Of(dialog).Show(false);
  host.journal().Clear();
  EXPECT_NE(ui->OpenDialog(L"", L"Caption", dialog, 0, 0, 1, 0, 0), nullptr);
  EXPECT_TRUE(dialog->IsVisible());
  ui->CloseDialog(0, dialog);
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_NE(ui->OpenDialog(L"", L"", nullptr, 0, 0, 0, 0, 0), nullptr);  // never null
  ui->SetCursor(L"LoadingCursor", 0);
  ui->LockHook(0);
  ui->SetInputBlocked(true);
  EXPECT_EQ(control->Cursor(), L"LoadingCursor");
  EXPECT_TRUE(control->InputBlocked());
  KOV_CLIENT::IPopupModeHost* popup = ui->GetPopupModeHost();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsPopupMode());
  popup->SetPopupMode(true);
  popup->SetPopupInput(true);
  EXPECT_TRUE(control->PopupModeOn());
  // This is the entire journal since it was cleared, in order of the calls. A window is written as
  // its id, here 1, and a null window as -1. Reading state through control adds no entry.
  EXPECT_EQ(host.journal().Entries(),
            (std::vector<std::string>{"wm.OpenDialog(,Caption,1,0,0,1,0,0)", "wm.CloseDialog(0,1)",
                                      "wm.OpenDialog(,,-1,0,0,0,0,0)", "wm.SetCursor(LoadingCursor,0)",
                                      "wm.LockHook(0)", "wm.SetInputBlocked(1)", "popup.IsPopupMode",
                                      "popup.SetPopupMode(1)", "popup.SetPopupInput(1)"}));
  // The lock record is the host UI object's own.
  KOV_CLIENT::UILock* lock = ui->GetUILock();
  ASSERT_NE(lock, nullptr);
  // Asking again gives the same record, so what one caller changes in it is seen by the next.
  EXPECT_EQ(lock, ui->GetUILock());
  EXPECT_EQ(lock->host_ui, ui);
  EXPECT_FALSE(lock->locked);
  EXPECT_TRUE(lock->held_keys.empty());
}

}  // namespace

namespace {

TEST_F(UITest, EveryEngineReleaseReportIsJournalledAndKept) {
  KOV_CLIENT::IEngineRelease* release = ui->GetEngineRelease();
  // Six distinct addresses to pass as entities. There is no real entity behind them, so they may
  // be compared but never read through.
  int entities[6];
  auto* avatar = reinterpret_cast<KOV_CLIENT::AvatarEntity*>(&entities[0]);
  auto* model = reinterpret_cast<KOV_CLIENT::CModelEntity*>(&entities[1]);
  auto* skeleton = reinterpret_cast<KOV_CLIENT::CSkeletonModelEntity*>(&entities[2]);
  auto* pet = reinterpret_cast<KOV_CLIENT::CAvatarSkeletonModelEntity*>(&entities[3]);
  auto* effect = reinterpret_cast<KOV_CLIENT::CEffectEntity*>(&entities[4]);
  auto* stage = reinterpret_cast<KOV_CLIENT::IStage*>(&entities[5]);
  release->AddAvatar(avatar);
  release->RemoveAvatar(avatar);
  release->AddModel(model);
  release->RemoveModel(model);
  release->AddSkeletonModel(skeleton);
  release->RemoveSkeletonModel(skeleton);
  release->AddAvatarSkeletonModel(pet);
  release->RemoveAvatarSkeletonModel(pet);
  release->AddEffect(effect);
  release->RemoveEffect(effect);
  release->AddStage(stage);
  release->RemoveStage(stage);
  const std::vector<std::string> operations{"AddAvatar",
                                            "RemoveAvatar",
                                            "AddModel",
                                            "RemoveModel",
                                            "AddSkeletonModel",
                                            "RemoveSkeletonModel",
                                            "AddAvatarSkeletonModel",
                                            "RemoveAvatarSkeletonModel",
                                            "AddEffect",
                                            "RemoveEffect",
                                            "AddStage",
                                            "RemoveStage"};
  std::vector<std::string> journalled;
  for (const auto& o : operations) journalled.push_back("release." + o);
  // The whole list is compared, so an extra entry, a missing one or a changed order fails as well.
  EXPECT_EQ(Entries("release."), journalled);
  const auto& reports = control->ReleaseReports();
  // The loop below indexes operations and entities by report, so a wrong count has to stop the
  // test first.
  ASSERT_EQ(reports.size(), 12u);
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].operation, operations[i]);
    // Each entity is added and then removed, so two neighbouring reports share one address:
    // reports 4 and 5 both belong to entities[2], the skeleton.
    EXPECT_EQ(reports[i].entity, static_cast<const void*>(&entities[i / 2]));
  }
}

// What a scene's actors ask of the window manager: each answer is the
// host's, and each question journalled.
TEST_F(UITest, TheActorsQuestionsAreAnsweredFromTheHostsAnswersAndJournalled) {
  // A reference to the host's own answers, so assignments made later in the test also reach the
  // objects already handed out.
  auto& answers = host.answers();
  answers.engine_owner = 7;
  answers.summon_effect_source = 3;
  answers.effect_level = 1;
  answers.view_width = 800;
  answers.view_height = 600;
  int source = 0;
  // Only the address of source is used. It passes as two unrelated types here, so nothing may call
  // through either pointer.
  answers.action_data_source = reinterpret_cast<IWellknown*>(&source);
  KOV_CLIENT::IEngineObject* engine = ui->GetEngine();
  ASSERT_NE(engine, nullptr);
  // Nothing is there until SetFrameObject is called, and then the same pointer comes back.
  EXPECT_EQ(engine->GetFrameObject(), nullptr);
  auto* pool = reinterpret_cast<KOV_CLIENT::I_Entity_Cache_Pool*>(&source);
  engine->SetFrameObject(pool);
  EXPECT_EQ(engine->GetFrameObject(), pool);
  EXPECT_EQ(engine->GetSummonEffectSource(), 3u);
  // The engine object is also an effect context; the implicit conversion shows it, and the
  // question is still journalled under "engine.".
  KOV_CLIENT::IEffectContext* context = engine;
  EXPECT_EQ(context->QueryEffectLevel(1, 0), 1);
  EXPECT_EQ(ui->GetEngineRelease()->GetEngineOwner(), 7);
  EXPECT_EQ(ui->HostUICall15(), reinterpret_cast<IWellknown*>(&source));
  EXPECT_EQ(ui->GetViewWidth(), 800);
  EXPECT_EQ(ui->GetViewHeight(), 600);
  // The prefix leaves out SetFrameObject and the level query, so just the two reads of the frame
  // object and the effect source are listed.
  EXPECT_EQ(Entries("engine.Get"), (std::vector<std::string>{"engine.GetFrameObject", "engine.GetFrameObject",
                                                             "engine.GetSummonEffectSource"}));
  EXPECT_EQ(Entries("engine.Query"), std::vector<std::string>{"engine.QueryEffectLevel(1,0)"});
  EXPECT_EQ(Entries("release."), std::vector<std::string>{"release.GetEngineOwner"});
  EXPECT_EQ(Entries("wm.HostUICall15"), std::vector<std::string>{"wm.HostUICall15"});
  EXPECT_EQ(Entries("wm.GetView"), (std::vector<std::string>{"wm.GetViewWidth", "wm.GetViewHeight"}));
  // The mode object answers the mode as it stands; without one, null.
  KOV_CLIENT::IHostModeObject* mode = ui->GetModeObject();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->GetMode(), 0);
  // The object already held gives the new mode, because it looks the answer up on each call
  // instead of keeping a copy.
  answers.mode = 2;
  EXPECT_EQ(mode->GetMode(), 2);
  answers.mode_object = false;
  EXPECT_EQ(ui->GetModeObject(), nullptr);
  EXPECT_EQ(Entries("wm.mode."), (std::vector<std::string>{"wm.mode.GetMode", "wm.mode.GetMode"}));
  // The query is no report of an entity.
  EXPECT_TRUE(control->ReleaseReports().empty());
}

TEST_F(UITest, TheEnginesViewportIsTheRenderSizeAndAFrameRunsOnePassOfItsTasks) {
  ZARO::IRenderer* renderer = ui->GetRenderer()->GetDevice();
  // Entries 2 and 3 are the width and height. They start as the size given to CreateWndManager and
  // follow SetRenderSize.
  std::uint16_t viewport[4];
  renderer->GetViewport(viewport);
  EXPECT_EQ(viewport[2], 1024);
  EXPECT_EQ(viewport[3], 768);
  ui->SetRenderSize(256, 128);
  renderer->GetViewport(viewport);
  EXPECT_EQ(viewport[2], 256);
  EXPECT_EQ(viewport[3], 128);
  // The task is scripted to take two passes, so it is still pending after the first frame and has
  // its result after the second.
  control->EngineControl().ScriptTasks("a.dml", headless_engine::TaskOutcome::kLoad, 2);
  ZARO::ITask* task = renderer->CreateModelTask("a.dml", {}, 0, false, 0, 0);
  control->StepFrame(16);
  EXPECT_EQ(renderer->GetPendingTaskCount(), 1);
  control->StepFrame(16);
  EXPECT_EQ(renderer->QueryTask(task), 2);  // no such file
  renderer->ReleaseTask(task);
}

}  // namespace

namespace {

TEST_F(UITest, OverlayObjectsStayTheHostsAndTheirReleasesAreCounted) {
  KOV_CLIENT::IUITextSpriteService* texts = ui->GetTextSpriteService();
  ASSERT_NE(texts, nullptr);
  // Set before the object is created; its s1 is then read back as this number.
  host.answers().text_rect[2] = 0.5f;
  KOV_CLIENT::UITextObject* text = texts->CreateTextObject(L"vip\x4e2d");
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->drawable->GetTexture(), nullptr);
  // The change is made through the object's texture and read from the host's state, so the two
  // share one alpha.
  text->drawable->GetTexture()->SetAlpha(0.25f);
  EXPECT_EQ(text->s1, 0.5f);
  EXPECT_EQ(control->TextStateOf(text)->text, L"vip\x4e2d");
  EXPECT_EQ(control->TextStateOf(text)->alpha, 0.25f);
  text->inner->Release(1);
  text->inner->Release(1);
  // The state can still be read after the release because the object remains the host's. The live
  // count stops at zero and does not go negative on the second call.
  EXPECT_EQ(control->TextStateOf(text)->releases, 2);  // a second release shows
  EXPECT_EQ(control->LiveTextObjects(), 0);
  host.answers().text_textures = false;
  // The answer is checked at each GetTexture call, so an object that had a texture a moment ago
  // can now give null.
  EXPECT_EQ(text->drawable->GetTexture(), nullptr);
  host.answers().text_objects = false;
  EXPECT_EQ(texts->CreateTextObject(L"x"), nullptr);
  // The journal writes the character outside its plain set as "?", while the state above keeps the
  // real text. A refused object is recorded as null.
  EXPECT_EQ(Entries("wm.text."),
            (std::vector<std::string>{"wm.text.CreateTextObject(vip?)=text1", "wm.text.CreateTextObject(x)=null"}));
  EXPECT_EQ(Entries("text1."), std::vector<std::string>(2, "text1.Release(1)"));

  KOV_CLIENT::IEffectContext* context = ui->GetEngine();
  // A path that cannot be loaded gives null, and the attempt is still journalled, with "=null" as
  // its result.
  EXPECT_EQ(context->LoadImageObject("../resources/art/eff/no_such.spe"), nullptr);
  KOV_CLIENT::IUIImageObject* image =
      context->LoadImageObject("../resources/art/eff/ui/common/ui_jiemian_jindutou.spe");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(control->LiveImageObjects(), 1);
  ZARO::IRenderer* renderer = ui->GetRenderer()->GetDevice();
  KOVMat4 view;
  // A number that stands out, so the check below can tell that Render kept this very view.
  view.m[3] = 7;
  renderer->SetViewMatrix(&view);
  image->SetAlpha(0.5f);
  // Render notes the view and alpha in force at that moment, so both have to be set before it.
  image->Render(0);
  image->Advance(0.25f, 1);
  const headless_host::ImageObjectState* state = control->ImageStateOf(image);
  EXPECT_EQ(state->render_view.m[3], 7.0f);
  EXPECT_EQ(state->render_alpha, 0.5f);
  EXPECT_EQ(state->seconds, 0.25);
  EXPECT_EQ(control->Counts().image_renders, 1);
  // Release goes through the context that loaded the image. The state pointer is not used after
  // this point.
  context->ReleaseImageObject(image);
  EXPECT_EQ(control->LiveImageObjects(), 0);
  EXPECT_EQ(Entries("engine.LoadImageObject"),
            (std::vector<std::string>{"engine.LoadImageObject(../resources/art/eff/no_such.spe)=null",
                                      "engine.LoadImageObject(../resources/art/eff/ui/common/ui_jiemian_jindutou.spe)"
                                      "=uiimage1"}));
  // Render is the only one of the image's calls that is journalled; SetAlpha and Advance show in
  // its state alone.
  EXPECT_EQ(Entries("uiimage1."), (std::vector<std::string>{"uiimage1.Render(0)"}));
  EXPECT_EQ(Entries("engine.ReleaseImageObject"), (std::vector<std::string>{"engine.ReleaseImageObject(uiimage1)"}));
}

}  // namespace
