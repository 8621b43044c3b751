#include "music/song_file_manager.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stream/stream_buf.h"
#include "corekit/stand_in.h"
#include "host/account_record.h"
#include "music/tools/zip_writer.h"
#include "music/trans_center.h"
#include "os/named_event.h"
#include "os/tick.h"
#include "vfs/file_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using KOV_CLIENT::CSongFileManager;

// The other client process (store_client), answering one command at a time.
class OtherClient {
 public:
  OtherClient() {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string program = KOV_STORE_CLIENT;
    char* argv[] = {program.data(), nullptr};
    std::vector<std::string> env{"KOV_LOG_CONSOLE=0"};
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~OtherClient() {
    if (to_ >= 0) ::close(to_);  // its input ends: it lets go and exits
    if (pid_ > 0) {
      int status = 0;
      for (int waited = 0; ::waitpid(pid_, &status, WNOHANG) == 0; ++waited) {
        if (waited == 2000) ::kill(pid_, SIGKILL);
        ::usleep(5000);
      }
    }
    if (from_ >= 0) ::close(from_);
  }
  OtherClient(const OtherClient&) = delete;
  OtherClient& operator=(const OtherClient&) = delete;

  // Its answer to command, "" when none came within 20 s of real time.
  std::string Ask(const std::string& command) {
    const std::string line = command + "\n";
    if (pid_ <= 0 || ::write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "";
    std::string answer;
    for (char c = 0; c != '\n';) {
      pollfd ready{from_, POLLIN, 0};
      if (::poll(&ready, 1, 20000) <= 0 || ::read(from_, &c, 1) != 1) return "";
      if (c != '\n') answer += c;
    }
    return answer;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
};

class SongFileStore : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    base_ = fs::current_path().parent_path();
    module_ = base_ / "module";  // the executable's folder, which exists
    fs::create_directories(module_);
    fs::create_directories(Resources() / "level");
    fs::create_directories(base_ / "named");
    fs::permissions(base_ / "named", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("KOV_NAMED_OBJECTS", (base_ / "named").c_str(), 1);
    os::UseManualClock(100000);
    user_.account_id = 4242;
    KOV_CLIENT::CTransCenter::Instance()->SetUserInfo(&user_);
  }
  void TearDown() override {
    KOV_CLIENT::CTransCenter::Instance()->SetUserInfo(nullptr);
    os::UseRealClock();
    ::unsetenv("KOV_NAMED_OBJECTS");
    FileFixture::TearDown();
  }
  void Start(CSongFileManager& store) {
    store.SetModuleFolder(module_.string());
    store.Init();
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static CDynamicStreamBuf Bytes(const std::string& text) {
    CDynamicStreamBuf buffer;
    buffer.Write(text.data(), 0, static_cast<std::uint32_t>(text.size()));
    return buffer;
  }
  fs::path Resources() const { return base_ / "resources"; }

  fs::path base_;
  fs::path module_;
  KOV_CLIENT::AccountRecord user_{};
  corekit::LogCapture log;
};

TEST_F(SongFileStore, TheFirstClientDeletesTheTargetFoldersNoOtherProcessMarks) {
  Write(module_ / "target" / "111" / "900001" / "900001.xml", "old");
  Write(module_ / "target" / "222" / "900001" / "900001.xml", "in use");
  OtherClient other;
  ASSERT_EQ(other.Ask("hold zk2_target_folder_event_name.event_xasdfijldf222"), "held");
  CSongFileManager store;
  Start(store);
  EXPECT_TRUE(store.IsFirstClient());
  EXPECT_FALSE(fs::exists(module_ / "target" / "111"));
  EXPECT_EQ(Read(module_ / "target" / "222" / "900001" / "900001.xml"), "in use");
  EXPECT_EQ(store.GetCacheFolder(), module_.string() + "/cache/");
  EXPECT_EQ(store.GetTargetFolder(), module_.string() + "/target/4242/");
  EXPECT_TRUE(fs::is_directory(store.GetTargetFolder()));
  EXPECT_TRUE(log.Contains("CSongFileManager::kovDeleteDirRecursive : " + (module_ / "target" / "111").string()));
  // This process holds the folders it deleted, and its own.
  EXPECT_EQ(other.Ask("hold zk2_target_folder_event_name.event_xasdfijldf111"), "exists");
  EXPECT_EQ(other.Ask("hold zk2_target_folder_event_name.event_xasdfijldf4242"), "exists");
}

TEST_F(SongFileStore, ASecondClientHasItsOwnCacheFolderAndRemovesItAtShutdown) {
  CSongFileManager first;
  Start(first);
  Write(module_ / "target" / "4242" / "7" / "7.xml", "the first client's");
  OtherClient other;
  const std::string second = other.Ask("client " + module_.string() + " 777");
  EXPECT_EQ(second, "first=0 cache=" + module_.string() + "/cache/777/ target=" + module_.string() + "/target/777/");
  EXPECT_TRUE(fs::is_directory(module_ / "cache" / "777"));
  EXPECT_EQ(other.Ask("shutdown"), "shut");
  EXPECT_FALSE(fs::exists(module_ / "cache" / "777"));
  EXPECT_TRUE(fs::is_directory(module_ / "cache"));
  EXPECT_EQ(Read(module_ / "target" / "4242" / "7" / "7.xml"), "the first client's");
  EXPECT_TRUE(fs::is_directory(module_ / "target" / "777"));
  // The first client keeps its cache folder.
  first.Shutdown();
  EXPECT_TRUE(fs::is_directory(module_ / "cache"));
}

TEST_F(SongFileStore, LevelFilesAreFoundXm6FirstAndTheTargetBeforeTheResources) {
  CSongFileManager store;
  Start(store);
  const fs::path target = store.GetTargetFolder();
  Write(Resources() / "level" / "5" / "5.xml", "resource xml");
  std::string path;
  ASSERT_TRUE(store.GetLevelFilePath(5, "5.xml", &path));
  // Copied into the target folder and used from there.
  EXPECT_EQ(path, (target / "5" / "5.xml").string());
  EXPECT_EQ(Read(path), "resource xml");
  Write(Resources() / "level" / "5" / "5.xm6", "resource xm6");
  ASSERT_TRUE(store.GetLevelFilePath(5, "5.zip", &path));
  EXPECT_EQ(path, (target / "5" / "5.xm6").string());
  Write(target / "5" / "5.xm6", "target xm6");
  CDynamicStreamBuf buffer;
  std::string digest;
  ASSERT_TRUE(store.GetLevelFile(5, "5.xml", buffer, &digest));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size()), "target xm6");
  EXPECT_EQ(digest.size(), 32u);
  EXPECT_FALSE(store.GetLevelFile(6, "6.xml", buffer, &digest));
  EXPECT_TRUE(digest.empty());
  EXPECT_TRUE(log.Contains("CSongFileManager::GetLevelFile GetLevelFilePath no file:6.xml"));
}

TEST_F(SongFileStore, ACachedSongUnderOneHundredBytesIsDeleted) {
  CSongFileManager store;
  Start(store);
  Write(Resources() / "audio" / "Music" / "1.ogg", std::string(99, 'o'));
  Write(Resources() / "audio" / "Music" / "2.ogg", std::string(100, 'o'));
  std::string path;
  EXPECT_FALSE(store.GetOggFilePath("1.ogg", &path));
  EXPECT_FALSE(fs::exists(Resources() / "audio" / "Music" / "1.ogg"));
  ASSERT_TRUE(store.GetOggFilePath("2.ogg", &path));
  EXPECT_EQ(path, "../resources/audio/Music/2.ogg");  // not copied
}

TEST_F(SongFileStore, AZipIsWrittenToItsSongFolderExtractedAndBothCopiesQueuedOnePerFiveSeconds) {
  CSongFileManager store;
  Start(store);
  const fs::path zip = base_ / "level.zip";
  ASSERT_TRUE(zip_writer::Write(zip.string(), {{"12.xml", "<xml/>"}, {"12.xm6", "six"}}));
  std::string path;
  ASSERT_TRUE(store.SaveLevelFile("abc12.zip", Bytes(Read(zip)), &path));
  const fs::path folder = fs::path(store.GetTargetFolder()) / "900012";
  EXPECT_EQ(path, (folder / "abc12.zip").string());
  EXPECT_EQ(Read(folder / "12.xml"), "<xml/>");
  const std::vector<std::string> destinations{"../resources/level/900012/abc12.xml",
                                              "../resources/level/900012/abc12.xm6"};
  std::vector<std::string> queued;
  for (const auto& copy : store.PendingCopies()) queued.push_back(copy.destination);
  EXPECT_EQ(queued, destinations);

  ASSERT_TRUE(store.SaveLevelFile("12.xml", Bytes("<direct/>"), &path));
  EXPECT_EQ(path, (folder / "12.xml").string());
  EXPECT_EQ(store.PendingCopies().size(), 3u);
  // abc12.xml was not in the archive: its copy fails and leaves the list.
  store.Update();
  EXPECT_EQ(store.PendingCopies().size(), 2u);
  store.Update();
  os::AdvanceManualClock(5000);
  store.Update();
  EXPECT_EQ(store.PendingCopies().size(), 2u);
  os::AdvanceManualClock(1000);
  store.Update();
  os::AdvanceManualClock(6000);
  store.Update();
  EXPECT_TRUE(store.PendingCopies().empty());
  EXPECT_EQ(Read(Resources() / "level" / "900012" / "12.xml"), "<direct/>");
  EXPECT_TRUE(log.Contains("SaveFileToRecource CopyFileA Success file: ../resources/level/900012/12.xml"));
}

TEST_F(SongFileStore, AFileMarkedByTheOtherProcessIsNeitherUsedNorCopiedUntilReleased) {
  CSongFileManager store;
  Start(store);
  Write(Resources() / "level" / "8" / "8.xml", "resource");
  OtherClient other;
  ASSERT_EQ(other.Ask("hold 8.xml"), "held");
  std::string path;
  const std::uint32_t before = os::GetTickCount();
  EXPECT_FALSE(store.GetLevelFilePath(8, "8.xml", &path));
  EXPECT_GE(os::GetTickCount() - before, 2000u);
  EXPECT_FALSE(fs::exists(fs::path(store.GetTargetFolder()) / "8" / "8.xml"));

  ASSERT_TRUE(store.SaveLevelFile("900008.xml", Bytes("new"), &path));
  ASSERT_EQ(other.Ask("hold 900008.xml"), "held");
  os::AdvanceManualClock(10000);
  store.Update();
  EXPECT_EQ(store.PendingCopies().size(), 1u);
  EXPECT_FALSE(fs::exists(Resources() / "level" / "900008" / "900008.xml"));

  ASSERT_EQ(other.Ask("release 8.xml"), "released");
  ASSERT_EQ(other.Ask("release 900008.xml"), "released");
  ASSERT_TRUE(store.GetLevelFilePath(8, "8.xml", &path));
  EXPECT_EQ(Read(path), "resource");
  os::AdvanceManualClock(10000);
  store.Update();
  EXPECT_EQ(Read(Resources() / "level" / "900008" / "900008.xml"), "new");
}

TEST_F(SongFileStore, NamesThatAreNoBareLevelOrSongNamesAreRefused) {
  CSongFileManager store;
  Start(store);
  std::string path;
  for (const char* name : {"", "..", "../x.xml", "a/b.xml", "a\\b.xml", "C:x.xml", "x.txt", "x..xml", ".xml"}) {
    EXPECT_FALSE(store.SaveLevelFile(name, Bytes("x"), &path)) << name;
    EXPECT_FALSE(store.GetLevelFilePath(1, name, &path)) << name;
  }
  EXPECT_FALSE(store.SaveLevelFile(nullptr, Bytes("x"), &path));
  for (const char* name : {"../1.ogg", "/etc/1.ogg", "1.xml", "1.ogg/"})
    EXPECT_FALSE(store.GetOggFilePath(name, &path));
  EXPECT_TRUE(log.Contains("CSongFileManager SaveLevelFile refuses the name: ../x.xml"));
  EXPECT_TRUE(store.PendingCopies().empty());
  std::vector<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(base_))
    if (entry.is_regular_file()) written.push_back(entry.path().filename().string());
  for (const std::string& name : written) EXPECT_EQ(name.find(".xml"), std::string::npos) << name;
}

