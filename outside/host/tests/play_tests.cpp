// The scripted player: play files refused where they are wrong, and each
// kind of step holding, waiting and failing against a headless window
// manager and a UI-main control that records what it was asked to send.
#include "host/headless_play.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/headless_host.h"
#include "host/headless_ui.h"
#include "host/ui_controls.h"
#include "uimain/frame_signals.h"
#include "uimain/uimain_stand_in.h"

namespace {

using headless_host::PlayRunner;
using KOV_CLIENT::IUIWnd;

// The UI-main control as a play uses it: the signals sent, and what the
// stage writes back through a signal's last value (an address).
class UIMain final : public KOV_CLIENT::IUIMainStandIn {
 public:
  // One signal as it went out: its number and its packed values. Tests compare the bytes with
  // those FrameSignalArgs packs, so the order and width of the values are checked too.
  struct Sent {
    int signal;
    std::string bytes;
  };
  bool EmitFrameSignal(int signal, const std::string& bytes) override {
    // Without a frame the signal is refused and not recorded; the step that sends it tries again
    // on later frames.
    if (!has_frame) return false;
    sent.push_back({signal, bytes});
    // Called while the sender is still waiting, so what it writes through an address in bytes is
    // there when the sender reads the answer.
    if (answer) answer(signal, bytes);
    return true;
  }
  bool EmitFocusSignal(bool enable) override {
    // Recorded as signal 0 with one byte, 1 or 0, and without asking has_frame.
    sent.push_back({0, std::string(1, enable ? '\1' : '\0')});
    return true;
  }
  // The address in a signal's last 8 bytes.
  template <class T>
  static T* AddressIn(const std::string& bytes) {
    std::uint64_t address = 0;
    // Copied with memcpy because the address may sit at any offset in the string. The signal must
    // hold at least 8 bytes, and its last 8 must be the address of a living object of type T in
    // this process.
    std::memcpy(&address, bytes.data() + bytes.size() - 8, 8);
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(address));
  }

  bool has_frame = true;
  std::vector<Sent> sent;
  // May be empty, in which case signals are recorded and nothing is written back.
  std::function<void(int, const std::string&)> answer;

  // This and the other methods that do nothing or return a fixed value are there only because the
  // interface asks for them.
  std::vector<std::string> Journal() override { return {}; }
  void ClearJournal() override {}
  int ModuleUpdates() override { return 0; }
  int FrameUpdates() override { return 0; }
  int DownloadValue() override { return 0; }
  void HoldSwitchAnswer(int, bool) override {}
  bool AnswerSwitch(int) override { return false; }
  void SetAResourceName(int, const std::string&) override {}
  bool SetTest(const std::string& question, bool yes) override {
    // Questions and the plain setters write into one list, so a test can check the order across
    // both kinds.
    answers.push_back(question + "=" + (yes ? "1" : "0"));
    return true;
  }
  void SetReturnMode(int mode) override { answers.push_back("ReturnMode=" + std::to_string(mode)); }
  void SetActiveStatus(int status) override { answers.push_back("ActiveStatus=" + std::to_string(status)); }
  void SetChannelMode(int mode) override { answers.push_back("ChannelMode=" + std::to_string(mode)); }
  std::vector<std::string> answers;
  void SetCompanion(bool) override {}
  void SetClientInfo(const KOV_CLIENT::FrameClientInfo&) override {}
  void SetPendingScenes(const std::vector<std::string>&) override {}
  void SetSimpleGcom(bool) override {}
  void SetSimpleGcomEvent(int, const KOV_CLIENT::SimpleGcomEventInfo&) override {}
  void SetSimpleGcomIds(std::uint32_t, std::uint32_t) override {}
  void SetSwitchCover(bool) override {}
  void SetFocusDispatcher(bool) override {}
  const void* HostWindowMapSeen() override { return nullptr; }
  const void* MusicHubSeen() override { return nullptr; }
};

// Tasks run when the test says, as the scheduler's next pass would.
class World final : public headless_host::PlayWorld {
 public:
  int UIStatus() override { return status; }
  headless_host::UIControl* UI() override { return ui; }
  KOV_CLIENT::IUIMainStandIn* UIMain() override { return ui_main; }
  bool StartTask(std::function<void()> body) override {
    // Only queued: the step that started the task stays open until the test calls RunTasks and
    // then gives the play another frame.
    tasks.push_back(std::move(body));
    return true;
  }
  std::string PlayingSong() override { return song; }
  void RunTasks() {
    // The queue is emptied before the first task runs. A task that starts another one thus adds it
    // to the new, empty queue for the next pass and does not change the list being walked.
    for (auto& task : std::exchange(tasks, {})) task();
  }

