/*
 * Checks what the download manager reads from configuration: the A-list, which maps a window or
 * scene name to its resource files, and the time-out and type-download switches. A test writes XML
 * into the store and sets host options first, then builds a manager and compares what it holds or
 * collects. That order matters, since the manager picks up its settings while it is being built.
 * One test also runs a real download, to see which of the listed names get as far as the
 * downloader.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "os/folder.h"
#include "platform/client_frame/tui_framework_imp/tests/download_resource/download_fixture.h"

namespace {

using download_test::FileList;
using Lists = std::map<std::string, FileList>;

class AListTest : public download_test::ManagerTest {};

// Once total_alist.xml is there, the alist folder adds nothing: the entry "folder" from one.xml is
// missing from the result.
TEST_F(AListTest, TheTotalFileKeepsTheFolderUnread) {
  InStore("config/client/total_alist.xml", "<alist>" + Entry("total", {"a.dds"}) + "</alist>");
  AList("one.xml", Entry("folder", {"b.dds"}));
  EXPECT_EQ(Make().GetAList(), (Lists{{"total", {"a.dds"}}}));
}

// A later entry replaces the whole file list of an earlier one of the same name, within a file as
// well as between files; nothing is merged. Dot files and subfolders are listed by the folder call
// but not read, so "hidden" and "inner" must not appear.
TEST_F(AListTest, EveryFileOfTheFolderIsReadInListingOrderAndLaterNamesReplaceEarlierOnes) {
  AList("one.xml", Entry("dup", {"one.dds"}) + Entry("only_one", {"x.dds"}));
  AList("two.xml", Entry("dup", {"two.dds", "two_b.dds"}));
  AList("three.xml", Entry("same", {"first.dds"}) + Entry("same", {"second.dds"}));
  InStore(std::string(kAListFolder) + ".hidden.xml", "<alist>" + Entry("hidden", {"h.dds"}) + "</alist>");
  InStore(std::string(kAListFolder) + "sub/inner.xml", "<alist>" + Entry("inner", {"i.dds"}) + "</alist>");
  std::vector<os::FolderEntry> listed;
  ASSERT_TRUE(os::ListFolder("..\\resources\\config\\client\\alist", &listed));
  // Three plain files, the dot file and the subfolder make five, which proves that the skipped
  // ones were there to be found.
  ASSERT_EQ(listed.size(), 5u);
  EXPECT_TRUE(std::find_if(listed.begin(), listed.end(),
                           [](const os::FolderEntry& e) { return e.name == "sub" && e.folder; }) != listed.end());
  // The listing order of a folder is not fixed, so the expected winner for "dup" is taken from the
  // real listing: if two.xml comes last, its two files win, otherwise one.dds.
  std::vector<std::string> files;
  for (const auto& e : listed)
    if (e.name == "one.xml" || e.name == "two.xml") files.push_back(e.name);
  const FileList last = files.back() == "two.xml" ? FileList{"two.dds", "two_b.dds"} : FileList{"one.dds"};
  EXPECT_EQ(Make().GetAList(), (Lists{{"dup", last}, {"only_one", {"x.dds"}}, {"same", {"second.dds"}}}));
}

TEST_F(AListTest, ResourceNamesAreLowerCasedAndKeysKeepTheirCase) {
  const std::string login = reinterpret_cast<const char*>(u8"登录");
  // "Resource" and "resource" are both taken, "RESOURCE" and other tags are not. Name and resource
  // may also be attributes, and an item without a name is kept under the empty key.
  AList("one.xml",
        "<item><Name>Login_Wnd</Name><Resource>UI/Login/BG.DDS</Resource><resource>ui/b.dds</resource>"
        "<RESOURCE>ui/ignored.dds</RESOURCE><Other>ui/other.dds</Other></item>"
        "<item Name=\"attribute\" Resource=\"UI/A.dds\"/>"
        "<item><Name>" +
            login + "</Name><Resource>ui/" + login +
            ".dds</Resource></item>"
            "<item><Resource>ui/nameless.dds</Resource></item>");
  auto& m = Make();
  EXPECT_EQ(m.GetAList(), (Lists{{"Login_Wnd", {"ui/login/bg.dds", "ui/b.dds"}},
                                 {"attribute", {"ui/a.dds"}},
                                 {"登录", {"ui/登录.dds"}},  // GB18030 inside
                                 {"", {"ui/nameless.dds"}}}));
  // Keys are matched with their case, so neither spelling finds Login_Wnd and nothing is added.
  FileList out;
  m.CollectResources("login_wnd", &out, "", "");
  m.CollectResources("LOGIN_WND", &out, "", "");
  EXPECT_TRUE(out.empty());
  corekit::LogCapture log;
  m.CollectResources("Login_Wnd", &out, "", "");
  EXPECT_EQ(out, (FileList{"ui/login/bg.dds", "ui/b.dds"}));
  EXPECT_TRUE(log.Contains("[CDownloadResourceManager] 获取场景资源 : Login_Wnd"));
  m.CollectResources("none", &out, "", "");
  EXPECT_TRUE(log.Contains("场景没有A类资源 none"));
}

// The plain entry comes first, then "-f" or "-m" for the avatar, then "-f-pet" or "-m-pet" for the
// pet: female with a male pet gives h, f, mp. The words must match exactly in lower case; others,
// empty and null add nothing.
TEST_F(AListTest, GenderEntriesFollowInOrder) {
  AList("one.xml", Entry("home", {"h.dds"}) + Entry("home-m", {"m.dds"}) + Entry("home-f", {"f.dds"}) +
                       Entry("home-m-pet", {"mp.dds"}) + Entry("home-f-pet", {"fp.dds"}));
  auto& m = Make();
  const struct {
    const char* avatar;
    const char* pet;
    FileList expected;
  } cases[] = {
      {"female", "male", {"h.dds", "f.dds", "mp.dds"}},
      {"male", "female", {"h.dds", "m.dds", "fp.dds"}},
      {"", "", {"h.dds"}},
      {"Female", "Male", {"h.dds"}},
      {"other", "", {"h.dds"}},
      {nullptr, nullptr, {"h.dds"}},
  };
  for (const auto& c : cases) {
    // Starts with one name in the list to show that CollectResources appends and does not clear;
    // that name is taken off again before comparing.
    FileList out{"before.dds"};
    m.CollectResources("home", &out, c.avatar, c.pet);
    out.erase(out.begin());
    EXPECT_EQ(out, c.expected) << (c.avatar != nullptr ? c.avatar : "null");
  }
}

TEST_F(AListTest, WithoutTheServiceSwitchTheListStaysEmpty) {
  AList("one.xml", Entry("w", {"a.dds"}));
  // The fixture sets this option to "0", which lets the list load. An absent option and "1" both
  // leave it empty.
  for (const char* value : {"", "1"}) {
    if (*value == '\0') {
      host.options().Remove("Debug.no_vfs_service");
    } else {
      host.options().Set("Debug.no_vfs_service", value);
    }
    KOV_CLIENT::CDownloadResourceManager m(errors, ui);
    EXPECT_TRUE(m.GetAList().empty()) << value;
  }
  // Nor without a host UI object to ask.
  KOV_CLIENT::CDownloadResourceManager alone(errors, nullptr);
  // Type downloads, by contrast, stay on without a host UI, because on is their default.
  EXPECT_TRUE(alone.GetAList().empty());
  EXPECT_TRUE(alone.TypeDownloadsEnabled());
}

// The cut-off bad.xml costs only its own entries; good.xml is still read.
TEST_F(AListTest, AnUnreadableFileIsLoggedAndSkipped) {
  AList("good.xml", Entry("good", {"g.dds"}));
  InStore(std::string(kAListFolder) + "bad.xml", "<alist><item><Name>bad");
  corekit::LogCapture log;
  EXPECT_EQ(Make().GetAList(), (Lists{{"good", {"g.dds"}}}));
  EXPECT_TRUE(log.Contains("找不到a类资源表配置文件"));
}

TEST_F(AListTest, ARefusedResourceNameIsLoggedAndNeverReachesTheDownloader) {
  OnServer("ui/ok.dds", "ok");
  // Of six names one stays: those that climb with "..", start at a drive or a slash, or are empty
  // are dropped one by one, without losing the entry. Lower-casing comes before the check, so the
  // log shows c:\x.dds.
  AList("one.xml", Entry("w", {"../../etc/passwd", "ui/ok.dds", "C:\\x.dds", "ui/../../up.dds", "/abs.dds", ""}));
  corekit::LogCapture log;
  auto& m = Make();
  EXPECT_EQ(m.GetAList(), (Lists{{"w", {"ui/ok.dds"}}}));
  EXPECT_TRUE(log.Contains("[CDownloadResourceManager] refused resource name: ../../etc/passwd"));
  EXPECT_TRUE(log.Contains("[CDownloadResourceManager] refused resource name: c:\\x.dds"));
  corekit::StartTask([&](TaskToken& token) { m.DownloadScene(token, "w", 1); });
  Frames(8);
  for (const std::string& call : VFS::DownloadJournal()) {
    EXPECT_EQ(call.find("passwd"), std::string::npos) << call;
    EXPECT_EQ(call.find("up.dds"), std::string::npos) << call;
  }
  EXPECT_EQ(StoreFile("ui/ok.dds"), "ok");
}

// The time is given in whole seconds and kept in milliseconds: 30 becomes 30000. Text that is no
// whole number, such as "1.5", keeps the default of 60000, while zero and negative values are
// taken as they are. For the switch, "true" counts in any of the cases tried, but "yes" and "1" do
// not.
TEST_F(AListTest, TheTimeOutSettings) {
  const struct {
    const char* document;
    bool enabled;
    std::int64_t timeout;
  } cases[] = {
      {"<s><enable>true</enable><time>30</time></s>", true, 30000},
      {"<s><enable>TRUE</enable></s>", true, 60000},
      {"<s enable=\"True\" time=\"5\"/>", true, 5000},
      {"<s><enable>false</enable><time>0</time></s>", false, 0},
      {"<s><enable>yes</enable><time>soon</time></s>", false, 60000},
      {"<s><enable>1</enable><time>1.5</time></s>", false, 60000},
      {"<s><time>-2</time></s>", false, -2000},
      {"<s><time>9223372036854775807</time></s>", false, 60000},  // no room for the milliseconds
      {"<s/>", false, 60000},
  };
  for (const auto& c : cases) {
    InStore("config/client/alist_download.xml", c.document);
    KOV_CLIENT::CDownloadResourceManager m(errors, ui);
    EXPECT_EQ(m.IsTimeoutEnabled(), c.enabled) << c.document;
    EXPECT_EQ(m.GetTimeoutMs(), c.timeout) << c.document;
  }
  // A switch that keeps its value keeps an earlier one.
  InStore("config/client/alist_download.xml", "<s><enable>true</enable><time>7</time></s>");
  // The second file has an unknown switch word and no time, so both earlier values, on and 7
  // seconds, survive the reload.
  KOV_CLIENT::CDownloadResourceManager m(errors, ui);
  InStore("config/client/other.xml", "<s><enable>maybe</enable></s>");
  m.LoadDownloadSettings("../resources/config/client/other.xml");
  EXPECT_TRUE(m.IsTimeoutEnabled());
  EXPECT_EQ(m.GetTimeout(), 7000u);
}

TEST_F(AListTest, AMissingSettingsFileKeepsTheDefaultsSilently) {
  corekit::LogCapture log;
  KOV_CLIENT::CDownloadResourceManager m(errors, ui);
  EXPECT_FALSE(m.IsTimeoutEnabled());
  EXPECT_EQ(m.GetTimeout(), 60000u);
  // No line of level 400 or below may be logged for the absent file.
  for (const auto& line : log.Lines()) EXPECT_GT(line.level, 400) << line.text;
}

TEST_F(AListTest, TheTypeDownloadSwitchComesFromTheHost) {
  EXPECT_TRUE(Make().TypeDownloadsEnabled());
  // Each value needs a new manager, as the option is read at construction. "maybe" is not
  // understood and leaves the default, on.
  host.options().Set("Debug.EnableCDownload", "0");
  KOV_CLIENT::CDownloadResourceManager off(errors, ui);
  EXPECT_FALSE(off.TypeDownloadsEnabled());
  host.options().Set("Debug.EnableCDownload", "maybe");
  KOV_CLIENT::CDownloadResourceManager kept(errors, ui);
  EXPECT_TRUE(kept.TypeDownloadsEnabled());
}

}  // namespace
