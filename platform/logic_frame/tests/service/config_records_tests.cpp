/*
 * Tests the two ways configuration lists are read from XML. ReadRecordList fills registered record
 * types through reflection, returns a result code and replaces the list only when every record
 * could be read. LoadGatewayList reads gateway entries with their nested addresses, returns a bool
 * and appends to the list. The record types must be registered before ReadRecordList is used,
 * which the fixture does in SetUp.
 */
#include "module_base/config_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/reflection/class.h"
#include "vfs/file_fixture.h"
#include "xml/config/xml_config_reader.h"

namespace {

// Writes each server as ID, INNER_IP, INNER_PORT and OUTTER_PORT, with a space between servers, so
// a whole list compares as one string. The record a list starts with in Read shows as "9,old,1,2".
std::string Show(const std::vector<Server>& list) {
  std::string shown;
  for (const Server& s : list) {
    shown += (shown.empty() ? "" : " ") + std::to_string(s.ID) + "," + s.INNER_IP + "," + std::to_string(s.INNER_PORT) +
             "," + std::to_string(s.OUTTER_PORT);
  }
  return shown;
}

class RecordListTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    g_RegisterConfigRecords();
  }
  // The result of reading name from text into a list that held one record.
  std::pair<int, std::string> Read(const std::string& text, const char* name = "Transmit") {
    InStore("servers.xml", text);
    XmlConfigReaderPtr reader(CreateXmlConfigReader("servers.xml"));
    EXPECT_NE(reader, nullptr);
    // The old record tells the outcomes apart: it is gone after a successful read, even of an
    // empty list, and still there after a failed one.
    std::vector<Server> list{{9, "old", 1, 2}};
    const int result = ReadRecordList(list, name, reader.get());
    return {result, Show(list)};
  }
};

TEST_F(RecordListTest, TransmitLists) {
  struct Case {
    const char* xml;
    const char* name;
    int result;
    const char* list;
  };
  // Results: 0 when the list was read, 4 when a child is no complete record, -1 when nothing has
  // the name, and 3 when the name is only an attribute.
  const Case cases[] = {
      // Every child whatever its tag, in order; a field from a child element
      // or else an attribute.
      {"<r><Transmit><Server ID=\"1\" INNER_IP=\"10.0.0.1\" INNER_PORT=\"7001\" OUTTER_PORT=\"7000\"/>"
       "<Other ID=\"2\" INNER_PORT=\"5\" OUTTER_PORT=\"6\"><INNER_IP>10.0.0.2</INNER_IP><ID>3</ID></Other>"
       "</Transmit></r>",
       "Transmit", 0, "1,10.0.0.1,7001,7000 3,10.0.0.2,5,6"},
      // Comments between records are not records.
      {"<r><Transmit><!-- one --><Server ID=\"1\" INNER_IP=\"a\" INNER_PORT=\"1\" OUTTER_PORT=\"2\"/>"
       "</Transmit></r>",
       "Transmit", 0, "1,a,1,2"},
      // An empty list replaces what was there.
      {"<r><Transmit/></r>", "Transmit", 0, ""},
      // A record without OUTTER_PORT fails the whole list, the first record
      // too: the list keeps what it held.
      {"<r><Transmit><Server ID=\"1\" INNER_IP=\"a\" INNER_PORT=\"1\" OUTTER_PORT=\"2\"/>"
       "<Server ID=\"2\" INNER_IP=\"b\" INNER_PORT=\"1\"/></Transmit></r>",
       "Transmit", 4, "9,old,1,2"},
      // A text is no record.
      {"<r><Transmit>text</Transmit></r>", "Transmit", 4, "9,old,1,2"},
      {"<r><Other/></r>", "Transmit", -1, "9,old,1,2"},
      {"<r Transmit=\"1\"/>", "Transmit", 3, "9,old,1,2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.xml, c.name), std::make_pair(c.result, std::string(c.list))) << c.xml;
  }
}

// The name passed is that of the enclosing element, System. Its first record comes from attributes
// and its second from child elements, and both forms may stand in one list.
TEST_F(RecordListTest, LogConfigLists) {
  InStore("globals.xml",
          "<g><System><LogConfig CATEGORY=\"NetLog\" Priority=\"debug\"/>"
          "<LogConfig><CATEGORY>SystemLog</CATEGORY><Priority>error</Priority></LogConfig></System></g>");
  XmlConfigReaderPtr reader(CreateXmlConfigReader("globals.xml"));
  std::vector<LogConfig> list;
  ASSERT_EQ(ReadRecordList(list, "System", reader.get()), 0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].CATEGORY, "NetLog");
  EXPECT_EQ(list[1].Priority, "error");
}