  int status = 0;
  std::string song;
  // Null stands for a part that is not there yet; a test may set or clear either pointer between
  // frames.
  headless_host::UIControl* ui = nullptr;
  KOV_CLIENT::IUIMainStandIn* ui_main = nullptr;
  std::vector<std::function<void()>> tasks;
};

// Global because the window callbacks are plain functions with no place for a test's own data.
std::vector<std::string> g_heard;
// Names the window by its native ID. The IDs count up from 1 in the order a test makes its
// windows, so wnd2 is the second one made.
void Clicked(IUIWnd* window) { g_heard.push_back("click wnd" + std::to_string(window->GetNativeID())); }

// Ties a play to a headless window manager. Make builds the windows, Start parses the text and
// puts a runner on it, Frames drives the runner, and each finished step adds its sentence to
// lines. The runner reaches the windows, the UI status and the signals only through world, so a
// test steers a play by changing world or ui_main between two calls of Frames.
class PlayTest : public ::testing::Test {
 protected:
  PlayTest() {
    // The list is global and would otherwise still hold what the test before heard.
    g_heard.clear();
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    // Needs wm, which the factory has just written.
    world.ui = headless_host::ControlOf(wm);
    world.ui_main = &ui_main;
  }
  // A window of kind named name (its ID) under parent, width by height at (x, y).
  IUIWnd* Make(int kind, const wchar_t* name, IUIWnd* parent = nullptr, int x = 0, int y = 0, int width = 10,
               int height = 10) {
    // Button data is used for whatever kind is asked for, so the click callback is set on plain
    // windows too; a click that lands on the wrong window may thus be heard.
    KOV_CLIENT::ButtonData data;
    std::wcsncpy(data.name, name, KOV_CLIENT::kWideChars - 1);
    data.click_callback = &Clicked;
    // Holds the size only, with its corner at 0. The place comes from MoveTo below and counts from
    // the parent's corner.
    data.rect = KOV_CLIENT::UIRect{0, height, width, 0};
    IUIWnd* window = wm->CreateWindow(kind, &data, parent);
    const KOV_CLIENT::UIPoint place{x, y};
    window->MoveTo(&place);
    return window;
  }
  // Reads text as a play; the test fails when it is refused.
  void Start(const std::string& text) {
    headless_host::PlayProblem problem;
    headless_host::PlaySteps steps = headless_host::ParsePlay(text, ".", &problem);
    // An empty list of steps is how ParsePlay refuses a text. ASSERT leaves only this function, so
    // runner stays as it was, null before a test's first play.
    ASSERT_FALSE(steps.empty()) << problem.line << ":" << problem.column << ": " << problem.what;
    runner =
        std::make_unique<PlayRunner>(std::move(steps), world, [this](const std::string& l) { lines.push_back(l); });
  }
  // The default of 100 ms makes timeouts easy to count: 0.3 s is three frames, 0.5 s five.
  void Frames(int count, int ms = 100) {
    for (int i = 0; i < count; ++i) runner->Frame(ms);
  }
  PlayRunner::State State() const { return runner->state(); }

  headless_host::Host host;
  KOV_CLIENT::HostUI* wm = nullptr;
  UIMain ui_main;
  World world;
  std::unique_ptr<PlayRunner> runner;
  std::vector<std::string> lines;
};

