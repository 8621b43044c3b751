/*
 * Pins down how client file names become packed-store names and back. The checks move outwards:
 * first the plain string conversion with its at6 set, then the calls that fill a caller's buffer,
 * then a convertor installed in the store and reached by opening files. The at6 set comes from a
 * list file in the store, so the list has to be written before LoadAt6List or Init runs. An action
 * missing from the set becomes .ac6 instead of .at6.
 */
#include "download/file_name_convertor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "vfs/file_fixture.h"
#include "vfs/stand_in.h"
#include "vfs/vfs.h"

namespace {

using KOV_CLIENT::CGameGraphicFileNameConvertor;
using KOV_CLIENT::FileNameConvertor;

constexpr const char* kListInStore = "config/client/at6_resources_list.xml";

class FileNameConvertorTest : public FileFixture {
 protected:
  // A convertor whose at6 set is read from a list of those entries.
  std::unique_ptr<CGameGraphicFileNameConvertor> WithList(const std::string& entries) {
    InStore(kListInStore, "<at6_resources>" + entries + "</at6_resources>");
    auto convertor = std::make_unique<CGameGraphicFileNameConvertor>();
    convertor->LoadAt6List();
    return convertor;
  }
};

TEST_F(FileNameConvertorTest, NamesConvertByTheFirstRowTheyHold) {
  const auto listed = WithList("<a>Act\\Dance01.at6</a>");
  CGameGraphicFileNameConvertor unlisted;
  struct Case {
    bool to_packed;
    const char* name;
    bool listed;  // with act/dance01 in the at6 set
    const char* result;
  };
  // Where one extension occurs twice, its last occurrence is replaced: a.xml.xml keeps the first
  // .xml and gives a.xml.xm6. An .ase name gets the same answer in both directions, so
  // ConvertFromPacked also turns it into .at6 or .ac6.
  const Case cases[] = {
      {true, "ui/login.xml", false, "ui/login.xm6"},
      {false, "ui/login.xm6", false, "ui/login.xml"},
      {true, "tex/a.png", false, "tex/a.dds"},
      {true, "tex/a.tga", false, "tex/a.dds"},
      {true, "tex/a.jpg", false, "tex/a.dds"},
      {true, "model/a.dml", false, "model/a.dm6"},
      {false, "model/a.dm6", false, "model/a.dml"},
      // No way back from ".dds", ".at6" or ".ac6"; ".dds" is no client name.
      {true, "tex/a.dds", false, "tex/a.dds"},
      {false, "tex/a.dds", false, "tex/a.dds"},
      {false, "act/a.at6", true, "act/a.at6"},
      {false, "act/a.ac6", false, "act/a.ac6"},
      // Bytes compare as they are.
      {true, "A.XML", false, "A.XML"},
      {false, "A.XM6", false, "A.XM6"},
      // The earlier row wins wherever it occurs; the rest of the name goes.
      {true, "x.bpt.xml", false, "x.bp6"},
      {true, "data.xmlbak", false, "data.xm6"},
      {true, "a.xml.xml", false, "a.xml.xm6"},
      {false, "x.tp6.xm6", false, "x.tpl"},
      {true, "no_extension", false, "no_extension"},
      {true, "", false, ""},
      // Actions by the at6 set, normalised for the look-up only.
      {true, "Act\\Dance01.ase", true, "Act\\Dance01.at6"},
      {true, "Act\\Dance01.ase", false, "Act\\Dance01.ac6"},
      {true, "act/dance01.ase", true, "act/dance01.at6"},
      {true, "Act\\Dance02.ase", true, "Act\\Dance02.ac6"},
      {false, "Act\\Dance01.ase", true, "Act\\Dance01.at6"},
      {false, "Act\\Dance01.ase", false, "Act\\Dance01.ac6"},
      // ".ase" comes after ".rml" and before ".spe" when packing.
      {true, "a.ase.spe", false, "a.ac6"},
      {true, "a.spe.ase", false, "a.spe.ac6"},
      {true, "a.ase.rml", false, "a.ase.rm6"},
  };
  for (const Case& c : cases) {
    CGameGraphicFileNameConvertor& convertor = c.listed ? *listed : unlisted;
    const std::string result = c.to_packed ? convertor.ConvertToPacked(c.name) : convertor.ConvertFromPacked(c.name);
    EXPECT_EQ(result, c.result) << (c.to_packed ? "to packed: " : "from packed: ") << c.name;
  }
  EXPECT_EQ(unlisted.ConvertToPacked(nullptr), "");
  EXPECT_EQ(unlisted.ConvertFromPacked(nullptr), "");

  // A long action name is looked up as well.
  const std::string long_base(300, 'd');
  // The base alone is 300 characters. Were the look-up to cut it short, the set would not hold the
  // shortened name and the result would end in .ac6.
  const auto long_listed = WithList("<a>" + long_base + ".at6</a>");
  EXPECT_EQ(long_listed->ConvertToPacked((long_base + ".ase").c_str()), long_base + ".at6");
}

// The answer is 0 for a written result and -1 for a refusal. The size has to cover the terminator:
// ui/login.xm6 has 12 characters, so 12 bytes are refused with every one still '#', and 13 are
// enough.
TEST_F(FileNameConvertorTest, TheBufferHoldsTheNameAndItsTerminatorOrIsLeftAlone) {
  FileNameConvertor store_convertor;
  store_convertor.Init();
  VFS::IFileNameConvertor& convertor = store_convertor;
  const std::string packed = "ui/login.xm6";
  // Heap buffers of exactly the given size: a write past one is an ASan error.
  const auto convert = [&](bool to_packed, const char* name, int size, std::string* written) {
    // At least one byte is allocated even for size 0 or -1, which leaves a '#' to show that
    // nothing was written and keeps a negative size from becoming a huge unsigned one. The
    // convertor still gets the original size.
    std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(std::max(size, 1))]);
    std::memset(buffer.get(), '#', static_cast<std::size_t>(std::max(size, 1)));
    const int result = to_packed ? convertor.ToPackedName(name, buffer.get(), size)
                                 : convertor.ToOriginalName(name, buffer.get(), size);
    *written = std::string(buffer.get(), static_cast<std::size_t>(std::max(size, 1)));
    return result;
  };
  std::string written;
  const int exact = static_cast<int>(packed.size());
  EXPECT_EQ(convert(true, "ui/login.xml", exact, &written), -1);
  EXPECT_EQ(written, std::string(packed.size(), '#'));
  EXPECT_EQ(convert(true, "ui/login.xml", exact + 1, &written), 0);
  EXPECT_EQ(written, packed + '\0');
  EXPECT_EQ(convert(false, "ui/login.xm6", exact, &written), -1);
  EXPECT_EQ(convert(false, "ui/login.xm6", exact + 1, &written), 0);
  EXPECT_EQ(written, std::string("ui/login.xml") + '\0');
  // A shorter result fits where the name would not.
  EXPECT_EQ(convert(true, "x.bpt.xml", 6, &written), 0);
  // Only the result is measured: x.bp6 and its terminator take 6 bytes, while the 9-character
  // source name would need 10.
  EXPECT_EQ(written, std::string("x.bp6") + '\0');
  for (const int size : {0, -1}) {
    EXPECT_EQ(convert(true, "a.xml", size, &written), -1) << size;
    EXPECT_EQ(written, "#");
  }

  char buffer[16] = "untouched";
  EXPECT_EQ(convertor.ToPackedName(nullptr, buffer, sizeof buffer), -1);
  EXPECT_EQ(convertor.ToOriginalName(nullptr, buffer, sizeof buffer), -1);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(convertor.ToPackedName("a.xml", nullptr, 16), -1);
  EXPECT_EQ(convertor.ToOriginalName("a.xm6", nullptr, 16), -1);

  // The name's own buffer may take its conversion.
  char in_place[16] = "tex/a.png";
  // Source and target are the same memory, so the name must have been read before it is
  // overwritten.
  EXPECT_EQ(convertor.ToPackedName(in_place, in_place, sizeof in_place), 0);
  EXPECT_STREQ(in_place, "tex/a.dds");
}