TEST_F(RecordListTest, RecordsAreRegisteredOnceInTheirFieldOrder) {
  // SetUp has registered the records already. A repeated registration must change nothing, so
  // Server still has four fields below and not eight.
  g_RegisterConfigRecords();
  oxa::reflection::Class* server = oxa::reflection::FindClassByName("Server");
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->Id(), oxa::reflection::ClassId(1010, 10));
  std::vector<std::string> names;
  for (const auto& field : server->Fields()) names.push_back(field->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"ID", "OUTTER_PORT", "INNER_PORT", "INNER_IP"}));
  // NewInstance hands over a new object that the caller has to delete.
  std::unique_ptr<Server> made(static_cast<Server*>(server->NewInstance()));
  EXPECT_EQ(made->ID, -1);
  EXPECT_EQ(oxa::reflection::FindClassByName("LogConfig")->Id(), oxa::reflection::ClassId(1010, 20));
}

TEST_F(RecordListTest, GatewayLists) {
  // Neither the root's tag nor that of an entry matters: the root is "anything" and the second
  // entry is "Entry". Only the Gateway element directly below the root is looked up by name.
  InStore("servers.xml", R"(<anything>
    <Gateway>
      <Gateway ID="5" INNER_IP="10.0.0.1" INNER_PORT="7001" OUTTER_PORT="7000">
        <OUTTER_IP><IP type="1" value="1.2.3.4"/><!-- none --><IP/></OUTTER_IP>
      </Gateway>
      <!-- an entry without attributes -->
      <Entry/>
    </Gateway>
  </anything>)");
  std::vector<GatewayInfo> list(1);  // entries are appended
  ASSERT_TRUE(LoadGatewayList("servers.xml", list));
  // One element was there before and two entries were read; the XML comment between them adds
  // none.
  ASSERT_EQ(list.size(), 3u);
  const GatewayInfo& first = list[1];
  EXPECT_EQ(first.ID, 5);
  EXPECT_EQ(first.INNER_IP, "10.0.0.1");
  EXPECT_EQ(first.INNER_PORT, 7001);
  EXPECT_EQ(first.OUTTER_PORT, 7000);
  ASSERT_EQ(first.OUTTER_IP.size(), 2u);
  EXPECT_EQ(first.OUTTER_IP[0].type, 1);
  EXPECT_EQ(first.OUTTER_IP[0].value, "1.2.3.4");
  // The empty IP element still makes an address, with type 0 and an empty value.
  EXPECT_EQ(first.OUTTER_IP[1].type, 0);
  EXPECT_EQ(first.OUTTER_IP[1].value, "");
  const GatewayInfo& bare = list[2];
  EXPECT_EQ(bare.ID, 0);  // not the -1 of a new Server
  EXPECT_EQ(bare.INNER_IP, "");
  EXPECT_EQ(bare.INNER_PORT, 0);
  EXPECT_EQ(bare.OUTTER_PORT, 0);
  EXPECT_TRUE(bare.OUTTER_IP.empty());

  // A file without Gateway below its root, and one that does not load.
  InStore("none.xml", "<r><Transmit/></r>");
  InStore("broken.xml", "<r><Gateway></r>");
  // No Gateway element, malformed XML and a file that does not exist all fail alike and add
  // nothing to the list.
  for (const char* name : {"none.xml", "broken.xml", "missing.xml"}) {
    std::vector<GatewayInfo> untouched;
    EXPECT_FALSE(LoadGatewayList(name, untouched)) << name;
    EXPECT_TRUE(untouched.empty());
  }
  InStore("empty.xml", "<r><Gateway/></r>");
  std::vector<GatewayInfo> empty;
  // A Gateway element without entries is a valid empty list, unlike a missing one.
  EXPECT_TRUE(LoadGatewayList("empty.xml", empty));
}

}  // namespace