TEST(PlayFile, AWrongPlayIsRefusedWithTheLineAndColumnOfItsStep) {
  struct Case {
    const char* text;
    int line, column;
    const char* what;
  };
  // Lines and columns count from 1 and point at the step's opening bracket. <play> takes six
  // characters, so a step right after it is at column 7. In the last case the comment takes eleven
  // more, 6 and 11 make 17, and the step is at 18.
  const Case cases[] = {
      {"<play>\n  <wait status=\"74\">\n</play>", 3, 3, "no XML: Start-end tags mismatch"},
      {"<plays/>", 1, 1, "<plays> is no <play>"},
      {"<play>\n</play>", 1, 1, "the play has no step"},
      {"<play>\n  <jump/>\n</play>", 2, 3, "<jump> is no step (wait, press, type, pointer, signal, answer, sleep)"},
      {"<play><press button=\"x\" colour=\"red\"/></play>", 1, 7, "<press> takes no attribute colour"},
      {"<play><press button=\"x\">go</press></play>", 1, 7, "<press> holds nothing"},
      {"<play>go<sleep seconds=\"1\"/></play>", 1, 7, "text between the steps"},
      {"<play><sleep frames=\"-1\"/></play>", 1, 7, "<sleep>: frames=\"-1\" is no whole number from 0 to 5184000"},
      {"<play><sleep frames=\"2\" seconds=\"1\"/></play>", 1, 7, "<sleep> takes no attribute seconds"},
      {"<play><type into=\"box\"/></play>", 1, 7, "<type> wants text=\"<text>\""},
      {"<play><wait status=\"7x\"/></play>", 1, 7, "<wait>: status=\"7x\" is no whole number from 0 to 255"},
      {"<play><wait status=\"7\" window=\"w\"/></play>", 1, 7, "<wait> wants one of status"},
      {"<play><wait/></play>", 1, 7, "<wait> wants one of status"},
      {"<play><wait music=\"0\"/></play>", 1, 7, "<wait>: music=\"0\" is no whole number from 1"},
      {"<play><wait window=\"w\" shown=\"0\" filled=\"1\"/></play>", 1, 7, "a window that hides holds no text"},
      {"<play><wait window=\"w\" shown=\"0\" text=\"a\"/></play>", 1, 7, "a window that hides holds no text"},
      {"<play><wait window=\"w\" filled=\"1\" text=\"a\"/></play>", 1, 7, "<wait> wants one of filled"},
      {"<play><wait window=\"w\" except=\"a\"/></play>", 1, 7, "except=\"...\" goes with filled=\"1\""},
      {"<play><press button=\"a//b\"/></play>", 1, 7, "the window 'a//b' has an empty name"},
      {"<play><press button=\"#2\"/></play>", 1, 7, "'#2' is no child number"},
      {"<play><press button=\"a/#0\"/></play>", 1, 7, "'#0' is no child number"},
      {"<play><press button=\"b\" timeout=\"-1\"/></play>", 1, 7, "timeout=\"-1\" is no number of seconds"},
      {"<play><pointer do=\"hover\" x=\"1\" y=\"1\"/></play>", 1, 7, "do=\"hover\" is none of move, click and drag"},
      {"<play><pointer do=\"move\" x=\"1\"/></play>", 1, 7, "<pointer> wants y=\"<a whole number>\""},
      {"<play><pointer do=\"move\"/></play>", 1, 7, "<pointer> wants x=\"...\" y=\"...\" on the screen"},
      {"<play><pointer do=\"drag\" x=\"1\" y=\"1\"/></play>", 1, 7, "<pointer> wants to_x="},
      {"<play><pointer do=\"move\" x=\"1\" y=\"1\" button=\"left\"/></play>", 1, 7,
       "<pointer> takes no attribute button"},
      {"<play><pointer do=\"click\" x=\"1\" y=\"1\" button=\"middle\"/></play>", 1, 7, "is neither left nor right"},
      {"<play><signal name=\"dance\"/></play>", 1, 7, "<signal>: no signal is named dance (release_login_windows,"},
      {"<play><signal name=\"game_over\" leave=\"33\"/></play>", 1, 7, "<signal> wants status=\"<a whole number>\""},
      {"<play><signal name=\"room_flag\" flag=\"2\"/></play>", 1, 7, "flag=\"2\" is no whole number from 0 to 1"},
      {"<play><signal name=\"play_record\" record=\"no_such_record.xml\"/></play>", 1, 7,
       "<signal>: cannot read record ./no_such_record.xml: No such file or directory"},
      {"<play><answer name=\"Mood\" value=\"1\"/></play>", 1, 7,
       "<answer>: the UI-main module answers nothing named Mood (ReturnMode, ActiveStatus, ChannelMode, "
       "IsCampusAdventureOpen,"},
      {"<play><answer name=\"IsWorldBossOpen\" value=\"2\"/></play>", 1, 7,
       "IsWorldBossOpen is a question, answered 0 or 1, not 2"},
      {"<play><answer name=\"ReturnMode\"/></play>", 1, 7, "<answer> wants value="},
      // Columns count characters, not bytes.
      {"<play><!-- 开始 --><sleep/></play>", 1, 18, "<sleep> wants seconds=\"<seconds>\""},
  };
  for (const Case& c : cases) {
    headless_host::PlayProblem problem;
    EXPECT_TRUE(headless_host::ParsePlay(c.text, ".", &problem).empty()) << c.text;
    EXPECT_EQ(problem.line, c.line) << c.text;
    EXPECT_EQ(problem.column, c.column) << c.text;
    // Only a part has to match, so a case names what matters and leaves out the rest, such as the
    // long list of signal names.
    EXPECT_NE(problem.what.find(c.what), std::string::npos) << c.text << "\n" << problem.what;
  }
}

