// The role-creation client's start of the full client: the marker taken out
// of the command line, the masked log form, the digest check before the
// start, and the page's launch task with its download retries.
#include "client_flow/create_newrole/full_client_launch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client_flow/tests/create_newrole/page_fixture.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/rumo_registry.h"
#include "corekit/settings.h"
#include "os/launch_stand_in.h"
#include "platform/client_frame/tui_framework_imp/tests/download_resource/null_download_resource_manager.h"

namespace {

using KOV_CLIENT::LaunchResult;

// Runs the marker removal over a table of whole lines. With the marker in the middle, the blank on
// each side goes with it and one blank joins the halves, so "kvzk2_game -create_role -u:10002"
// becomes "kvzk2_game -u:10002". A leading marker leaves that joining blank in front, and a
// trailing one leaves no blank behind. A line without the marker, or an empty marker, must come
// back unchanged.
TEST(FullClientCommandLine, TheMarkerAndOneSeparatorOnEachSideAreTakenOut) {
  struct Case {
    const char* line;
    const char* marker;
    const char* result;
    const char* first_half;
  };
  const Case cases[] = {
      {"kvzk2_game -create_role -u:10002", "-create_role", "kvzk2_game -u:10002", "kvzk2_game"},
      {"kvzk2_game -create_role", "-create_role", "kvzk2_game", "kvzk2_game"},
      {"kvzk2_game -u:10002", "-create_role", "kvzk2_game -u:10002", ""},
      {"-create_role -u:10002", "-create_role", " -u:10002", ""},
      {"kvzk2_game -u:10002", "", "kvzk2_game -u:10002", ""},
  };
  for (const Case& c : cases) {
    // Preset to junk so that the rows expecting an empty first half fail if the function leaves
    // the output string untouched.
    std::string first_half = "stale";
    EXPECT_EQ(KOV_CLIENT::RemoveCreateRoleMarker(c.line, c.marker, &first_half), c.result) << c.line;
    EXPECT_EQ(first_half, c.first_half) << c.line;
  }
}

TEST(FullClientCommandLine, WordsAndTheirMaskedForm) {
  // Blanks and tabs both separate words, runs of them yield no empty words, and quotes keep "b c"
  // together. A bare pair of quotes still counts as one empty word, as the next check shows.
  EXPECT_EQ(KOV_CLIENT::SplitCommandLine("  a \"b c\"\td  "), (std::vector<std::string>{"a", "b c", "d"}));
  EXPECT_EQ(KOV_CLIENT::SplitCommandLine("\"\""), (std::vector<std::string>{""}));
  // A switch keeps its name up to the colon or equals sign and loses the rest. A value standing as
  // its own word, such as a:1 after --servers, is masked whole, and so is the program name.
  EXPECT_EQ(KOV_CLIENT::MaskCommandLine("kvzk2_game -u:10002 --servers a:1 /token=s3cret -create_role"),
            "*** -u:*** --servers *** /token=*** -create_role");
}

// Works on real files in a temporary folder whose name holds the process id, so test processes
// running side by side don't share it. The digest file is not made here, because its absence is
// the first case tested.
class LaunchTest : public testing::Test {
 protected:
  void SetUp() override {
    os::RecordLaunches(true);
    folder_ = testing::TempDir() + "launch_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder_);
    program_ = folder_ + "/kvzk2_game";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything computes its digest.
    std::ofstream(program_) << "the full client";
    digest_ = folder_ + "/kvzk2_game.sha256";
  }
  void TearDown() override {
    os::RecordLaunches(false);
    std::filesystem::remove_all(folder_);
  }
  // Opening the stream truncates the file, so each call replaces the earlier digest instead of
  // adding to it.
  void WriteDigest(const std::string& text) { std::ofstream(digest_) << text; }

