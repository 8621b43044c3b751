// The tab container: tabs added, switched by their check signals (allowed,
// refused, locked, rechecked), shown by index, removed; the tab box's click
// report.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_tab_container.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using kit_test::KitTest;
using KOV_CLIENT::TUITabBox;
using KOV_CLIENT::TUITabContainer;
using KOV_CLIENT::TUIWindow;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

// Refuses every switch it hears of (while refuse is set) and keeps the
// indices it was asked about.
class SwitchListener final : public ISignalObserver {
 public:
  SwitchListener(bool& refuse, std::vector<int>& asked) : refuse_(refuse), asked_(asked) {}
  void OnSignal(CIStream& in) override {
    std::int64_t address = 0;
    int index = 0;
    in >> address >> index;
    asked_.push_back(index);
    if (refuse_) *reinterpret_cast<bool*>(static_cast<std::intptr_t>(address)) = false;
  }
  void Release() override { delete this; }

 private:
  bool& refuse_;
  std::vector<int>& asked_;
};

// A tab container with three tabs and their pages.
class TabContainerTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(parent.CreateTopLevel(ui), 0);
    ASSERT_EQ(tabs.CreateRegistered(&parent, 0), 0);
    tabs.Connect(wnd_signal::kTabSwitching, new SwitchListener(refuse, asked));
    for (int i = 0; i < 3; ++i) {
      boxes.push_back(std::make_unique<TUITabBox>());
      pages.push_back(std::make_unique<TUIWindow>());
      ASSERT_EQ(boxes[i]->CreateChild(&tabs), 0);
      ASSERT_EQ(pages[i]->CreateChild(&tabs), 0);
      boxes[i]->ShowWindow(false);
      ASSERT_EQ(tabs.AddTab(boxes[i].get(), pages[i].get()), i);
    }
  }
  // Per tab: checked or not, enabled or disabled, its page shown or hidden.
  std::string State() {
    std::string out;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      out += (i == 0 ? "" : " ");
      out += boxes[i]->IsChecked() ? "C" : "-";
      out += EnableState(*boxes[i]) == "disabled" ? "D" : "E";
      out += Native(*pages[i])->visible() ? "S" : "h";
    }
    return out;
  }
  // The user clicked tab index into state checked.
  void Click(int index, bool checked) {
    dynamic_cast<KOV_CLIENT::IUICheckBox&>(*boxes[index]->GetNativeWnd()).SetChecked(checked);
    ASSERT_TRUE(Native(*boxes[index])->Fire("CheckBoxData.callback_a"));
  }
  std::vector<std::string> TabReports() {
    std::vector<std::string> out;
    for (const auto& call : control->ObserverCalls())
      if (call.operation == "OnTabSelected" && call.window == &tabs) out.push_back(call.values);
    return out;
  }

  kit_test::PlainWnd parent;
  TUITabContainer tabs;
  std::vector<std::unique_ptr<TUITabBox>> boxes;
  std::vector<std::unique_ptr<TUIWindow>> pages;
  bool refuse = false;
  std::vector<int> asked;
};

TEST_F(TabContainerTest, TheFirstTabStartsCheckedAndDisabledWithItsPage) {
  EXPECT_EQ(State(), "CDS -Eh -Eh");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Native(*boxes[i])->visible()) << i;
    EXPECT_EQ(boxes[i]->GetInstanceID(), i);
    EXPECT_EQ(tabs.GetTab(i), boxes[i].get());
    EXPECT_EQ(tabs.GetPage(i), pages[i].get());
  }
  for (int index : {-1, 3}) {
    EXPECT_EQ(tabs.GetTab(index), nullptr);
    EXPECT_EQ(tabs.GetPage(index), nullptr);
  }
  // A missing tab or page adds nothing.
  TUITabBox box;
  TUIWindow page;
  EXPECT_EQ(tabs.AddTab(nullptr, &page), -1);
  EXPECT_EQ(tabs.AddTab(&box, nullptr), -1);
  EXPECT_EQ(tabs.TabCount(), 3);
  EXPECT_EQ(box.GetInstanceID(), page.GetInstanceID() - 1);
  // The container was told to the observer under its own name.
  bool registered = false;
  for (const auto& call : control->ObserverCalls())
    registered |= call.window == &tabs && call.values == "TUITabContainer";
  EXPECT_TRUE(registered);
}

TEST_F(KitTest, ATabContainerThatCouldNotBeCreatedIsNotRegistered) {
  kit_test::PlainWnd parent;
  ASSERT_EQ(parent.CreateTopLevel(ui), 0);
  answers().create_windows = false;
  TUITabContainer tabs;
  EXPECT_EQ(tabs.CreateRegistered(&parent, 0), -1);
  for (const auto& call : control->ObserverCalls()) EXPECT_NE(call.values, "TUITabContainer");
}

