/*
 * Writes small layouts to files, loads them with the factory and compares what came out: the map
 * of controls, the node tree and groups kept in the layout object, and the calls the recording
 * host noted for each native window. Calls and ClassLines cut the journal and the log down to
 * lists that compare in order, and WndName gives a control the name it has in the journal. The map
 * and the journal live as long as the fixture, so a test that loads several times either builds on
 * the earlier controls or deletes the windows and clears the map between loads. The last test
 * needs no fixture and compares TUITextOrder with the order of string_view.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/register.h"
#include "corekit/stand_in.h"
#include "os/message_box_stand_in.h"
#include "platform/client_frame/tui_framework_imp/tests/tui_factory/factory_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_rich_view.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace kit_test {
namespace {

using KOV_CLIENT::TUIControlMap;
using KOV_CLIENT::TUIFactory;
using KOV_CLIENT::TUILayout;
using KOV_CLIENT::TUIValueList;
using KOV_CLIENT::TUIWnd;

// The values of the operation's journal entries, in call order.
std::vector<std::string> Calls(headless_host::Journal& journal, const std::string& operation) {
  // An entry "wnd3.SetZLevel(4)" becomes "wnd3:4)": the text before the marker, a colon, then the
  // text after it. The closing bracket stays, so expected strings must end with one.
  std::vector<std::string> out;
  // The dot and the bracket pin the whole operation name, so a longer name that merely begins or
  // ends with this one does not match.
  const std::string marker = "." + operation + "(";
  for (const std::string& entry : journal.Entries()) {
    const std::size_t at = entry.find(marker);
    if (at != std::string::npos) out.push_back(entry.substr(0, at) + ":" + entry.substr(at + marker.size()));
  }
  return out;
}

// Builds the "wnd<id>" that starts a window's journal entries. The control must have been created
// already, since the number comes from its native window.
std::string WndName(TUIWnd* window) {
  return "wnd" + std::to_string(dynamic_cast<headless_host::NativeWindow*>(window->GetNativeWnd())->id());
}

// The factory's lines among those logged.
std::vector<std::string> ClassLines(const corekit::LogCapture& log) {
  // Keeps log order and repeats, so a test can check how often a type was reported as well as
  // which one. The match is made at the start of the text alone.
  std::vector<std::string> out;
  for (const std::string& text : log.Texts())
    if (text.rfind("Can not find the class :", 0) == 0) out.push_back(text);
  return out;
}

// "inner" has to get a lower window number than "second": the whole subtree of "first" is made
// before its sibling. Level by level, "second" would come before "inner".
TEST_F(FactoryTest, TheTreeIsCreatedDepthFirstEachControlUnderItsParentsControl) {
  TUILayout& layout =
      Load(Layout(u8"<W Type='TUIWindow' ID='root'>"
                  u8"<W Type='TUIButton' ID='first'><W Type='TUIStaticText' ID='inner'/></W>"
                  u8"<W Type='TUIImage' ID='second'/>"
                  u8"</W>",
                  u8""));
  // Stops the test here if a control is missing, because the lines below dereference the pointers
  // that Control returns.
  ASSERT_EQ(controls.size(), 4u);
  TUIWnd* root = Control("root");
  TUIWnd* first = Control("first");
  TUIWnd* inner = Control("inner");
  TUIWnd* second = Control("second");
  EXPECT_NE(dynamic_cast<KOV_CLIENT::TUIWindow*>(root), nullptr);
  EXPECT_NE(dynamic_cast<KOV_CLIENT::TUIButton*>(first), nullptr);
  EXPECT_EQ(root->GetParent(), &parent);
  EXPECT_EQ(first->GetParent(), root);
  EXPECT_EQ(inner->GetParent(), first);
  EXPECT_EQ(second->GetParent(), root);
  EXPECT_EQ(Native(*inner)->parent(), Native(*first));
  // Native windows are numbered in creation order.
  EXPECT_LT(Native(*root)->id(), Native(*first)->id());
  EXPECT_LT(Native(*first)->id(), Native(*inner)->id());
  EXPECT_LT(Native(*inner)->id(), Native(*second)->id());
  // The layout keeps the tree.
  EXPECT_EQ(layout.root->id, "root");
  EXPECT_EQ(layout.root->type, "TUIWindow");
  ASSERT_EQ(layout.root->children.size(), 2u);
  EXPECT_EQ(layout.root->children.front()->children.front()->id, "inner");
  EXPECT_EQ(layout.root->children.front()->children.front()->parent, layout.root->children.front().get());
  // The record repeats the id it is filed under, so it can be used without the map key.
  EXPECT_EQ(controls.at("inner")->id, "inner");
}

TEST_F(FactoryTest, GroupsApplyInByteOrderOfTheIdsAndPropertiesInFileOrder) {
  Load(
      Layout(u8"<W Type='TUIWindow' ID='b'><W Type='TUIWindow' ID='B'/><W Type='TUIWindow' ID='a1'/>"
             u8"<W Type='TUIWindow' ID='a'/></W>",
             u8"<b><ZLevel>4</ZLevel><Rect>0 10 10 0</Rect><NoSuchKey>1</NoSuchKey><Rect>1 20 21 1</Rect></b>"
             u8"<a1><ZLevel>3</ZLevel></a1><B><ZLevel>1</ZLevel></B><a><ZLevel>2</ZLevel></a>"
             u8"<nobody><ZLevel>9</ZLevel></nobody>"));
  // The file gives the groups as b, a1, B, a. In byte order 'B' (0x42) comes before 'a' (0x61),
  // and "a" before the longer "a1", so the levels arrive as 1, 2, 3, 4. The group "nobody" matches
  // no control, and its 9 appears nowhere.
  EXPECT_EQ(Calls(journal(), "SetZLevel"),
            (std::vector<std::string>{WndName(Control("B")) + ":1)", WndName(Control("a")) + ":2)",
                                      WndName(Control("a1")) + ":3)", WndName(Control("b")) + ":4)"}));
  // The later "Rect" wins; the unknown key between them is skipped.
  EXPECT_EQ(*NativeOf("b")->Value("SetLayoutRect"), "1,20,21,1,0");
  // Both rectangles reach the host. The later one wins because it is applied last, not because the
  // earlier one is dropped, so the order of the properties matters.
  EXPECT_EQ(Calls(journal(), "SetLayoutRect").size(), 2u);
}

TEST_F(FactoryTest, ABindingNamesAControlThatComesLaterInTheFile) {
  Load(
      Layout(u8"<W Type='TUIWindow' ID='root'><W Type='TUIRichView' ID='view'/>"
             u8"<W Type='TUIScrollBar_Adv' ID='bar'/></W>",
             u8"<view><BindScrollBar_RV>bar</BindScrollBar_RV></view>"));
  // "bar" stands after "view" in the file, so the id can be resolved only once the whole tree has
  // been made and recorded.
  EXPECT_EQ(*NativeOf("view")->Value("BindScrollBar"), "set,1");
}

TEST_F(FactoryTest, AValueIsCutAtEverySingleSpace) {
  struct Case {
    const char* text;
    TUIValueList values;
  };
  // A text with n spaces gives n + 1 values: "1  2" has two spaces and gives "1", "", "2". Empty
  // text therefore gives one empty value, not an empty list, and a trailing space adds an empty
  // value at the end.
  const Case cases[] = {
      {"", {""}},
      {"7", {"7"}},
      {"1 2", {"1", "2"}},
      {"1  2", {"1", "", "2"}},
      {"word ", {"word", ""}},
      {"1 2 ", {"1", "2", ""}},
      {" ", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(TUIFactory::SplitValue(c.text), c.values) << '"' << c.text << '"';
  // One list used again, as a load uses it: nothing of a longer value before
  // is left over.
  TUIValueList reused = {"left", "over", "values", "x"};
  // The list starts with four values and the first case needs one, so it has to shrink. Later
  // cases make it grow and shrink again.
  for (const Case& c : cases) {
    TUIFactory::SplitValue(c.text, reused);
    EXPECT_EQ(reused, c.values) << '"' << c.text << '"';
  }

  // Through a load: the trailing space makes a third, empty value that the
  // two-value key does not read.
  Load(Layout(u8"<W Type='TUIWindow' ID='root'/>", u8"<root><Position>3 4 </Position></root>"));
  EXPECT_EQ(*NativeOf("root")->Value("SetLayoutPosition"), "3,4");
}

TEST_F(FactoryTest, AUtf8ValueReachesItsSetterInGb18030) {
  TUILayout& layout =
      Load(Layout(u8"<W Type='TUIButton' ID='root'/>",
                  u8"<root><Caption>选项 一</Caption><ToolTips>提示 5 true false 1.5</ToolTips></root>"));
  // The test's own literals are GB18030, the host's record UTF-8.
  EXPECT_EQ(layout.groups.at("root")->records.front()->value, "选项 一");
  // Caption takes one value, so the part after the space does not reach the host.
  EXPECT_EQ(*NativeOf("root")->Value("SetCaption"), reinterpret_cast<const char*>(u8"选项"));
  // Of the five values, the host's record shows the text, the 5 and the first flag as 1.
  EXPECT_EQ(*NativeOf("root")->Value("SetToolTips"), std::string(reinterpret_cast<const char*>(u8"提示")) + ",5,1");
}

TEST_F(FactoryTest, ComplexMakesNothingQuietlyAndATypeThatNamesNoWidgetIsLogged) {
  // A registered class that is no widget is never made: a layout is outside
  // input.
  static int made = 0;
  // The class registry outlives a test, so a repeated run in one process finds the class already
  // there and must not register it twice.
  if (oxa::reflection::FindClassByName("NotAWindow") == nullptr) {
    oxa::reflection::Class* other =
        oxa::reflection::RegisterReflectedClass("NotAWindow", oxa::reflection::ClassId(4000, 10), 4, nullptr,
                                                &oxa::reflection::NoCast, &oxa::reflection::NoCast);
    ASSERT_NE(other, nullptr);
    // A lambda without captures can count only through something static, which is why the counter
    // is static too. What it returns is an int, so a factory that called it would be treating that
    // int as a window.
    other->SetCreator([]() -> void* {
      ++made;
      return new int(0);
    });
  }
  corekit::LogCapture log;
  Load(
      Layout(u8"<W Type='TUIWindow' ID='root'>"
             u8"<W Type='Complex' ID='c'><W Type='TUIButton' ID='under_complex'/></W>"
             u8"<W Type='NoSuchWidget' ID='n'><W Type='TUIButton' ID='under_unknown'/></W>"
             u8"<W Type='complex' ID='lower'/>"
             u8"<W Type='NotAWindow' ID='other'/>"
             u8"<W Type='TUIWnd' ID='base'/>"
             u8"<W Type='TUIButton' ID='button'/>"
             // A type met again: found again, or logged again.
             u8"<W Type='NoSuchWidget' ID='n2'/><W Type='NotAWindow' ID='other2'/><W Type='TUIButton' ID='button2'/>"
             u8"</W>",
             u8"<c><ZLevel>1</ZLevel></c>"));
  EXPECT_EQ(made, 0);
  // The three are "root", "button" and "button2".
  EXPECT_EQ(controls.size(), 3u);
  EXPECT_NE(Control("root"), nullptr);
  EXPECT_NE(Control("button"), nullptr);
  EXPECT_NE(dynamic_cast<KOV_CLIENT::TUIButton*>(Control("button2")), nullptr);
  // The children of a widget that made no control are not created.
  EXPECT_EQ(Control("root")->GetChildren().size(), 2u);
  // Type names match by exact case: "Complex" is passed over in silence while "complex" is
  // reported. "TUIWnd" makes no control either, but leaves no line. A type met a second time is
  // reported a second time, in file order.
  EXPECT_EQ(ClassLines(log),
            (std::vector<std::string>{"Can not find the class :NoSuchWidget", "Can not find the class :complex",
                                      "Can not find the class :NotAWindow", "Can not find the class :NoSuchWidget",
                                      "Can not find the class :NotAWindow"}));
}

TEST_F(FactoryTest, AMissingOrUnreadableFileCreatesNothingAndLogsTheEmptyTypeOnce) {
  corekit::LogCapture log;
  TUILayout layout;
  factory.Load("no/such/layout.xml", &parent, &controls, &layout);
  EXPECT_TRUE(controls.empty());
  EXPECT_TRUE(layout.groups.empty());
  // With no document there is still a root node, whose type is empty. That one failed lookup is
  // the single line, with nothing after the colon.
  EXPECT_EQ(ClassLines(log), (std::vector<std::string>{"Can not find the class :"}));
  EXPECT_TRUE(parent.GetChildren().empty());

  // Not XML: the same, besides the DOM's own line.
  log.Clear();
  // Here the file exists but its elements are never closed. The log was cleared first, so the line
  // from the missing file is not counted again.
  Load(u8"<Layout><Widgets>");
  EXPECT_TRUE(controls.empty());
  EXPECT_EQ(ClassLines(log), (std::vector<std::string>{"Can not find the class :"}));
}

TEST_F(FactoryTest, TwoControlsOfOneIdBothExistAndTheMapKeepsTheLater) {
  Load(Layout(u8"<W Type='TUIWindow' ID='root'><W Type='TUIButton' ID='twin'/><W Type='TUIStaticText' ID='twin'/></W>",
              u8"<twin><ZLevel>5</ZLevel></twin>"));
  // Three windows were made but the map has two entries, since both twins share a key. The earlier
  // twin stays a child of the root and is deleted with the tree.
  ASSERT_EQ(controls.size(), 2u);
  const std::vector<TUIWnd*>& children = Control("root")->GetChildren();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(Control("twin"), children[1]);
  EXPECT_NE(dynamic_cast<KOV_CLIENT::TUIStaticText*>(Control("twin")), nullptr);
  // Only the later one gets the group.
  EXPECT_EQ(Native(*children[0])->Value("SetZLevel"), nullptr);
  EXPECT_EQ(*Native(*children[1])->Value("SetZLevel"), "5");
}

// What a load puts into the layout lives in the layout's arena; a group
// replaced by a later one of its ID goes at once (its texts of the heap
// with it, which LSan would report), and the later one is whole.
TEST_F(FactoryTest, ALaterGroupOfAnIdReplacesTheEarlierAndTheLayoutHoldsItsValuesWhole) {
  TUILayout& layout =
      Load(Layout(u8"<W Type='TUIWindow' ID='root'><W Type='TUIStaticText' ID='a_control_of_a_long_id'/></W>",
                  u8"<a_control_of_a_long_id><EnableHandleWheel_SH>false</EnableHandleWheel_SH>"
                  u8"<Caption>the first caption, long enough for the heap</Caption></a_control_of_a_long_id>"
                  u8"<root><ZLevel>7</ZLevel></root>"
                  u8"<a_control_of_a_long_id><Caption>第二个标题，比十五个字节长</Caption></a_control_of_a_long_id>"));
  // Three groups in the file leave two in the layout. The later one replaces the earlier instead
  // of merging with it: a merge would leave the EnableHandleWheel_SH record beside the caption,
  // and the count below would not be 1.
  ASSERT_EQ(layout.groups.size(), 2u);
  const auto& records = layout.groups.at("a_control_of_a_long_id")->records;
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records.front()->key, "Caption");
  EXPECT_EQ(records.front()->value, "第二个标题，比十五个字节长");
  EXPECT_EQ(*NativeOf("a_control_of_a_long_id")->Value("SetCaption"),
            reinterpret_cast<const char*>(u8"第二个标题，比十五个字节长"));
  EXPECT_EQ(*NativeOf("root")->Value("SetZLevel"), "7");
}

TEST_F(FactoryTest, ASecondLoadIntoTheSameMapAlsoAppliesItsGroupsToEarlierControls) {
  Load(Layout(u8"<W Type='TUIWindow' ID='first'/>", u8"<first><ZLevel>1</ZLevel></first>"));
  // The map now holds "first" from the load before, so this file's group for it finds a control,
  // although the file has no such widget. Its level goes from 1 to 2.
  Load(Layout(u8"<W Type='TUIWindow' ID='second'/>",
              u8"<first><ZLevel>2</ZLevel></first><second><ZLevel>3</ZLevel></second>"));
  EXPECT_EQ(controls.size(), 2u);
  EXPECT_EQ(*NativeOf("first")->Value("SetZLevel"), "2");
  EXPECT_EQ(*NativeOf("second")->Value("SetZLevel"), "3");
  // The root of a later load goes under the window passed in, not under the controls of an earlier
  // load.
  EXPECT_EQ(Control("second")->GetParent(), &parent);
}

TEST_F(FactoryTest, MalformedLayoutsNeverFailTheLoad) {
  struct Case {
    const char* what;
    std::u8string text;
    std::vector<std::string> ids;
    std::string root_caption;  // "" when the root gets none
  };
  // The ids are listed in map order, so "k" comes before "r" although "r" is created first. A
  // widget without an ID is recorded under the empty string. In the last case the element names
  // are L, T and G, so sections are found by position, and just the first widget of the first
  // section becomes the root.
  const Case cases[] = {
      {"an empty document", u8"<Layout/>", {}, ""},
      {"no group section", u8"<Layout><Widgets><W Type='TUIWindow' ID='r'/></Widgets></Layout>", {"r"}, ""},
      {"an empty widget section", Layout(u8"", u8"<r><Caption>x</Caption></r>"), {}, ""},
      {"no ID", Layout(u8"<W Type='TUIWindow'/>", u8""), {""}, ""},
      {"text and comments between elements",
       u8"<Layout>text<!-- c --><Widgets> a <W Type='TUIWindow' ID='r'>b<W Type='TUIButton' ID='k'/></W></Widgets>"
       u8"<Groups>x<r> y <Caption>z</Caption></r></Groups></Layout>",
       {"k", "r"},
       "z"},
      {"a property without text", Layout(u8"<W Type='TUIWindow' ID='r'/>", u8"<r><Caption/></r>"), {"r"}, ""},
      {"a property holding an element",
       Layout(u8"<W Type='TUIWindow' ID='r'/>", u8"<r><Caption><e/></Caption></r>"),
       {"r"},
       ""},
      {"further sections and roots",
       u8"<L><T><W Type='TUIWindow' ID='r'/><W Type='TUIWindow' ID='s'/></T><G><r><Caption>c</Caption></r></G>"
       u8"<X><W Type='TUIButton' ID='x'/></X></L>",
       {"r"},
       "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.text);
    std::vector<std::string> ids;
    for (const auto& [id, record] : controls) ids.push_back(id);
    EXPECT_EQ(ids, c.ids);
    if (auto it = controls.find("r"); it != controls.end()) {
      const std::string* caption = Native(*it->second->control)->Value("SetCaption");
      // A caption that was never set and one set to empty text count as the same here.
      EXPECT_EQ(caption != nullptr ? *caption : "", c.root_caption);
    }
    // The windows go first and the map after them. Records do not own their controls, so until the
    // map is cleared its pointers are stale, and left-over ids would spoil the next case.
    DeleteLayoutWindows(parent);
    controls.clear();
  }
}

TEST_F(FactoryTest, FindControlAnswersAMappedControlElseAFreshPlaceholderAfterAMessage) {
  Load(Layout(u8"<W Type='TUIWindow' ID='root'/>", u8""));
  // The list of shown messages is shared beyond this test, so it is emptied before counting.
  os::ClearMessageBoxes();
  // A mapped control is returned whatever class was asked for: "root" is a TUIWindow, yet the call
  // names TUIButton.
  EXPECT_EQ(factory.FindControl("login", &parent, "root", "TUIButton", &controls), Control("root"));
  EXPECT_TRUE(os::ShownMessageBoxes().empty());

  TUIWnd* first = factory.FindControl("login", &parent, "missing", "TUIButton", &controls);
  TUIWnd* again = factory.FindControl("login", &parent, "missing", "TUIButton", &controls);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(again, nullptr);
  // The placeholder is not entered in the map, so each call for a missing id makes another window
  // and shows another message.
  EXPECT_NE(first, again);
  EXPECT_NE(dynamic_cast<KOV_CLIENT::TUIButton*>(first), nullptr);
  EXPECT_EQ(first->GetParent(), &parent);
  EXPECT_EQ(*Native(*first)->Value("SetLayoutRect"), "0,300,300,0,0");
  EXPECT_EQ(*Native(*first)->Value("SetResourceID"), "red");
  EXPECT_EQ(controls.count("missing"), 0u);
  EXPECT_EQ(os::ShownMessageBoxes(),
            (std::vector<std::string>{"无法找到login中的missing", "无法找到login中的missing"}));

  // A class that is no widget: the message, and nothing to answer.
  EXPECT_EQ(factory.FindControl("login", &parent, "gone", "NoSuchWidget", &controls), nullptr);
  // The map may be null, which counts as not finding the id.
  EXPECT_EQ(factory.FindControl("login", &parent, "gone", "TUIWnd", nullptr), nullptr);
  // The two messages from before plus one for each failed class.
  EXPECT_EQ(os::ShownMessageBoxes().size(), 4u);
}

TEST_F(FactoryTest, GetParentControlAnswersTheControlOfTheParentNode) {
  TUILayout& layout =
      Load(Layout(u8"<W Type='TUIWindow' ID='root'><W Type='TUIWindow' ID='child'>"
                  u8"<W Type='TUIButton' ID='grandchild'/></W>"
                  u8"<W Type='TUIScrollBarContainerDD' ID='list'><W Type='TUIButton' ID='cell'/></W></W>",
                  u8""));
  struct Case {
    const char* id;
    TUIWnd* parent;
  };
  auto* list = dynamic_cast<KOV_CLIENT::TUIScrollBarContainerDD*>(Control("list"));
  ASSERT_NE(list, nullptr);
  // "root" answers null although its window does have a parent: the search follows the layout's
  // nodes, and the top node has none above it.
  const Case cases[] = {
      {"child", Control("root")},
      {"grandchild", Control("child")},
      {"root", nullptr},
      {"nobody", nullptr},
      // The window a container's children go in.
      {"cell", &list->ListWindow()},
  };
  for (const Case& c : cases) EXPECT_EQ(factory.GetParentControl(c.id, &controls, &layout), c.parent) << c.id;
  // A parent node without a recorded control.
  TUIControlMap without_root;
  // The parent node is found in the layout, but its id has no record in the empty map.
  EXPECT_EQ(factory.GetParentControl("child", &without_root, &layout), nullptr);
}

TEST_F(FactoryTest, ApplyPropertyGroupAppliesANamedGroupWithoutBinding) {
  TUILayout& layout =
      Load(Layout(u8"<W Type='TUIWindow' ID='root'><W Type='TUIRichView' ID='view'/>"
                  u8"<W Type='TUIScrollBar_Adv' ID='bar'/></W>",
                  u8"<later><ZLevel>7</ZLevel><BindScrollBar_RV>bar</BindScrollBar_RV></later>"));
  headless_host::NativeWindow* view = NativeOf("view");
  // The journal length is the measure: an unknown group name must add no entry.
  const std::size_t entries = journal().Entries().size();
  factory.ApplyPropertyGroup("nothing", Control("view"), &layout);
  EXPECT_EQ(journal().Entries().size(), entries);

  factory.ApplyPropertyGroup("later", Control("view"), &layout);
  EXPECT_EQ(*view->Value("SetZLevel"), "7");
  // "bar" was loaded and is in the fixture's map, but this call is given no map, so the binding is
  // skipped while ZLevel from the same group still applies.
  EXPECT_EQ(view->Value("BindScrollBar"), nullptr);
}

}  // namespace
}  // namespace kit_test

// The maps' order is plain byte order, also where texts differ past their
// first eight bytes, in a byte of the top half, or only in length.
TEST(TextOrder, IsPlainByteOrderAcrossTheEightByteSteps) {
  // "control_" and "abcdefgh" are exactly eight bytes long, so many pairs differ only after the
  // first step. The last literal is split in two because 'A' is a hex digit and would otherwise be
  // read as part of the \x80 escape.
  const std::vector<std::string> texts = {"",
                                          "a",
                                          "control",
                                          "control_",
                                          "control_1",
                                          "control_10",
                                          "control_2",
                                          "control_12345678",
                                          "control_123456789",
                                          "control_12345679",
                                          "control_20000000",
                                          "controm_",
                                          "control\x01",
                                          "control_\xFF",
                                          "\xC8\xB7\xB6\xA8 \xB0\xB4\xC5\xA5",
                                          "abcdefghABCDEFGH",
                                          "abcdefghABCDEFGI",
                                          "abcdefgh\x80",
                                          "abcdefgh\x80"
                                          "AAAAAAA"};
  const KOV_CLIENT::TUITextOrder order;
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      // The pairs include each text with itself, where a strict order must answer false. The
      // string_view side compares bytes as unsigned, so \x80 and \xFF sort after the letters.
      EXPECT_EQ(order(a, b), std::string_view(a) < std::string_view(b)) << '"' << a << "\" \"" << b << '"';
    }
  }
}
