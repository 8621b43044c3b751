/*
 * Checks the configuration reader on one small XML document: look-ups by dotted path, typed
 * getters, setters, saving and reopening. The fixture stores the document and opens a new reader
 * for each test, so changes made by one test do not reach the next. Getter checks go through Get,
 * which picks the call by type, and Probe, which runs it on two different starting values to tell
 * a written destination from an untouched one. Both give results as text, so one table can cover
 * all the types.
 */
#include "xml/config/xml_config_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "vfs/file_fixture.h"

namespace {

// RMITimeout is both an attribute (100) and a child element (9000), and the root holds a child
// with its own name, so a look-up that takes the wrong node shows up as a different value.
constexpr const char* kConfig = R"(<config Timeout="30000">
  <!-- comments and blank texts are not content -->
  <Component RegisterTimeout="7000" RMITimeout="100">
    <RMITimeout>9000</RMITimeout>
  </Component>
  <config>inner</config>
  <Flags a="TRUE" b="1" c="yes" d="true " e="tRuE" f="false"/>
  <Name>first second</Name>
  <Bad>12abc</Bad>
  <Blank>  42  </Blank>
  <Empty/>
  <Nested><x>1</x></Nested>
  <Real>2.5</Real>
  <Big>9000000000</Big>
</config>)";

class ConfigReaderTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    InStore("config.xml", kConfig);
    reader_.reset(CreateXmlConfigReader("config.xml"));
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use reader_
    // without a check of their own.
    ASSERT_NE(reader_, nullptr);
  }

  XmlConfigReaderPtr reader_;
};

// The getter's result and what its destination holds afterwards, or
// "untouched" when two different presets both survive the call.
template <class T, class Get>
std::pair<int, std::string> Probe(Get get, T first, T second) {
  T a = first;
  T b = second;
  const int result = get(a);
  get(b);
  // One preset would not do: a getter that writes -1 leaves a looking untouched, but changes b
  // from -2 to -1. The result returned is the first call's.
  if (a == first && b == second) return {result, "untouched"};
  std::ostringstream shown;
  // With boolalpha a bool is shown as "true" or "false", as the table spells it; other types are
  // not affected.
  shown << std::boolalpha << a;
  return {result, shown.str()};
}

enum class Getter { kInt, kInt64, kFloat, kBool, kString, kText };

std::pair<int, std::string> Get(IXmlConfigReader& r, Getter getter, const char* path) {
  switch (getter) {
    case Getter::kInt: return Probe<int>([&](int& v) { return r.GetInt(v, path); }, -1, -2);
    case Getter::kInt64: return Probe<long long>([&](long long& v) { return r.GetInt64(v, path); }, -1, -2);
    case Getter::kFloat: return Probe<float>([&](float& v) { return r.GetFloat(v, path); }, -1, -2);
    // With false and true as presets, whichever value is written changes one of the two.
    case Getter::kBool: return Probe<bool>([&](bool& v) { return r.GetBool(v, path); }, false, true);
    case Getter::kString: return Probe<std::string>([&](std::string& v) { return r.GetString(v, path); }, "-1", "-2");
    case Getter::kText: {
      static const char* const kPresets[] = {"-1", "-2"};
      // For const char* Probe compares addresses, so a getter counts as having written when it
      // sets the pointer, whatever the text.
      auto [result, shown] =
          Probe<const char*>([&](const char*& v) { return r.GetText(v, path); }, kPresets[0], kPresets[1]);
      return {result, shown};
    }
  }
  // Reached only by a value outside the enumerators, as each case returns.
  return {};
}

TEST_F(ConfigReaderTest, Getters) {
  struct Case {
    Getter getter;
    const char* path;
    int result;
    const char* value;
  };
  const Case cases[] = {
      // An attribute as the last component, and a child element preferred
      // over an attribute of the same name.
      {Getter::kInt, "Component.RegisterTimeout", 0, "7000"},
      {Getter::kInt, "Component.RMITimeout", 0, "9000"},
      {Getter::kInt, "Timeout", 0, "30000"},
      // The root's own name is no component: "config" is its child.
      {Getter::kString, "config", 0, "inner"},
      {Getter::kInt, "config.Timeout", -1, "untouched"},
      // An attribute ends a path; empty components find nothing.
      {Getter::kInt, "Component.RegisterTimeout.x", -1, "untouched"},
      {Getter::kInt, "Component..RegisterTimeout", -1, "untouched"},
      {Getter::kInt, "", -1, "untouched"},
      {Getter::kInt, "Missing", -1, "untouched"},
      // GetBool: "true" in any case, nothing else.
      {Getter::kBool, "Flags.a", 0, "true"},
      {Getter::kBool, "Flags.e", 0, "true"},
      {Getter::kBool, "Flags.b", 0, "false"},
      {Getter::kBool, "Flags.c", 0, "false"},
      {Getter::kBool, "Flags.d", 0, "false"},
      {Getter::kBool, "Flags.f", 0, "false"},
      {Getter::kBool, "Flags.missing", -1, "untouched"},
      // GetString: the first word.
      {Getter::kString, "Name", 0, "first"},
      {Getter::kText, "Name", 0, "first second"},
      // Numbers: found is 0 whatever the text; out holds the extraction.
      {Getter::kInt, "Bad", 0, "12"},
      {Getter::kInt, "Name", 0, "0"},
      {Getter::kInt, "Blank", 0, "42"},
      {Getter::kInt64, "Big", 0, "9000000000"},
      {Getter::kFloat, "Real", 0, "2.5"},
      // An element without text: the numbers say found, the rest not.
      {Getter::kInt, "Empty", 0, "untouched"},
      {Getter::kString, "Empty", 0, "untouched"},
      {Getter::kBool, "Empty", -1, "untouched"},
      {Getter::kText, "Empty", -1, "untouched"},
      // An element whose first child is an element has no text either.
      {Getter::kText, "Nested", -1, "untouched"},
      {Getter::kInt, "Nested.x", 0, "1"},
  };
  for (const Case& c : cases) {
    const auto [result, value] = Get(*reader_, c.getter, c.path);
    // The result and the value are checked apart because they can disagree: GetInt on "Empty"
    // returns 0 and yet writes nothing.
    EXPECT_EQ(result, c.result) << c.path;
    EXPECT_EQ(value, c.value) << c.path;
  }
}