  std::string folder_, program_, digest_;
};

TEST_F(LaunchTest, TheProgramStartsByItsPathOnlyWithTheShippedDigest) {
  const std::string digest = KOV_CLIENT::FileSha256(program_);
  ASSERT_EQ(digest.size(), 64u);
  corekit::LogCapture capture;
  // No digest file, a short one, another program's.
  EXPECT_EQ(KOV_CLIENT::LaunchFullClient(program_, digest_, "kvzk2_game -u:1"), LaunchResult::kNoDigest);
  // One digit short of 64 must count as no digest at all, not as a mismatch.
  WriteDigest(digest.substr(0, 63));
  EXPECT_EQ(KOV_CLIENT::LaunchFullClient(program_, digest_, "kvzk2_game -u:1"), LaunchResult::kNoDigest);
  // Well formed but belonging to other content, so the result changes to a mismatch. The line end
  // after the digits must not make it unreadable.
  WriteDigest(std::string(64, '0') + "\n");
  EXPECT_EQ(KOV_CLIENT::LaunchFullClient(program_, digest_, "kvzk2_game -u:1"), LaunchResult::kDigestMismatch);
  EXPECT_TRUE(os::RecordedLaunches().empty());
  EXPECT_TRUE(
      capture.Contains("[create_role] the full client is not the installed one: " + program_ + "; not started"));
  // Its own digest, in either case: started with the words after its name.
  for (char& c : const_cast<std::string&>(digest)) c = static_cast<char>(std::toupper(c));
  // The usual checksum-file form: digest, two blanks, file name. What follows the digits must not
  // disturb the comparison.
  WriteDigest(digest + "  kvzk2_game\n");
  // The first word of the line is dropped, since the program is named by its path. The quoted "a
  // b" must arrive as one argument.
  EXPECT_EQ(KOV_CLIENT::LaunchFullClient(program_, digest_, "kvzk2_game -u:10002 \"a b\""), LaunchResult::kStarted);
  ASSERT_EQ(os::RecordedLaunches().size(), 1u);
  EXPECT_EQ(os::RecordedLaunches()[0].path, program_);
  EXPECT_EQ(os::RecordedLaunches()[0].arguments, (std::vector<std::string>{"-u:10002", "a b"}));
}

// The left files' download answers the scripted states in turn, then ready.
class ScriptedSceneDownloads final : public kit_test::NullDownloadResourceManager {
 public:
  std::vector<State> answers;
  std::vector<std::string> calls;

  // Journals every call with the current tick, which lets a test check the pauses between tries,
  // then takes the next scripted state.
  State DownloadScene(TaskToken&, const std::string& scene, std::uint32_t kind) override {
    calls.push_back("DownloadScene(" + scene + "," + std::to_string(kind) + ")@" + std::to_string(os::GetTickCount()));
    // Kind 2, the request made when the page is shown, is answered without using up a scripted
    // state, so the scripted failures reach only the launch task's kind 1 requests.
    if (kind == 2 || answers.empty()) return KOV_CLIENT::a_resource::kReady;
    const State state = answers.front();
    answers.erase(answers.begin());
    return state;
  }
  void CancelSceneDownload(const std::string& scene) override { calls.push_back("Cancel(" + scene + ")"); }
};

class LaunchTaskTest : public newrole_test::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    os::RecordLaunches(true);
    // Has to come after PageFixture::SetUp, which writes 0 to the same setting.
    g_SetSharedIntSetting("CREATE_ROLE", 1);
    Settings()->SetNamedString("CMD_LINE", "kvzk2_game -create_role -u:10002 --token s3cret");
    Settings()->SetNamedString("CREATE_ROLE_STR", "-create_role");
    ui_->SetAResourceManager(&downloads_);
  }
  void TearDown() override {
    // The settings sit in the registry and not in the fixture, so they are cleared by hand to keep
    // them from the next test.
    Settings()->SetNamedString("CMD_LINE", nullptr);
    Settings()->SetNamedString("CREATE_ROLE_STR", nullptr);
    // Detached before the base teardown, which still runs passes for live tasks, and before
    // downloads_ is destroyed with this fixture.
    ui_->SetAResourceManager(nullptr);
    os::RecordLaunches(false);
    PageFixture::TearDown();
  }
  static ISettings* Settings() { return g_GetRumoRegistry()->GetSettings(); }

  ScriptedSceneDownloads downloads_;
};