// Backslashes become slashes and letters are lowered, but .at6 itself is matched as written, so
// act/Jump.AT6 is rejected. Only the last .at6 is cut: act/Run.at6.at6 is kept as act/run.at6. The
// child of the nested element is not read.
TEST_F(FileNameConvertorTest, TheAt6ListReadsEveryEntryOfItsRootNormalised) {
  corekit::LogCapture log;
  const auto convertor = WithList(
      "<e>Action\\Dance01.at6</e><f>act/Run.at6.at6</f><g>act/walk.AC6</g><h>act/Jump.AT6</h>"
      "<nested><x>a.at6</x></nested>");
  // Attributes are entries too.
  InStore(kListInStore, "<list a=\"Attr\\Spin.at6\" b=\"noext\"><e>act/hop.at6</e></list>");
  // A second load adds to the set instead of replacing it: action/dance01 from the first list is
  // still expected below, beside act/hop from the second.
  convertor->LoadAt6List();
  EXPECT_EQ(convertor->at6_set(),
            (std::set<std::string, std::less<>>{"action/dance01", "act/run.at6", "act/hop", "attr/spin"}));
  // Each entry without ".at6" has its line; the element with children has no text.
  const std::vector<std::string> errors = [&] {
    std::vector<std::string> lines;
    for (const corekit::LoggedLine& line : log.Lines())
      if (line.level == 400) lines.push_back(line.text);
    return lines;
  }();
  EXPECT_EQ(errors,
            (std::vector<std::string>{"at6动作名字不包含.at6，动作为：act/walk.AC6\n",
                                      "at6动作名字不包含.at6，动作为：act/Jump.AT6\n",
                                      "at6动作名字不包含.at6，动作为：\n", "at6动作名字不包含.at6，动作为：noext\n"}));
  EXPECT_EQ(convertor->ConvertToPacked("ACTION/dance01.ase"), "ACTION/dance01.at6");
}