TEST(PlayFile, AFileThatCannotBeReadIsSaid) {
  headless_host::PlayProblem problem;
  EXPECT_TRUE(headless_host::LoadPlayFile("no_such_play.xml", &problem).empty());
  EXPECT_EQ(problem.what, "cannot read the play: No such file or directory");
  // The current folder can be opened but is no file, so it needs a message of its own.
  EXPECT_TRUE(headless_host::LoadPlayFile(".", &problem).empty());
  EXPECT_EQ(problem.what, "cannot read the play: it is a directory");
}

TEST_F(PlayTest, StepsRunInOrderEachSayingItHeldAndTheFirstFailureEndsThePlay) {
  Start(R"(<play>
    <wait status="74" timeout="1"/>
    <sleep seconds="0.25"/>
    <wait status="75" timeout="0.5"/>
    <sleep seconds="1"/>
  </play>)");
  // 300 ms of the first step's 1 s, so it is still waiting. In the next frame the status is 74 and
  // it holds.
  Frames(3);
  EXPECT_EQ(State(), PlayRunner::State::kRunning);
  world.status = 74;
  Frames(1);
  // One frame finishes one step at most: the sleep behind it has not been reported yet.
  EXPECT_EQ(lines, std::vector<std::string>{"step 1 wait for UI status 74: ok"});
  Frames(2);
  EXPECT_EQ(lines.size(), 1u);  // 200 ms of its 250
  // 300 ms have now passed, which covers the 250, and the sleep holds. The five frames after it
  // use up the 0.5 s of the third step.
  Frames(1);
  Frames(5);
  EXPECT_EQ(State(), PlayRunner::State::kFailed);
  EXPECT_EQ(lines, (std::vector<std::string>{"step 1 wait for UI status 74: ok", "step 2 sleep 0.25 s: ok",
                                             "step 3 wait for UI status 75: failed: timed out after 0.5 s: the UI "
                                             "status is 74"}));
  // The same sentence as in the log but without the word failed, for a caller that reports the
  // failure itself.
  EXPECT_EQ(runner->failure(), "step 3 wait for UI status 75: timed out after 0.5 s: the UI status is 74");
  // A failed play stays where it is: twenty more frames neither try the step again nor reach the
  // last sleep.
  Frames(20);
  EXPECT_EQ(lines.size(), 3u);
}

// A sleep in frames counts the frames however long each took: the game's
// scene steps a frame's time a frame.
TEST_F(PlayTest, ASleepOfFramesHoldsAfterThatManyFramesWhateverTheirLength) {
  Start(R"(<play><sleep frames="3"/><sleep frames="0"/><wait status="74" timeout="0.1"/></play>)");
  // Thirty seconds in three frames do not end the sleep; the short fourth frame, coming after
  // three whole ones, does.
  Frames(3, 10000);
  EXPECT_TRUE(lines.empty());
  Frames(1, 1);
  EXPECT_EQ(lines, std::vector<std::string>{"step 1 sleep 3 frames: ok"});
  // A sleep of 0 frames still takes a frame of its own, as each frame finishes one step at most.
  Frames(1);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "step 2 sleep 0 frames: ok");
}

// A song plays when the host's music player has its file under way,
// whether from the store or a URL's file on the download server.
TEST_F(PlayTest, AMusicWaitHoldsOnceItsSongPlays) {
  Start(R"(<play>
    <wait music="90000001"/>
    <wait music="90000002" timeout="0.3"/>
  </play>)");
  // The wanted number is the beginning of this one, 900000011 against 90000001, so the wait has to
  // compare the whole name and must not hold here.
  world.song = "../resources/audio/Music/900000011.ogg";
  Frames(2);
  EXPECT_TRUE(lines.empty());
  world.song = "../resources/audio/Music/90000001.ogg";
  // The first frame ends step 1, the next three use up the 0.3 s of step 2, and the last one
  // changes nothing.
  Frames(5);
  EXPECT_EQ(lines, (std::vector<std::string>{"step 1 wait for song 90000001 to play: ok",
                                             "step 2 wait for song 90000002 to play: failed: timed out after 0.3 s: "
                                             "the song playing is 90000001"}));
}