TEST_F(LaunchTaskTest, TheLeftFilesAreAskedAgainWithGrowingPausesThenTheFullClientStarts) {
  using KOV_CLIENT::a_resource::kFailed;
  Enter();
  // Drops the requests made while entering the page, leaving only those of the task.
  downloads_.calls.clear();
  downloads_.answers = {kFailed, kFailed, kFailed, kFailed, kFailed, kFailed, kFailed};
  corekit::LogCapture capture;
  const std::uint32_t t0 = os::GetTickCount();
  corekit::StartTask([this](TaskToken& token) { page_->LaunchFullClientTask(token); });
  // 1 s, 2 s, 4 s ... up to 30 s between the tries, never one at once.
  const std::uint32_t pauses[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000};
  // Adds the pauses up to the due times of eight tries: t0, then 1000, 3000, 7000, 15000, 31000,
  // 61000 and 91000 ms after it. Seven fail and the eighth finds the script empty, which means
  // ready.
  std::vector<std::uint32_t> expected_at{t0};
  for (std::uint32_t pause : pauses) expected_at.push_back(expected_at.back() + pause);
  // The pass comes before the clock step, so the first pass runs at t0 and the last at t0 + 91000,
  // just when the eighth try is due. A step of 500 ms divides every pause, so no try is seen late.
  for (int ms = 0; ms <= 91000; ms += 500) {
    corekit::RunTaskPass();
    os::AdvanceManualClock(500);
  }
  std::vector<std::string> tries;
  for (const std::string& call : downloads_.calls)
    if (call.rfind("DownloadScene", 0) == 0) tries.push_back(call);
  ASSERT_EQ(tries.size(), expected_at.size());
  for (std::size_t i = 0; i < tries.size(); ++i)
    EXPECT_EQ(tries[i], "DownloadScene(mini_game_left_files,1)@" + std::to_string(expected_at[i]));
  EXPECT_TRUE(capture.Contains("[create_role] download of mini_game_left_files failed: 2; again in 30000 ms"));
  // The command line is logged with its values masked, never in the clear.
  EXPECT_TRUE(capture.Contains("[create_role] start kvzk2_game with cmd:*** -u:*** --token ***"));
  for (const std::string& text : capture.Texts()) EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
  // Started by its absolute path beside the own binary, with the words.
  ASSERT_EQ(os::RecordedLaunches().size(), 1u);
  EXPECT_EQ(os::RecordedLaunches()[0].path, KOV_CLIENT::FullClientPath());
  EXPECT_EQ(os::RecordedLaunches()[0].path.front(), '/');
  // Masking is for the log alone: the started program gets the real token, while the marker and
  // the program name are gone.
  EXPECT_EQ(os::RecordedLaunches()[0].arguments, (std::vector<std::string>{"-u:10002", "--token", "s3cret"}));
}

TEST_F(LaunchTaskTest, WithoutTheCommandLineNothingStarts) {
  Settings()->SetNamedString("CMD_LINE", nullptr);
  Enter();
  corekit::LogCapture capture;
  corekit::StartTask([this](TaskToken& token) { page_->LaunchFullClientTask(token); });
  RunTasks();
  EXPECT_TRUE(os::RecordedLaunches().empty());
  EXPECT_TRUE(capture.Contains("[create_role] no CMD_LINE; the full client is not started"));
}

TEST_F(LaunchTaskTest, ShowingThePagePrefetchesTheLeftFiles) {
  Enter();
  page_->ShowWindow(false);
  RunTasks();
  // The journal is not cleared after Enter, so the two requests include those made while entering.
  // Both carry the same tick because nothing here moves the manual clock.
  EXPECT_EQ(std::count(downloads_.calls.begin(), downloads_.calls.end(),
                       "DownloadScene(mini_game_left_files,2)@" + std::to_string(os::GetTickCount())),
            2);
}

}  // namespace