TEST_F(TabContainerTest, ACheckedTabSwitchesAfterAskingAndReportsEitherWay) {
  Click(1, true);
  EXPECT_EQ(asked, std::vector<int>{1});
  EXPECT_EQ(State(), "-Eh CDS -Eh");
  EXPECT_EQ(tabs.GetCurrent(), 1);
  EXPECT_EQ(TabReports(), std::vector<std::string>{"1"});
  // The tab box reports a click, not its state.
  ASSERT_FALSE(control->ObserverCalls().empty());
  const auto& click = control->ObserverCalls()[control->ObserverCalls().size() - 2];
  EXPECT_EQ(click.operation, "OnTabClicked");
  EXPECT_EQ(click.window, boxes[1].get());
  EXPECT_EQ(click.values, "1");
  // A check of the current tab changes and reports nothing.
  Click(1, true);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(TabReports().size(), 1u);
  EXPECT_EQ(State(), "-Eh CDS -Eh");
  // A refused switch keeps the page; the clicked tab stays as clicked.
  refuse = true;
  Click(2, true);
  EXPECT_EQ(asked, (std::vector<int>{1, 2}));
  EXPECT_EQ(State(), "-Eh CDS CEh");
  EXPECT_EQ(tabs.GetCurrent(), 1);
  EXPECT_EQ(TabReports(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(TabContainerTest, TheSwitchSignalCarriesTheAllowedFlagsAddressInAll64Bits) {
  signals.Watch(tabs, wnd_signal::kTabSwitching);
  Click(2, true);
  ASSERT_EQ(signals.emissions().size(), 1u);
  const std::vector<std::uint8_t>& payload = signals.emissions()[0].payload;
  ASSERT_EQ(payload.size(), 12u);
  std::int64_t address;
  std::memcpy(&address, payload.data(), sizeof address);
  EXPECT_NE(address, 0);
  EXPECT_EQ(std::vector<std::uint8_t>(payload.begin() + 8, payload.end()), kit_test::Bytes(2));
}

TEST_F(TabContainerTest, ALockedContainerUnchecksAnotherTabAtOnce) {
  tabs.SetLocked(true);
  Click(2, true);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(TabReports().empty());
  EXPECT_EQ(State(), "CDS -Eh -Eh");
}

TEST_F(TabContainerTest, AnUncheckedCurrentTabIsCheckedAgainOnlyWithRecheck) {
  Click(0, false);
  EXPECT_EQ(State(), "-DS -Eh -Eh");
  tabs.SetRecheck(true);
  Click(0, false);
  EXPECT_EQ(State(), "CDS -Eh -Eh");
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(TabReports().empty());
}

TEST_F(TabContainerTest, ShowTabSwitchesSilentlyAndRepeatsOnlyWhenForced) {
  tabs.ShowTab(2, false);
  EXPECT_EQ(State(), "-Eh -Eh CDS");
  EXPECT_EQ(tabs.GetCurrent(), 2);
  const std::size_t entries = journal().Entries().size();
  tabs.ShowTab(2, false);
  EXPECT_EQ(journal().Entries().size(), entries);
  tabs.ShowTab(2, true);
  EXPECT_GT(journal().Entries().size(), entries);
  EXPECT_EQ(State(), "-Eh -Eh CDS");
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(TabReports().empty());
  // A tab that does not exist releases the current one and becomes current.
  tabs.ShowTab(5, false);
  EXPECT_EQ(State(), "-Eh -Eh -Eh");
  EXPECT_EQ(tabs.GetCurrent(), 5);
}

TEST_F(TabContainerTest, RemoveAllTabsHidesEverythingAndCutsTheCheckSignals) {
  tabs.ShowTab(1, false);
  tabs.RemoveAllTabs();
  EXPECT_EQ(tabs.TabCount(), 0);
  EXPECT_EQ(tabs.GetCurrent(), 0);
  EXPECT_EQ(tabs.GetTab(0), nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Native(*boxes[i])->visible()) << i;
    EXPECT_FALSE(Native(*pages[i])->visible()) << i;
  }
  // A later check reaches nothing.
  signals.Watch(*boxes[2], wnd_signal::kCheckEventA);
  Click(2, true);
  EXPECT_EQ(signals.emissions().size(), 1u);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(TabReports().empty());
  EXPECT_FALSE(Native(*pages[2])->visible());
  // The tabs can be added again, numbered from 0.
  EXPECT_EQ(tabs.AddTab(boxes[2].get(), pages[2].get()), 0);
  EXPECT_EQ(boxes[2]->GetInstanceID(), 0);
}

}  // namespace