TEST_F(PlayTest, APlayTheRunEndsBeforeFailsAtItsStep) {
  Start(R"(<play><wait window="home"/></play>)");
  Frames(2);
  // The step that is waiting fails with what it was still missing, so the log says why even though
  // its own timeout had not run out.
  runner->EndRun();
  EXPECT_EQ(lines, std::vector<std::string>{"step 1 wait for window home: failed: the run ended first: no window "
                                            "home shows"});
}

TEST_F(PlayTest, WindowWaitsFollowWhatShows) {
  IUIWnd* room = Make(16, L"room");
  // Has no name, so the play can reach it only by number: room/#1 is the first child of room,
  // counted from 1.
  IUIWnd* list = Make(16, L"", room);
  Make(16, L"", room);
  KOV_CLIENT::EditBoxData box_data;
  std::wcsncpy(box_data.name, L"nick", KOV_CLIENT::kWideChars - 1);
  IUIWnd* box = wm->CreateWindow(2, &box_data, room);
  KOV_CLIENT::WndData view_data;
  std::wcsncpy(view_data.name, L"tip", KOV_CLIENT::kWideChars - 1);
  // Two rich views of one name: a text counts in either.
  wm->CreateWindow(27, &view_data, room);
  IUIWnd* view = wm->CreateWindow(27, &view_data, room);
  auto* edit = dynamic_cast<KOV_CLIENT::IUIEditBox*>(box);
  // The text that except names. The third step must not take it for something the player has
  // typed.
  edit->SetText(L"hint");
  Start(R"(<play>
    <wait window="room/#1"/>
    <wait window="room/#1" shown="0"/>
    <wait window="room/nick" filled="1" except="hint"/>
    <wait window="room/tip" text="已断开"/>
    <wait window="room/tip" text="已断开!" timeout="0.3"/>
  </play>)");
  Frames(1);
  list->Show(false);
  // The first of these frames sees the list hidden and ends step 2. In the others step 3 finds
  // only the hint and goes on waiting.
  Frames(3);
  // The text it held from the start does not count.
  EXPECT_EQ(lines.size(), 2u);
  edit->SetText(L"\x5c0f\x660e");
  Frames(2);
  // A rich view holds what was appended since it was last cleared.
  auto* rich = dynamic_cast<KOV_CLIENT::I_UIRichView*>(view);
  // Only the first two of the three characters awaited; step 4 does not hold on a part of its
  // text.
  rich->AppendText(L"\x5df2\x65ad", false);
  Frames(2);
  EXPECT_EQ(lines.size(), 3u);
  // Completes the text over two calls, in the second of the two views named tip. Step 4 then
  // holds, and step 5, which wants one character more, runs out of its 0.3 s.
  rich->AppendText(L"\x5f00", false);
  Frames(5);
  EXPECT_EQ(lines, (std::vector<std::string>{"step 1 wait for window room/#1: ok",
                                             "step 2 wait for window room/#1 to hide: ok",
                                             "step 3 wait for window room/nick to hold text other than \"hint\": ok",
                                             "step 4 wait for window room/tip to hold \"已断开\": ok",
                                             "step 5 wait for window room/tip to hold \"已断开!\": failed: timed "
                                             "out after 0.3 s: window room/tip holds no text"}));
}

void Checked(IUIWnd* window) {
  // For check boxes only: the cast gives null for another kind of window, and the next line uses
  // it unchecked.
  auto* box = dynamic_cast<KOV_CLIENT::IUICheckBox*>(window);
  g_heard.push_back("check wnd" + std::to_string(window->GetNativeID()) + (box->IsChecked() ? " on" : " off"));
}

TEST_F(PlayTest, PressClicksAButtonOrACheckBoxOnceItShowsAndFailsOnAnythingElse) {
  IUIWnd* start = Make(3, L"start");
  // Hidden, so the press has to wait; the two frames below pass without a click.
  start->Show(false);
  KOV_CLIENT::CheckBoxData check_data;
  std::wcsncpy(check_data.name, L"suit", KOV_CLIENT::kWideChars - 1);
  check_data.callback_a = &Checked;
  wm->CreateWindow(5, &check_data, nullptr);
  Make(16, L"panel");
  Start(R"(<play><press button="start"/><press button="suit"/><press button="suit"/><press button="panel"/></play>)");
  Frames(2);
  EXPECT_TRUE(g_heard.empty());
  start->Show(true);
  // Start is pressed first, then the box twice, on and off again. The panel shows but is of the
  // wrong kind, so its press fails at once and does not wait for a timeout.
  Frames(5);
  // The box turns over before it tells.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"click wnd1", "check wnd2 on", "check wnd2 off"}));
  EXPECT_EQ(lines, (std::vector<std::string>{"step 1 press start: ok", "step 2 press suit: ok", "step 3 press suit: ok",
                                             "step 4 press panel: failed: panel (wnd3) is no button or check box "
                                             "but a window of kind 16"}));
}