TEST_F(FileNameConvertorTest, WithoutTheListEveryActionIsAc6) {
  // The pass with empty text writes no file and covers a missing list; the other writes one that
  // is not well-formed XML. The order matters, as nothing here removes the file again.
  for (const char* list : {"", "<broken"}) {
    if (*list != '\0') InStore(kListInStore, list);
    corekit::LogCapture log;
    FileNameConvertor convertor;
    convertor.Init();
    // Both failures end in the same message, the last line Init logs, and the convertor still
    // converts afterwards.
    EXPECT_EQ(log.Texts().back(), "找不到at6资源列表") << list;
    char out[32];
    ASSERT_EQ(convertor.ToPackedName("act/dance01.ase", out, sizeof out), 0);
    EXPECT_STREQ(out, "act/dance01.ac6");
  }
}

TEST_F(FileNameConvertorTest, InstalledInTheStoreItFindsFilesUnderTheirPackedNames) {
  InStore("ui/login.xm6", "packed login");
  InStore("tex/a.dds", "packed image");
  const auto read = [](const char* name) {
    VFS::IFile* file = VFS::Hfopen(name, "rb", nullptr);
    if (file == nullptr) return std::string("(none)");
    std::string bytes(file->GetSize(), '\0');
    VFS::Hfread(bytes.data(), bytes.size(), 1, file);
    VFS::Hfclose(file);
    return bytes;
  };
  // The packed file is already there, yet its client name finds nothing, which shows that the
  // later hits come from the convertor.
  EXPECT_EQ(read("../resources/ui/login.xml"), "(none)");
  FileNameConvertor convertor;
  convertor.Init();
  // The store is handed the address of a local object, so it has to be detached before this test
  // returns.
  VFS::SetFileNameConvertor(&convertor);
  EXPECT_EQ(read("../resources/ui/login.xml"), "packed login");
  EXPECT_EQ(read("tex\\a.png"), "packed image");
  // A name the store refuses is never converted.
  EXPECT_EQ(read("../ui/login.xml"), "(none)");
  VFS::SetFileNameConvertor(nullptr);
  const std::vector<std::string> journal = VFS::DownloadJournal();
  // rfind with position 0 matches only at the start, which makes this a prefix test. Two
  // conversions are expected, one for each name read successfully after installation; the refused
  // ../ui/login.xml adds none.
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const std::string& entry) { return entry.rfind("ToPackedName(", 0) == 0; }),
            2);
  EXPECT_NE(
      std::find(journal.begin(), journal.end(), "ToPackedName(../resources/ui/login.xml)=../resources/ui/login.xm6"),
      journal.end());
}

}  // namespace