TEST_F(SongFileStore, TheRecursiveDeleteRemovesALinkButNotWhatItPointsTo) {
  Write(base_ / "keep" / "precious.txt", "keep me");
  Write(module_ / "target" / "5" / "a" / "b.xml", "x");
  fs::create_directory_symlink(base_ / "keep", module_ / "target" / "5" / "a" / "link");
  fs::create_symlink(base_ / "keep" / "precious.txt", module_ / "target" / "5" / "file_link");
  fs::permissions(module_ / "target" / "5" / "a" / "b.xml", fs::perms::owner_read, fs::perm_options::replace);
  EXPECT_EQ(KOV_CLIENT::kovDeleteDirRecursive((module_ / "target" / "5").string() + "/", true, true, true, true), 0);
  EXPECT_FALSE(fs::exists(module_ / "target" / "5"));
  EXPECT_EQ(Read(base_ / "keep" / "precious.txt"), "keep me");
  EXPECT_EQ(KOV_CLIENT::kovDeleteDirRecursive((module_ / "absent").string() + "/", true, true, true, true), -1);
}

TEST_F(SongFileStore, MarkersAreRefusedInAFolderOthersCanReach) {
  fs::permissions(base_ / "named", fs::perms::owner_all | fs::perms::group_all, fs::perm_options::replace);
  os::NamedEventCreation how = os::NamedEventCreation::kCreated;
  EXPECT_EQ(os::CreateNamedEvent("kov.zk2.client_single.event_xasdfijldf", &how), nullptr);
  EXPECT_EQ(how, os::NamedEventCreation::kFailed);
}

}  // namespace