TEST_F(PlayTest, ThePlayersInputWaitsWhileTheHostTakesNone) {
  // 50 by 20 at the corner of the screen, so that the pointer step's (30,15) falls inside it.
  Make(3, L"start", nullptr, 0, 0, 50, 20);
  KOV_CLIENT::EditBoxData data;
  std::wcsncpy(data.name, L"nick", KOV_CLIENT::kWideChars - 1);
  IUIWnd* box = wm->CreateWindow(2, &data, nullptr);
  Start(R"(<play>
    <press button="start"/>
    <type into="nick" text="ab"/>
    <pointer do="click" x="30" y="15"/>
    <press button="start" timeout="0.3"/>
  </play>)");
  for (int step = 0; step < 3; ++step) {
    wm->SetInputBlocked(true);
    // Half a second with input blocked, in which the step must not act, fail or be skipped.
    Frames(5);
    wm->SetInputBlocked(false);
    // A press and a typed text each take one frame. A click of the pointer takes three: move,
    // button down, button up.
    Frames(step == 2 ? 3 : 1);
  }
  // One click comes from the press and one from the pointer step, and none from the blocked
  // frames.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"click wnd1", "click wnd1"}));
  EXPECT_EQ(std::wstring(dynamic_cast<KOV_CLIENT::IUIEditBox*>(box)->GetText()), L"ab");
  EXPECT_EQ(lines.size(), 3u);
  wm->SetInputBlocked(true);
  Frames(3);
  EXPECT_EQ(lines.back(),
            "step 4 press start: failed: timed out after 0.3 s: the host takes no input (SetInputBlocked)");
}

TEST_F(PlayTest, PressPlayWaitsAsLongAsTheRunLasts) {
  // Built directly, without ParsePlay, from the name of a single button.
  runner = std::make_unique<PlayRunner>(headless_host::PressPlay("开始/游戏"), world,
                                        [this](const std::string& l) { lines.push_back(l); });
  // 100 seconds of frames with no such button, and the step has still not timed out.
  Frames(1000);
  EXPECT_EQ(State(), PlayRunner::State::kRunning);
  // The slash is part of the name. PressPlay has to look for the whole name and must not split it
  // into a parent and a child.
  Make(3, L"开始/游戏");
  Frames(1);
  EXPECT_EQ(lines, std::vector<std::string>{"step 1 press 开始/游戏: ok"});
}

TEST_F(PlayTest, TypeFillsAnEditBoxAndKeepsTheTextOutOfTheLog) {
  KOV_CLIENT::EditBoxData data;
  std::wcsncpy(data.name, L"nick", KOV_CLIENT::kWideChars - 1);
  IUIWnd* box = wm->CreateWindow(2, &data, nullptr);
  Make(3, L"go");
  Start(R"(<play><type into="nick" text="小明"/><type into="go" text="x"/></play>)");
  Frames(2);
  // Compared by code points, the same two characters the play gives as UTF-8.
  EXPECT_EQ(std::wstring(dynamic_cast<KOV_CLIENT::IUIEditBox*>(box)->GetText()), L"\x5c0f\x660e");
  // The log gives only the number of characters, 2 here and not the 6 bytes they take in UTF-8.
  // The second step names a button, so it fails at once with the kind it found.
  EXPECT_EQ(lines, (std::vector<std::string>{"step 1 type 2 characters into nick: ok",
                                             "step 2 type 1 character into go: failed: go (wnd2) is no edit box but "
                                             "a window of kind 3"}));
}