TEST_F(ConfigReaderTest, MissingFileIsLikeMissingKeys) {
  EXPECT_EQ(CreateXmlConfigReader("missing.xml"), nullptr);
  InStore("broken.xml", "<config><a></config>");
  EXPECT_EQ(CreateXmlConfigReader("broken.xml"), nullptr);

  // A reader that loses its document finds nothing, setters included.
  EXPECT_EQ(reader_->Open("missing.xml"), -1);
  for (Getter getter : {Getter::kInt, Getter::kInt64, Getter::kFloat, Getter::kBool, Getter::kString, Getter::kText}) {
    EXPECT_EQ(Get(*reader_, getter, "Timeout"), std::make_pair(-1, std::string("untouched")));
  }
  EXPECT_EQ(reader_->SetString("1", "Timeout"), -1);
  xmldom::IXMLNode* node = nullptr;
  EXPECT_EQ(reader_->FindNode(node, "Timeout"), -1);
  EXPECT_EQ(node, nullptr);
  // Save is not checked through a result here; the absent file shows that nothing was written.
  reader_->Save(DiskPath("saved.xml").c_str());
  EXPECT_FALSE(std::filesystem::exists(DiskPath("saved.xml")));

  // Opening again replaces the document.
  InStore("other.xml", "<other><Timeout>5</Timeout></other>");
  EXPECT_EQ(reader_->Open("other.xml"), 0);
  // The first document held 30000 under this path, so 5 can only come from the new one.
  EXPECT_EQ(Get(*reader_, Getter::kInt, "Timeout"), std::make_pair(0, std::string("5")));
}

TEST_F(ConfigReaderTest, FindNodeGivesElementsAndAttributes) {
  xmldom::IXMLNode* node = nullptr;
  ASSERT_EQ(reader_->FindNode(node, "Component"), 0);
  EXPECT_NE(dynamic_cast<xmldom::IXMLElement*>(node), nullptr);
  ASSERT_EQ(reader_->FindNode(node, "Component.RegisterTimeout"), 0);
  // RegisterTimeout exists only as an attribute, so the path's last component falls back from
  // child elements to attributes.
  EXPECT_EQ(node->GetNodeType(), xmldom::ATTRIBUTE_NODE);
}

TEST_F(ConfigReaderTest, SettersChangeTheDocumentAndSaveWritesIt) {
  EXPECT_EQ(reader_->SetString("8000", "Component.RegisterTimeout"), 0);
  // The setter must choose the child element over the attribute, as the getters do. Had it changed
  // the attribute, the later read would still give 9000.
  reader_->SetInt(-3, "Component.RMITimeout");
  reader_->SetFloat(1234567.0f, "Real");
  reader_->SetBool(true, "Flags.b");
  reader_->SetText("one two", "Name");
  // Nothing is created: an element without text stays so, a missing path
  // stays missing.
  EXPECT_EQ(reader_->SetString("x", "Empty"), 0);
  EXPECT_EQ(reader_->SetString("x", "Nowhere"), -1);

  const std::string saved = DiskPath("saved.xml");
  reader_->Save(saved.c_str());
  // A second reader sees just what reached the file, not the changes held in the first one's
  // memory.
  XmlConfigReaderPtr again(CreateXmlConfigReader(saved.c_str()));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Get(*again, Getter::kInt, "Component.RegisterTimeout").second, "8000");
  EXPECT_EQ(Get(*again, Getter::kText, "Component.RMITimeout").second, "-3");
  // Six significant digits are kept, so 1234567 is saved as a text that reads back as 1234570.
  EXPECT_EQ(Get(*again, Getter::kText, "Real").second, "1.23457e+06");
  EXPECT_EQ(Get(*again, Getter::kText, "Flags.b").second, "true");
  EXPECT_EQ(Get(*again, Getter::kText, "Name").second, "one two");
  // SetString returned 0 for this element because it was found, but it still has no text.
  EXPECT_EQ(Get(*again, Getter::kText, "Empty").first, -1);
  EXPECT_EQ(Get(*again, Getter::kText, "Nowhere").first, -1);
}

TEST_F(ConfigReaderTest, SaveCutsLongPaths) {
  const std::string folder = DiskPath("");
  // Fills the path up to exactly 255 characters. With a folder of 40 characters that is 215 times
  // 'a', and the next line adds 45 times 'b' to reach 300. The folder's path must be shorter than
  // 255, or the unsigned subtraction wraps around.
  const std::string wanted = folder + std::string(255 - folder.size(), 'a');
  const std::string given = wanted + std::string(300 - wanted.size(), 'b');
  reader_->Save(given.c_str());
  // The file appears under the first 255 characters, with every 'b' dropped.
  EXPECT_TRUE(std::filesystem::exists(wanted));
}

}  // namespace
