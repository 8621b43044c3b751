/*
 * Drives TUIWnd and a few derived controls against a headless host and checks both sides: what the
 * kit's window reports, and what the native window, the host's journal or the watched signals
 * recorded. The fixture-based tests share ui, control, answers(), journal() and signals: a test
 * sets an answer first, acts on a window, then reads the effect. Creation ties the pieces
 * together: it consumes the window's data record, enters the native window in a map shared by the
 * windows, and hands that map to the host callbacks as their context. Many tests therefore end by
 * checking that this map and the host's window count have shrunk again. The instance and map tests
 * use no fixture.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"
#include "corekit/stand_in.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_progress_bar.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using kit_test::Bytes;
using kit_test::KitTest;
using kit_test::PlainWnd;
using KOV_CLIENT::IUIWnd;
using KOV_CLIENT::TUIWnd;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

// Puts a newline after each captured text, so one find can search the whole log without matching
// across two entries. Nothing captured gives an empty string.
std::string Logged(const corekit::LogCapture& capture) {
  std::string all;
  for (const std::string& line : capture.Texts()) all += line + "\n";
  return all;
}

// Instance numbers are process-wide: CTest runs each test in a process of its own.
TEST(TUIWndInstance, NumbersStartAtTheFirstValueAndCountUpAcrossClasses) {
  PlainWnd first;
  // Any window built earlier in the same process has already taken the first number, so the test
  // skips instead of failing. The literals below continue from kFirstInstance and have to change
  // with it.
  if (first.GetInstanceID() != TUIWnd::kFirstInstance)
    GTEST_SKIP() << "needs a process of its own (run it through CTest)";
  KOV_CLIENT::TUIStaticText second;
  auto third = std::make_unique<KOV_CLIENT::TUIButton>();
  EXPECT_EQ(first.GetInstanceID(), TUIWnd::kFirstInstance);
  EXPECT_EQ(second.GetInstanceID(), 10001);
  EXPECT_EQ(third->GetInstanceID(), 10002);
  // Destroying the newest window first shows that its number is not handed out again: the next one
  // is 10003, not 10002.
  third.reset();
  PlainWnd fourth;
  EXPECT_EQ(fourth.GetInstanceID(), 10003);  // never reused
}

// Entries registered in any order are each found by their native window
// only; a second registration replaces the window; removals leave the rest
// findable, through the table's growth and across many entries whose runs
// overlap.
TEST(HostWndMap, EachNativeWindowFindsItsWindowThroughGrowthAndRemovals) {
  // The map is tested with addresses alone. The cast pointers are compared but not dereferenced
  // here, so plain bytes can stand for windows, and the keys lie just one byte apart.
  static char natives[8], windows[8];
  const auto native = [](int i) { return reinterpret_cast<KOV_CLIENT::IUIWnd*>(&natives[i]); };
  const auto window = [](int i) { return reinterpret_cast<TUIWnd*>(&windows[i]); };
  KOV_CLIENT::HostWndMap map;
  // Leaves out 2 and 4 on purpose: native 2 is used to erase a key that was not inserted, and
  // window 4 becomes the replacement value for native 3.
  for (const int i : {5, 1, 7, 3, 0, 6}) map.insert_or_assign(native(i), window(i));
  map.insert_or_assign(native(3), window(4));
  // erase by key returns the number of entries removed, so the repeat for native 1 and the unknown
  // native 2 both give 0 and change nothing.
  EXPECT_EQ(map.erase(native(1)), 1u);
  EXPECT_EQ(map.erase(native(1)), 0u);
  EXPECT_EQ(map.erase(native(2)), 0u);
  std::vector<std::pair<KOV_CLIENT::IUIWnd*, TUIWnd*>> expected = {{native(0), window(0)},
                                                                   {native(3), window(4)},
                                                                   {native(5), window(5)},
                                                                   {native(6), window(6)},
                                                                   {native(7), window(7)}};
  // The parentheses matter: with braces, deduction would give a vector holding the two iterators
  // instead of the entries between them.
  std::vector entries(map.begin(), map.end());
  // Sorting by key keeps the comparison independent of the order in which the map is walked.
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, expected);
  for (const auto& [n, w] : expected) {
    ASSERT_NE(map.find(n), map.end());
    EXPECT_EQ(map.find(n)->second, w);
  }
  // Covers three ways to be absent: 1 was erased, 2 was not inserted, and 4 was used as a window
  // but not as a key.
  for (const int absent : {1, 2, 4}) EXPECT_EQ(map.find(native(absent)), map.end()) << absent;
  map.erase(map.find(native(0)));
  EXPECT_EQ(map.size(), 4u);
  EXPECT_EQ(map.find(native(0)), map.end());

  // Thousands of windows 48 bytes apart; every third leaves, from the middle
  // out, and comes back.
  static char many[3000 * 48];
  const auto at = [](int i) { return reinterpret_cast<KOV_CLIENT::IUIWnd*>(&many[i * 48]); };
  KOV_CLIENT::HostWndMap large;
  for (int i = 0; i < 3000; ++i) large.insert_or_assign(at(i), window(i % 8));
  // Even k steps up from 1500 and odd k steps down: 0 gives 1500, 1 gives 1497, 2 gives 1503, and
  // the last two, 998 and 999, give 2997 and 0. The 1000 steps thus hit each multiple of three
  // below 3000 once, so every erase must return 1.
  for (int k = 0; k < 1000; ++k) ASSERT_EQ(large.erase(at(1500 + (k % 2 == 0 ? k / 2 : -(k + 1) / 2) * 3)), 1u) << k;
  EXPECT_EQ(large.size(), 2000u);
  // Walks the entries as well, because size() could be right while iteration skipped an entry or
  // stopped on a removed one.
  EXPECT_EQ(static_cast<std::size_t>(std::distance(large.begin(), large.end())), 2000u);
  for (int i = 0; i < 3000; ++i) {
    const bool removed = i % 3 == 0;  // every third, 0 to 2997
    const auto found = large.find(at(i));
    if (removed) {
      EXPECT_EQ(found, large.end()) << i;
      // Putting entries back during the loop means that later lookups run against a map that has
      // changed since the removals. The iterator found is not used after the insertion.
      large.insert_or_assign(at(i), window(i % 8));
    } else {
      ASSERT_NE(found, large.end()) << i;
      EXPECT_EQ(found->second, window(i % 8)) << i;
    }
  }
  EXPECT_EQ(large.size(), 3000u);
}

TEST_F(KitTest, CreateRegistersTheTableTheCallbacksAndTheOwnAnimation) {
  PlainWnd w;
  ASSERT_EQ(w.CreateTopLevel(ui), 0);
  headless_host::NativeWindow* native = Native(w);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(w.GetWndData(), nullptr);  // deleted after creation
  EXPECT_EQ(w.created, 1);
  EXPECT_EQ(TUIWnd::FromHostWnd(native), &w);
  // Host callbacks carry an integer context, and the kit passes the map's address in it. A
  // callback reaches its TUIWnd by looking up the native window there, not through a window
  // pointer that could outlive the window.
  const auto map = reinterpret_cast<std::intptr_t>(TUIWnd::GetHostWndMap());
  for (const char* entry : {"Table1", "Table2", "Table3", "Table4", "Table7", "Table8"}) {
    EXPECT_TRUE(native->HasCallback(entry)) << entry;
    EXPECT_EQ(native->CallbackContext(entry), map) << entry;
  }
  EXPECT_FALSE(native->HasCallback("Table5"));
  EXPECT_FALSE(native->HasCallback("Table6"));
  for (const char* op :
       {"SetEventDCallback", "SetWebLoadBeginCallback", "SetWebLoadEndCallback", "SetWebLoadProgressCallback"}) {
    EXPECT_TRUE(native->HasCallback(op)) << op;
    EXPECT_EQ(native->CallbackContext(op), map) << op;
  }
  EXPECT_FALSE(native->HasCallback("SetMouseEnterCallback"));  // RegisterHostCallbacks only
  ASSERT_NE(w.GetOwnAnimation(), nullptr);
  EXPECT_EQ(native->animation(), w.GetOwnAnimation());
  EXPECT_EQ(w.GetOwnAnimation()->GetWindow(), &w);

  // A second create answers -1 and registers nothing again.
  const std::size_t entries = journal().Entries().size();
  // Kept to show that the refused creates leave the existing animation in place. Together with the
  // unchanged journal length, this shows that a refusal happens before any recorded host call.
  KOV_CLIENT::TUI_AniUpdate* own = w.GetOwnAnimation();
  EXPECT_EQ(w.CreateTopLevel(ui), -1);
  EXPECT_EQ(w.CreateChild(nullptr), -1);
  EXPECT_EQ(journal().Entries().size(), entries);
  EXPECT_EQ(w.GetOwnAnimation(), own);
  EXPECT_EQ(control->WindowCount(), 1);
}

TEST_F(KitTest, AHostThatCreatesNoWindowFailsTheCreateButOnCreatedRunsAndTheRecordGoes) {
  answers().create_windows = false;
  PlainWnd w;
  // The failure is reported by the return value, yet created still becomes 1. Code that a derived
  // class runs on creation must therefore cope with a null native window and a null own animation.
  EXPECT_EQ(w.CreateTopLevel(ui), -1);
  EXPECT_EQ(w.created, 1);
  EXPECT_EQ(w.GetWndData(), nullptr);
  EXPECT_EQ(w.GetNativeWnd(), nullptr);
  EXPECT_EQ(w.GetOwnAnimation(), nullptr);
  // A failed create must not leave an entry under a null key.
  EXPECT_TRUE(TUIWnd::GetHostWndMap()->empty());
}

// Only a window with a resource name logs its creation.
class NamedWnd : public PlainWnd {
 public:
  const char* GetResName() override { return "login_dialog"; }
};

TEST_F(KitTest, EnterAndLeaveLinesOnlyForAWindowWithAResourceName) {
  corekit::LogCapture capture;
  ILogger* logger = g_GetRumoRegistry()->ObtainLogger();
  // Both creates run between the two SetLevel calls, so level 800 for category 260 applies to them
  // alone.
  logger->SetLevel(260, 800);
  PlainWnd plain;
  plain.CreateTopLevel(ui);
  NamedWnd named;
  named.CreateTopLevel(ui);
  logger->SetLevel(260, -1);
  std::vector<std::string> lines;
  for (const auto& line : capture.Lines())
    if (line.category == 260) lines.push_back(line.text);
  // Comparing the whole list proves two things at once: the plain window added no line, and the
  // named one logged enter before leave.
  EXPECT_EQ(lines, (std::vector<std::string>{"login_dialog_enter_0\n", "login_dialog_leave_0\n"}));
}

TEST_F(KitTest, ChildrenOutliveTheirParentAndNativeWindowsGoTheRightWay) {
  // Held by pointers so that the parent can be destroyed while its children still exist, which
  // scoped locals would not allow.
  auto parent = std::make_unique<PlainWnd>();
  ASSERT_EQ(parent->CreateTopLevel(ui), 0);
  auto child = std::make_unique<PlainWnd>();
  PlainWnd other;
  ASSERT_EQ(child->CreateChild(parent.get()), 0);
  ASSERT_EQ(other.CreateChildEx(parent.get(), nullptr), 0);
  EXPECT_EQ(child->GetParent(), parent.get());
  EXPECT_EQ(parent->GetChildren(), (std::vector<TUIWnd*>{child.get(), &other}));
  EXPECT_EQ(Native(*child)->parent(), Native(*parent));
  // The ids are read now because the native windows are gone after the resets below. An id can
  // still be looked up in the journal or with IsWindowAlive, whereas the native pointer can no
  // longer be followed.
  const int child_id = Native(*child)->id();
  const int parent_id = Native(*parent)->id();

  // The child's native window goes through its native parent's DestroyChild.
  auto extra = std::make_unique<PlainWnd>();
  extra->CreateChild(parent.get());
  const int extra_id = Native(*extra)->id();
  extra.reset();
  const std::string destroy_child = ".DestroyChild(" + std::to_string(extra_id) + ")";
  // IndexOf gives a position in the journal, so a result of 0 or more means that the call was
  // recorded.
  EXPECT_GE(journal().IndexOf("wnd" + std::to_string(parent_id) + destroy_child), 0);
  EXPECT_FALSE(ui->IsWindowAlive(extra_id));

  // The top-level one through DestroyTopLevel; the children live on, without
  // a parent, and their native windows went with the parent's.
  parent.reset();
  EXPECT_GE(journal().IndexOf("wm.DestroyTopLevel(" + std::to_string(parent_id) + ")"), 0);
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_EQ(other.GetParent(), nullptr);
  EXPECT_FALSE(ui->IsWindowAlive(child_id));
  EXPECT_EQ(control->WindowCount(), 0);

  // A later native window at a gone one's address belongs to its new window:
  // the old window takes nothing of it when it goes.
  IUIWnd* stale = child->GetNativeWnd();
  PlainWnd newer;
  // Imitates the host reusing an address: the stale pointer serves as a map key only. When child
  // is destroyed, it must remove the entry only if the entry still names child; otherwise newer
  // would stop receiving its callbacks.
  TUIWnd::RegisterHostWnd(stale, &newer);
  child.reset();
  EXPECT_EQ(TUIWnd::FromHostWnd(stale), &newer);
  // newer was not created through the host, so the entry made by hand is also removed by hand
  // before the map is counted.
  TUIWnd::UnregisterHostWnd(stale);
  // Only the entry of other is left, until it goes too.
  EXPECT_EQ(TUIWnd::GetHostWndMap()->size(), 1u);
}

// Windows deleted one by one from among many siblings (every fourth, then
// from the back, then from the front): after each the rest are the
// parent's children in the order they joined, on the kit's side, for the
// child cursor and on the native side alike, and the map forgets each.
TEST_F(KitTest, AWindowDeletedAmongManySiblingsLeavesTheRestInOrder) {
  PlainWnd parent;
  ASSERT_EQ(parent.CreateTopLevel(ui), 0);
  std::vector<std::unique_ptr<PlainWnd>> children;
  std::vector<TUIWnd*> left;
  for (int i = 0; i < 48; ++i) {
    children.push_back(std::make_unique<PlainWnd>());
    ASSERT_EQ(children.back()->CreateChild(&parent), 0);
    left.push_back(children.back().get());
  }
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < children.size(); i += 4) order.push_back(i);
  // The test compares before it decrements, so the body sees 47 down to 24 and the unsigned index
  // cannot wrap. Multiples of four are skipped because the first loop has queued them: 12 + 18 +
  // 18 gives all 48 children once.
  for (std::size_t i = children.size(); i-- > 24;)
    if (i % 4 != 0) order.push_back(i);
  for (std::size_t i = 0; i < 24; ++i)
    if (i % 4 != 0) order.push_back(i);
  for (const std::size_t i : order) {
    // Read before the reset, since afterwards there is no window to ask. Later it is used just as
    // a lookup key.
    IUIWnd* native = children[i]->GetNativeWnd();
    // Has to come before the reset, which would turn children[i].get() into null and leave the
    // dead pointer in the expected list.
    std::erase(left, children[i].get());
    children[i].reset();
    EXPECT_EQ(TUIWnd::FromHostWnd(native), nullptr) << i;
    ASSERT_EQ(parent.GetChildren(), left) << i;
    std::vector<TUIWnd*> walked;
    // Rewinds the cursor explicitly, because the previous round left it at the end, where
    // NextChild keeps answering null.
    parent.FirstChild();
    while (TUIWnd* child = parent.NextChild()) walked.push_back(child);
    ASSERT_EQ(walked, left) << i;
    std::vector<headless_host::NativeWindow*> natives;
    for (TUIWnd* child : left) natives.push_back(Native(*child));
    ASSERT_EQ(Native(parent)->children(), natives) << i;
    // The extra one is the parent's own native window.
    EXPECT_EQ(control->WindowCount(), static_cast<int>(left.size()) + 1);
  }
  EXPECT_EQ(TUIWnd::GetHostWndMap()->size(), 1u);
}

TEST_F(KitTest, DestroyingInAnyOrderLeavesNothingBehind) {
  // The windows form a chain, a over b over c. Round 0 destroys it from the top, round 1 from the
  // bottom, and round 2 starts in the middle, so that c loses its parent while a is still alive.
  for (int order = 0; order < 3; ++order) {
    auto a = std::make_unique<PlainWnd>();
    auto b = std::make_unique<PlainWnd>();
    auto c = std::make_unique<KOV_CLIENT::TUIButton>();
    a->CreateTopLevel(ui);
    b->CreateChild(a.get());
    c->CreateChild(b.get());
    b->SetAnimation(new KOV_CLIENT::TUI_AniUpdate());  // an inner animation to give back
    if (order == 0) {
      a.reset();
      b.reset();
      c.reset();
    } else if (order == 1) {
      c.reset();
      b.reset();
      a.reset();
    } else {
      b.reset();
      a.reset();
      c.reset();
    }
    EXPECT_EQ(control->WindowCount(), 0) << order;
    EXPECT_TRUE(TUIWnd::GetHostWndMap()->empty()) << order;
  }
}

TEST_F(KitTest, AHostThatKeepsTopLevelWindowsGetsTheAnimationBackAndNothingElse) {
  // With this answer the native window survives its TUIWnd, which is why native may still be read
  // after w.reset() below.
  answers().can_destroy_top_level = false;
  auto w = std::make_unique<PlainWnd>();
  w->CreateTopLevel(ui);
  headless_host::NativeWindow* native = Native(*w);
  w.reset();
  EXPECT_EQ(control->WindowCount(), 1);
  EXPECT_EQ(native->animation(), nullptr);  // released by the kit's SetAnimation(null)
  // The window has to clear the animation on its way out, or the surviving native window would
  // keep a pointer to an animation whose owner is gone.
  EXPECT_EQ(*native->Value("SetAnimation"), "null");
  // Its callbacks find no window now.
  EXPECT_TRUE(native->Fire("Table3"));
  EXPECT_TRUE(TUIWnd::GetHostWndMap()->empty());
}

TEST_F(KitTest, ShowWindowOnlyRepeatsTheStateItIsInAndHidingEmitsAnEmptyPayload) {
  PlainWnd w;
  w.CreateTopLevel(ui);
  signals.Watch(w, wnd_signal::kHidden);
  headless_host::NativeWindow* native = Native(w);
  ASSERT_TRUE(native->visible());
  // The window is already visible, so the request goes out as RepeatShowState and no Show call is
  // recorded.
  w.ShowWindow(true);
  EXPECT_NE(native->Value("RepeatShowState"), nullptr);
  EXPECT_EQ(native->Value("Show"), nullptr);
  w.ShowWindow(false);
  EXPECT_EQ(*native->Value("Show"), "0");
  ASSERT_EQ(signals.emissions().size(), 1u);
  EXPECT_TRUE(signals.emissions()[0].payload.empty());
  w.ShowWindow(false);  // hidden already: no signal
  EXPECT_EQ(signals.emissions().size(), 1u);
}

TEST_F(KitTest, MoveAndResizeHandsTheDerivedRectangleAndEmitsTheSizeTwice) {
  PlainWnd w;
  w.CreateTopLevel(ui);
  signals.Watch(w, wnd_signal::kSize);
  w.MoveAndResize(5, 7, 100, 40);
  headless_host::NativeWindow* native = Native(w);
  EXPECT_EQ(*native->Value("SetLayoutPosition"), "5,7");
  // The rectangle is inclusive and starts at zero: height 40 gives 40 - 1 = 39 and width 100 gives
  // 100 - 1 = 99. The position travels separately, so 5 and 7 do not appear in it.
  EXPECT_EQ(*native->Value("SetLayoutRect"), "0,39,99,0,0");
  // One call emits two signals with the same payload, so a listener must tolerate being told the
  // same size twice.
  ASSERT_EQ(signals.emissions().size(), 2u);
  for (const auto& e : signals.emissions()) EXPECT_EQ(e.payload, Bytes(100, 40));
  // SetRect derives the size from an inclusive rectangle; SetSize hands (0, h, w, 0).
  signals.Clear();
  // Both edges count: the width is 29 - 10 + 1 = 20 and the height is 50 - 41 + 1 = 10. The second
  // argument is the larger vertical value.
  w.SetRect(10, 50, 29, 41);
  EXPECT_EQ(signals.emissions().at(0).payload, Bytes(20, 10));
  w.SetSize(30, 20);
  EXPECT_EQ(*native->Value("SetRect"), "0,20,30,0");
}

TEST_F(KitTest, PathNamesRunFromTheWindowUpAndAreKept) {
  PlainWnd lone;
  EXPECT_STREQ(lone.GetPathName(), "");
  PlainWnd a, b;
  a.CreateTopLevel(ui);
  a.SetID("A");
  b.CreateChild(&a);
  b.SetID("B");
  EXPECT_EQ(b.GetName(), "B");
  // Each name gets a bar in front, the window's own name first and its ancestors after it.
  EXPECT_STREQ(b.GetPathName(), "|B|A");
  // The path was built by the call above and is kept, so neither the new ID nor the lost parent
  // shows in it. Without that earlier call, this part would not test the kept value.
  b.SetID("C");
  b.SetParent(nullptr);
  EXPECT_STREQ(b.GetPathName(), "|B|A");
}

TEST_F(KitTest, ChildCursorRules) {
  PlainWnd parent, x, y;
  EXPECT_EQ(parent.NextChild(), nullptr);
  int visits = 0;
  // The comma expression counts the visit and returns true to go on. With no children, the
  // callback does not run at all.
  parent.ForEachChild([&](TUIWnd*) { return ++visits, true; });
  EXPECT_EQ(visits, 0);

  // SetParent is enough to join the parent's list; none of these windows has been created on the
  // host.
  x.SetParent(&parent);
  y.SetParent(&parent);
  EXPECT_EQ(parent.NextChild(), &x);
  EXPECT_EQ(parent.NextChild(), &y);
  EXPECT_EQ(parent.NextChild(), nullptr);
  EXPECT_EQ(parent.NextChild(), nullptr);  // until FirstChild
  parent.FirstChild();
  EXPECT_EQ(parent.NextChild(), &x);
  x.SetParent(nullptr);  // detaching moves the cursor back to the first
  EXPECT_EQ(parent.NextChild(), &y);
  // x rejoins at the end, making the order y, x. The cursor had just passed y, so without the
  // rewind the next child would be x.
  x.SetParent(&parent);  // so does attaching
  EXPECT_EQ(parent.NextChild(), &y);

  std::vector<TUIWnd*> seen;
  parent.ForEachChild([&](TUIWnd* c) {
    seen.push_back(c);
    // Returning false ends the walk, so only the first child, y, is seen.
    return false;
  });
  EXPECT_EQ(seen, std::vector<TUIWnd*>{&y});
}

TEST_F(KitTest, DataTextsAreCutAndRecordDefaultsHold) {
  KOV_CLIENT::WndData plain;
  EXPECT_EQ(plain.rect.left, 0);
  EXPECT_EQ(plain.rect.top, 10);
  EXPECT_EQ(plain.rect.right, 10);
  EXPECT_EQ(plain.rect.bottom, 0);
  EXPECT_EQ(std::wstring(plain.text_style), L"sc_normal");
  EXPECT_EQ(std::wstring(plain.cursor), L"NormalCursor");
  EXPECT_EQ(plain.callback_context, -1);
  EXPECT_EQ(plain.visible, 1);

  PlainWnd w;
  // The record keeps the first 100 characters, while GetName still returns all 150. The native
  // window is built from the record, so its id text is the shortened one.
  w.SetDataName(std::string(150, 'n').c_str());
  w.SetDataCaption("\xC4\xE3\xBA\xC3");  // GB18030 for two CJK characters
  // The record must be read before CreateTopLevel, which deletes it. GetCaption still returns the
  // original bytes afterwards, so the window does not depend on the record for them.
  EXPECT_EQ(std::wstring(w.GetWndData()->name), std::wstring(100, L'n'));
  EXPECT_EQ(w.GetName(), std::string(150, 'n'));
  EXPECT_EQ(std::wstring(w.GetWndData()->caption), L"\u4F60\u597D");
  w.CreateTopLevel(ui);
  EXPECT_EQ(Native(w)->id_text(), std::wstring(100, L'n'));
  EXPECT_EQ(w.GetCaption(), "\xC4\xE3\xBA\xC3");
}

TEST_F(KitTest, EachRecordStartsFromItsDefaultsAndRecordsAliveTogetherKeepTheirOwnValues) {
  // A record made where a deleted one was starts from its own defaults.
  auto gone = std::make_unique<KOV_CLIENT::TUIStaticText>();
  gone->SetDataName("gone");
  // Leaves a name and a nonzero value in the record before it is deleted, so that leftovers would
  // show if the button's record took over the same memory without being reset.
  gone->GetWndData()->value_a = 7;
  gone.reset();
  KOV_CLIENT::TUIButton button;
  KOV_CLIENT::TUIStaticText text;
  EXPECT_EQ(std::wstring(button.GetWndData()->name), L"");
  EXPECT_EQ(button.GetWndData()->value_a, 0);
  button.SetDataName("button");
  text.SetDataName("text");
  // The button's record goes with its creation; the largest kind of record
  // is made after it, while the text's is still alive.
  PlainWnd parent;
  parent.CreateTopLevel(ui);
  ASSERT_EQ(button.CreateChild(&parent), 0);
  EXPECT_EQ(button.GetWndData(), nullptr);
  EXPECT_EQ(Native(button)->id_text(), L"button");
  KOV_CLIENT::TUIProgressBar bar;
  EXPECT_EQ(bar.GetWndData()->value_d, 4);
  EXPECT_EQ(std::wstring(bar.GetWndData()->name), L"");
  // The text's record was made before the button's was deleted and the bar's was built, and it
  // must have kept its name through both.
  EXPECT_EQ(std::wstring(text.GetWndData()->name), L"text");
  ASSERT_EQ(text.CreateChild(&parent), 0);
  EXPECT_EQ(Native(text)->id_text(), L"text");
}

TEST_F(KitTest, UpdateZoomAsksTheHostWithTheZoomAndTextsAndWithoutASourceCallsNothing) {
  PlainWnd w;
  w.CreateTopLevel(ui);
  answers().zoom_layout_result = 77;
  Native(w)->SetZoom(true, 1.5f);
  w.SetRect(0, 20, 49, 0);
  EXPECT_EQ(w.UpdateZoom(3, 4), 77);
  // The 3 and 4 come from the UpdateZoom call, 49 matches the right edge set above, 1.5 is the
  // zoom, and the two empty places are texts that were not set.
  EXPECT_EQ(Entries("wm.ApplyZoomLayout").back(), "wm.ApplyZoomLayout(3,49,4,1.5,,,1)");
  Native(w)->SetZoom(false);
  const std::size_t calls = Entries("wm.ApplyZoomLayout").size();
  // The host would still answer 77, so the 0 comes from the window itself, and the unchanged call
  // count confirms that the host was not asked.
  EXPECT_EQ(w.UpdateZoom(3, 4), 0);
  EXPECT_EQ(Entries("wm.ApplyZoomLayout").size(), calls);
  w.SetZoomInherit(true);  // no source: nothing
  EXPECT_EQ(Native(w)->Value("SetZoomInherit"), nullptr);
}

class TaskWnd : public PlainWnd {
 public:
  // Stores the host's preparation count at the moment the body runs, so that runs shows both how
  // often it ran and whether the preparation came first. control must be set before a task can
  // run, because prepared() dereferences it.
  void TaskMain(TaskToken&) override { runs.push_back(prepared()); }
  std::vector<long> runs;
  headless_host::UIControl* control = nullptr;
  long prepared() const { return control->Counts().prepare_tasks; }
};

TEST_F(KitTest, StartTaskRunsTheBodyInTheNextPassAfterTheHostsPreparation) {
  os::UseManualClock(1000);
  TaskWnd w;
  w.control = control;
  w.CreateTopLevel(ui);
  corekit::LogCapture capture;
  w.StartTask();
  EXPECT_TRUE(w.runs.empty());
  // StartTask has the host prepare at once but leaves the body for the next pass, so the count is
  // already 1 while runs is still empty.
  EXPECT_EQ(control->Counts().prepare_tasks, 1);
  corekit::RunTaskPass();
  EXPECT_EQ(w.runs, std::vector<long>{1});
  EXPECT_NE(Logged(capture).find("start task :"), std::string::npos);
  EXPECT_NE(Logged(capture).find("tui_wnd.cpp: "), std::string::npos);

  TaskToken token(nullptr);
  // Needs no task pass: the call prepares the host a second time and then runs the body before
  // returning, which is why the body sees 2.
  w.RunTask(token);  // at once
  EXPECT_EQ(w.runs, (std::vector<long>{1, 2}));
  // The manual clock would otherwise stay in force for later tests in the same process. The checks
  // above are EXPECTs, which do not return early; a failing ASSERT would skip this line.
  os::UseRealClock();
}

}  // namespace