TEST_F(PlayTest, PointerStepsGoThroughTheHostsPointerPath) {
  IUIWnd* page = Make(16, L"page", nullptr, 100, 100, 400, 300);
  Make(3, L"ok", page, 200, 100, 80, 20);  // at (300,200) on the screen
  // The first click is given in the page's coordinates: (210,110) from a page at (100,100) is
  // (310,210) on the screen. That lies within ok, which covers 300 to 380 by 200 to 220, so the
  // button hears it and not the page.
  Start(R"(<play>
    <pointer do="click" at="page" x="210" y="110"/>
    <pointer do="click" at="ok" button="right"/>
    <pointer do="move" at="page" x="-200" y="0"/>
  </play>)");
  Frames(2);
  EXPECT_TRUE(g_heard.empty());  // moved, then the button down
  Frames(1);
  EXPECT_EQ(g_heard, std::vector<std::string>{"click wnd2"});
  // Three frames for the right click and one for the move, which points at (-200,0) from
  // (100,100), that is (-100,100), off the screen.
  Frames(4);
  EXPECT_EQ(g_heard.size(), 1u);  // the right button clicks nothing
  EXPECT_EQ(lines,
            (std::vector<std::string>{"step 1 click the left button at (210,110) of page: ok",
                                      "step 2 click the right button at the centre of ok: ok",
                                      "step 3 move the pointer to (-200,0) of page: failed: no window lies under "
                                      "(-100,100) on the screen"}));
}

TEST_F(PlayTest, ADragMovesInStepsFromItsStartToItsEnd) {
  Make(16, L"scene", nullptr, 0, 0, 1000, 1000);
  Start(R"(<play><pointer do="drag" at="scene" x="100" y="100" to_x="180" to_y="20"/></play>)");
  Frames(1);
  EXPECT_EQ(world.ui->WindowAt(100, 100)->id(), 1);
  // More frames than the drag needs; the test fixes where it ends, not how many steps it takes.
  Frames(20);
  EXPECT_EQ(lines,
            std::vector<std::string>{"step 1 drag with the left button from (100,100) to (180,20) of scene: ok"});
  // The pointer rests at the drag's end.
  Make(16, L"probe", nullptr, 180, 20, 0, 0);
  world.ui->PointerButton(0, true);
  // The probe was made 0 by 0 at (180,20), above the scene. If the pointer rested anywhere else,
  // the release would answer the scene, whose ID is 1.
  EXPECT_EQ(world.ui->PointerButton(0, false)->id(), 2);
}

TEST_F(PlayTest, SignalsGoOutWithTheirValuesOnceTheFrameIsThere) {
  // The signal steps wait while there is no frame: two frames pass and nothing has been sent.
  ui_main.has_frame = false;
  Start(R"(<play>
    <signal name="game_over" leave="33" status="13"/>
    <signal name="lost_focus_enable" flag="1"/>
    <signal name="switch_channel" server_kind="1" server="10001" channel="2" text="hi"/>
  </play>)");
  Frames(2);
  EXPECT_TRUE(ui_main.sent.empty());
  ui_main.has_frame = true;
  ui_main.answer = [](int signal, const std::string& bytes) {
    // Writes an error into the place whose address the signal carries. The other signals get no
    // answer and need none here.
    if (signal == KOV_CLIENT::frame_signal::kSwitchChannel) *UIMain::AddressIn<std::int32_t>(bytes) = 1000;
  };
  Frames(3);
  // The third step has started but its signal has not gone out, since it is sent from a task and
  // not from the frame itself.
  ASSERT_EQ(ui_main.sent.size(), 2u);
  EXPECT_EQ(ui_main.sent[0].signal, KOV_CLIENT::frame_signal::kGameOver);
  EXPECT_EQ(ui_main.sent[0].bytes, KOV_CLIENT::FrameSignalArgs().U32(33).U32(13).Bytes());
  EXPECT_EQ(ui_main.sent[1].bytes, std::string(1, '\1'));
  // The channel switch waits for its task.
  EXPECT_EQ(world.tasks.size(), 1u);
  world.RunTasks();
  // The task has sent the signal and stored the answer; it takes another frame for the step to
  // look at it and fail.
  Frames(1);
  ASSERT_EQ(ui_main.sent.size(), 3u);
  // What the play leaves out goes as 0, here the mode. The user ID holds the kind of server and
  // the server's number.
  const std::string values = KOV_CLIENT::FrameSignalArgs().UserId(1, 10001).U32(2).U32(0).Text("hi").Bytes();
  EXPECT_EQ(ui_main.sent[2].bytes.substr(0, values.size()), values);
  // The 8 bytes behind the values are the address for the answer. It differs from run to run, so
  // only its length is checked.
  EXPECT_EQ(ui_main.sent[2].bytes.size(), values.size() + 8);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "step 1 signal game_over leave=33 status=13: ok", "step 2 signal lost_focus_enable flag=1: ok",
                       "step 3 signal switch_channel server_kind=1 server_zone=0 server_name= server=10001 "
                       "channel=2 mode=0 text=hi: failed: the stage answered 1000, not 0"}));

  // A named server is its name's first seven bytes, the first the highest.
  ui_main.answer = nullptr;
  Start(R"(<play><signal name="switch_channel" server_kind="156" server_name="GCOM100" mode="5"/></play>)");
  Frames(1);
  world.RunTasks();
  // G, C, O, M, 1, 0, 0 are 47, 43, 4F, 4D, 31, 30, 30; the lowest byte is left at 0.
  const std::int64_t gcom100 = 0x47434F4D31303000;
  const std::string named = KOV_CLIENT::FrameSignalArgs().UserId(156, gcom100).U32(0).U32(5).Text("").Bytes();
  // The sent list carries on from the first play, so the new signal is the fourth, at index 3.
  ASSERT_EQ(ui_main.sent.size(), 4u);
  EXPECT_EQ(ui_main.sent[3].bytes.substr(0, named.size()), named);
}

