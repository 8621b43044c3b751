// The process-wide objects of the os layer: named mutexes held as locked
// files, the own process's end, programs started by path, and the blocking
// sleep and processor clock on the tick clock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "os/launch.h"
#include "os/launch_stand_in.h"
#include "os/named_mutex.h"
#include "os/process_end.h"
#include "os/process_end_stand_in.h"
#include "os/tick.h"
#include "os/volume.h"

namespace {

// Objects in a folder of the test's own.
class NamedObjects : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/kov-named-test-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    folder_ = folder;
    ::setenv("KOV_NAMED_OBJECTS", folder, 1);
  }
  void TearDown() override {
    ::unsetenv("KOV_NAMED_OBJECTS");
    std::system(("rm -rf " + folder_).c_str());
  }
  std::string folder_;
};

TEST_F(NamedObjects, AMutexExistsWhileAProcessHoldsItAndNotAfter) {
  EXPECT_EQ(os::NamedObjectFolder(), folder_);
  EXPECT_FALSE(os::NamedMutexExists("REAL_GAME_EXIST_FLAG"));
  os::NamedMutexHandle held = os::CreateNamedMutex("REAL_GAME_EXIST_FLAG");
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(os::NamedMutexExists("REAL_GAME_EXIST_FLAG"));
  // Joining it again in the process keeps it until the last close.
  EXPECT_EQ(os::CreateNamedMutex("REAL_GAME_EXIST_FLAG"), held);
  os::CloseNamedMutex(held);
  EXPECT_TRUE(os::NamedMutexExists("REAL_GAME_EXIST_FLAG"));

  os::CloseNamedMutex(held);
  EXPECT_FALSE(os::NamedMutexExists("REAL_GAME_EXIST_FLAG"));
}

// Another process holding it: seen, not taken, and gone with the process.
TEST_F(NamedObjects, AProcessThatEndsLeavesNoMutex) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    if (os::CreateNamedMutex("held_by_child") == nullptr) _exit(1);
    ::write(ready[1], "x", 1);
    ::pause();
    _exit(0);
  }
  ::close(ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  EXPECT_TRUE(os::NamedMutexExists("held_by_child"));
  EXPECT_EQ(os::CreateNamedMutex("held_by_child"), nullptr);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The file stays; nobody holds it.
  EXPECT_FALSE(os::NamedMutexExists("held_by_child"));
  os::NamedMutexHandle mine = os::CreateNamedMutex("held_by_child");
  EXPECT_NE(mine, nullptr);
  os::CloseNamedMutex(mine);
}

TEST_F(NamedObjects, NamesThatAreNoPlainNamesAreRefused) {
  for (const char* name : {"", ".hidden", "a/b", "../up", "sp ace", "tab\t"}) {
    EXPECT_EQ(os::CreateNamedMutex(name), nullptr) << name;
    EXPECT_FALSE(os::NamedMutexExists(name)) << name;
  }
  EXPECT_FALSE(os::NamedMutexExists(nullptr));
}

// Without a folder given, the programs of one folder share theirs and
// another checkout's programs have another.
TEST(NamedObjectFolders, OneForTheProgramsOfAFolderAndAnotherForAnotherFolder) {
  ::unsetenv("KOV_NAMED_OBJECTS");
  const std::string self = os::OwnExecutablePath();
  const std::string own = os::NamedObjectFolderOf(self.substr(0, self.rfind('/')));
  EXPECT_EQ(os::NamedObjectFolder(), own);
  EXPECT_EQ(own.rfind("/tmp/kov-named-" + std::to_string(::getuid()) + "-", 0), 0u) << own;
  const std::string one = os::NamedObjectFolderOf("/src/one/build/default/dist/bin");
  EXPECT_EQ(os::NamedObjectFolderOf("/src/one/build/default/dist/bin"), one);
  EXPECT_NE(os::NamedObjectFolderOf("/src/two/build/default/dist/bin"), one);
  EXPECT_NE(own, one);
}

TEST(ProcessEnd, RecordedEndsReturnAndAnUnrecordedOneEndsWithItsCode) {
  os::RecordProcessEnds(true);
  os::EndProcess(3);
  os::EndProcess(0);
  EXPECT_EQ(os::RecordedProcessEnds(), (std::vector<std::uint32_t>{3, 0}));
  os::RecordProcessEnds(false);
  const pid_t child = ::fork();
  if (child == 0) {
    os::EndProcess(3);
    _exit(99);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(Launch, OnlyAnAbsolutePathStartsAndRecordingStartsNothing) {
  const std::string self = os::OwnExecutablePath();
  ASSERT_FALSE(self.empty());
  EXPECT_EQ(self.front(), '/');
  EXPECT_NE(self.find("kov_os_tests"), std::string::npos);

  EXPECT_EQ(os::LaunchProcess("true", {}), -1);
  const int pid = os::LaunchProcess("/bin/sh", {"-c", "exit 7"});
  ASSERT_GT(pid, 0);
  int status = -1;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 7);

  os::RecordLaunches(true);
  EXPECT_EQ(os::LaunchProcess("/opt/kvzk2_game", {"-u:10001", "; rm -rf /"}), 0);
  const std::vector<os::RecordedLaunch> launches = os::RecordedLaunches();
  os::RecordLaunches(false);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].path, "/opt/kvzk2_game");
  EXPECT_EQ(launches[0].arguments, (std::vector<std::string>{"-u:10001", "; rm -rf /"}));
}

TEST(BlockingSleep, MovesAManualClockAndTheProcessorClockFollowsIt) {
  os::UseManualClock(5000);
  os::Sleep(1000);
  EXPECT_EQ(os::GetTickCount(), 6000u);
  EXPECT_EQ(os::ProcessorClockMs(), 6000u);
  os::UseRealClock();
  const std::uint32_t before = os::GetTickCount();
  os::Sleep(20);
  EXPECT_GE(os::GetTickCount() - before, 20u);
}

}  // namespace

namespace {

TEST(MountPoint, IsTheHighestFolderOfThePathsDevice) {
  EXPECT_EQ(os::MountPointOf("/"), "/");
  // procfs is mounted at /proc: its files lie on it, the root's on another.
  EXPECT_EQ(os::MountPointOf("/proc/self/status"), "/proc/");
  EXPECT_EQ(os::MountPointOf("/proc"), "/proc/");
  EXPECT_EQ(os::MountPointOf("/no/such/path"), "");
}

}  // namespace
