/*
 * Runs the VFS read calls against a real directory tree built for each fixture test: SetUp writes
 * a few files and points the store root at them, and TearDown undoes both. Lookups are checked
 * through ReadAll, which opens, sizes, reads and closes in one go, while the item-counting test
 * drives Hfread itself. The convertor test also compares the download journal, which shows the
 * names the convertor was asked for.
 */
#include "vfs/vfs.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "packing_convertor.h"
#include "vfs/stand_in.h"

namespace fs = std::filesystem;

namespace {

class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's directories;
    // leftovers under a reused id are cleared next.
    base_ = fs::temp_directory_path() / ("kov_vfs_" + std::to_string(::getpid()));
    fs::remove_all(base_);
    fs::create_directories(base_ / "store" / "sub");
    Write(base_ / "store" / "a.txt", "alpha");
    Write(base_ / "store" / "sub" / "b.xml", "<b/>");
    // Lies beside the store, so a lookup that climbed out of the root would find a real file.
    Write(base_ / "secret", "outside the store");
    VFS::SetStoreRoot((base_ / "store").string());
  }
  void TearDown() override {
    VFS::SetStoreRoot("");
    fs::remove_all(base_);
  }
  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  // The whole file through one read, "" when it does not open.
  static std::string ReadAll(const char* name) {
    VFS::IFile* file = VFS::Hfopen(name, "rb", nullptr);
    if (file == nullptr) return "";
    std::string bytes(file->GetSize(), '\0');
    // The whole size is one item, so a short read counts 0 items. So does an empty file, which
    // comes back as "(read failed)" and not as "".
    const std::size_t items = VFS::Hfread(bytes.data(), bytes.size(), 1, file);
    VFS::Hfclose(file);
    return items == 1 ? bytes : "(read failed)";
  }

  fs::path base_;
};

TEST_F(StoreTest, NamesAreNormalisedBelowTheRoot) {
  // The root here is called store, so a leading ../resources has no directory on disk to match: it
  // stands for the root itself.
  const char* found[] = {"a.txt",
                         "sub/b.xml",
                         "sub\\b.xml",
                         "./sub//b.xml",
                         "sub/./b.xml",
                         "../resources/sub/b.xml",
                         "..\\resources\\a.txt"};
  for (const char* name : found) EXPECT_NE(ReadAll(name), "") << name;
  EXPECT_EQ(ReadAll("../resources/a.txt"), "alpha");
}

TEST_F(StoreTest, NamesThatWouldLeaveTheStoreAreRefused) {
  const std::string outside = (base_ / "secret").string();
  // sub/../a.txt would end up inside the store and is refused all the same; a directory such as
  // sub does not open either.
  const char* refused[] = {"../secret",
                           "sub/../../secret",
                           "sub/../a.txt",
                           "../resources/../secret",
                           "..\\secret",
                           outside.c_str(),
                           "/etc/passwd",
                           "\\a.txt",
                           "C:a.txt",
                           "c:\\a.txt",
                           "",
                           "../resources",
                           "sub",
                           "missing.txt"};
  for (const char* name : refused) EXPECT_EQ(VFS::Hfopen(name, "rb", nullptr), nullptr) << name;
  EXPECT_EQ(VFS::Hfopen(nullptr, "rb", nullptr), nullptr);
  // Only reading is offered.
  EXPECT_EQ(VFS::Hfopen("a.txt", "wb", nullptr), nullptr);
  EXPECT_EQ(VFS::Hfopen("a.txt", nullptr, nullptr), nullptr);
}

TEST_F(StoreTest, ReadsCountWholeItemsLikeFread) {
  VFS::IFile* file = VFS::Hfopen("a.txt", "rb", nullptr);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetSize(), 5u);
  char buffer[8] = {};
  // More than the file holds: no whole item, nothing consumed.
  EXPECT_EQ(VFS::Hfread(buffer, 6, 1, file), 0u);
  // Six bytes asked, five left: two whole items are copied, and the fifth byte stays for the next
  // read.
  EXPECT_EQ(VFS::Hfread(buffer, 2, 3, file), 2u);
  EXPECT_EQ(std::string(buffer, 4), "alph");
  EXPECT_EQ(VFS::Hfread(buffer, 1, 4, file), 1u);
  EXPECT_EQ(buffer[0], 'a');
  EXPECT_EQ(VFS::Hfread(buffer, 1, 1, file), 0u);
  EXPECT_EQ(VFS::Hfread(buffer, 0, 1, file), 0u);
  EXPECT_EQ(VFS::Hfread(nullptr, 1, 1, file), 0u);
  VFS::Hfclose(file);
  VFS::Hfclose(nullptr);
}

TEST_F(StoreTest, WithAConvertorANameTheStoreLacksIsReadUnderItsPackedName) {
  Write(base_ / "store" / "sub" / "c.xm6", "packed c");
  Write(base_ / "store" / "sub" / "b.xm6", "packed b");
  Write(base_ / "store" / "leave.xm6", "packed in the store");
  // With copies in and above the store, leave.xml would read as non-empty whether ../leave.xm6
  // were followed or cut down to the root.
  Write(base_ / "leave.xm6", "above the store");
  EXPECT_EQ(ReadAll("sub/c.xml"), "");  // no convertor, no packed names
  PackingConvertor convertor;
  VFS::ResetDownloads();
  EXPECT_EQ(ReadAll("sub\\c.xml"), "packed c");
  EXPECT_EQ(ReadAll("../resources/sub/c.xml"), "packed c");
  // The name as given comes first: the convertor is not asked.
  EXPECT_EQ(ReadAll("sub/b.xml"), "<b/>");
  // A packed name must be a store name too, and the name as given as well.
  EXPECT_EQ(ReadAll("leave.xml"), "");
  EXPECT_EQ(ReadAll("fail.xml"), "");
  EXPECT_EQ(ReadAll("../sub/c.xml"), "");
  // Six reads, four entries: sub/b.xml was found as given, and ../sub/c.xml was refused before the
  // convertor was asked. The convertor gets the name unnormalised, backslash and prefix included.
  EXPECT_EQ(VFS::DownloadJournal(),
            (std::vector<std::string>{"ToPackedName(sub\\c.xml)=sub\\c.xm6",
                                      "ToPackedName(../resources/sub/c.xml)=../resources/sub/c.xm6",
                                      "ToPackedName(leave.xml)=../leave.xm6 refused", "ToPackedName(fail.xml)=-1"}));
}

TEST(StoreDefault, TheDefaultRootIsTheShippedResources) {
  VFS::SetStoreRoot("");
  // dist/resources/README.md comes from the repository's resources/.
  VFS::IFile* file = VFS::Hfopen("../resources/README.md", "rb", nullptr);
  ASSERT_NE(file, nullptr);
  EXPECT_GT(file->GetSize(), 0u);
  VFS::Hfclose(file);
}

}  // namespace