TEST_F(PlayTest, ASignalsAnswerDecidesWhetherItHeld) {
  // Static so that the lambda can use it without a capture. Only its address counts, as a window
  // that is not null.
  static int window;
  ui_main.answer = [](int signal, const std::string& bytes) {
    // The status is the signal's first value, low byte first, so bytes[0] is enough to tell 74
    // from 13. For 13 nothing is written, the window stays null and the third step fails.
    if (signal == KOV_CLIENT::frame_signal::kGetStateWindow && bytes[0] == 74)
      *UIMain::AddressIn<void*>(bytes) = &window;
    if (signal == KOV_CLIENT::frame_signal::kRequestInRoundModule) *UIMain::AddressIn<bool>(bytes) = true;
  };
  Start(R"(<play>
    <signal name="get_state_window" status="74"/>
    <signal name="request_in_round_module"/>
    <signal name="get_state_window" status="13"/>
  </play>)");
  Frames(3);
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "step 1 signal get_state_window status=74: ok", "step 2 signal request_in_round_module value=0: ok",
                "step 3 signal get_state_window status=13: failed: the stage gave no window for status 13"}));
}

TEST_F(PlayTest, AnswersGoToTheUIMainModuleOnceItIsThere) {
  // Stands for a module not loaded yet: the first answer waits through three frames and is given
  // only once the module is there.
  world.ui_main = nullptr;
  Start(R"(<play>
    <answer name="ReturnMode" value="3"/>
    <answer name="IsWorldBossOpen" value="1"/>
    <answer name="ActiveStatus" value="70"/>
    <answer name="ChannelMode" value="2" timeout="0.2"/>
  </play>)");
  Frames(3);
  EXPECT_TRUE(ui_main.answers.empty());
  world.ui_main = &ui_main;
  Frames(3);
  EXPECT_EQ(ui_main.answers, (std::vector<std::string>{"ReturnMode=3", "IsWorldBossOpen=1", "ActiveStatus=70"}));
  // Taken away again before the last step. Two frames use up its 0.2 s, and ChannelMode never
  // reaches the list.
  world.ui_main = nullptr;
  Frames(2);
  EXPECT_EQ(lines.back(),
            "step 4 answer ChannelMode=2: failed: timed out after 0.2 s: the UI-main module is not loaded");
}

TEST_F(PlayTest, ARecordedRoundIsReadBeforeTheRun) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("play_tests_record_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "round.xml") << "<GameInfo/>";
  // Names the record without a folder, so it has to be looked for beside the play file and not in
  // the current folder.
  std::ofstream(folder / "play.xml") << R"(<play><signal name="play_record" record="round.xml"/></play>)";
  headless_host::PlayProblem problem;
  headless_host::PlaySteps steps = headless_host::LoadPlayFile((folder / "play.xml").string(), &problem);
  // Removed before the play runs. The signal below can carry the record's text only because
  // loading the play has already read it.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(steps.size(), 1u) << problem.what;
  runner = std::make_unique<PlayRunner>(std::move(steps), world, [this](const std::string& l) { lines.push_back(l); });
  Frames(1);
  ASSERT_EQ(ui_main.sent.size(), 1u);
  EXPECT_EQ(ui_main.sent[0].bytes, KOV_CLIENT::FrameSignalArgs().Text("<GameInfo/>").Bytes());
}

}  // namespace
