// What kvzk2_server says of a configuration it cannot use: the reason, with
// where in the file, and never a world with no one in it.
#include "kvzk2_server/config.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kKey = R"(<Router SecurityKey="a router key of 16 or more"/>)";
const std::string kServers = R"(<Servers><Queue/><Login name="L1"><Channel id="1" name="c"/></Login></Servers>)";
// Holds no list element around it, so a case can misspell the list or name the account twice.
const std::string kAccount = R"(<Account id="10001" secret="0123456789abcdef"/>)";

// The accounts argument brings its own <Accounts> element, which lets a case leave it out or
// misspell it. Key and servers stay the same, so an expected error can only come from the
// accounts.
std::string World(const std::string& accounts) {
  return "<kvzk2_server>" + kKey + accounts + kServers + "</kvzk2_server>";
}

// n cent signs, two bytes each in UTF-8, four in GB18030.
std::string Cents(int n) {
  // Doubling in GB18030 lets a case pass the limit while its UTF-8 is still under it: 100 signs
  // make 400 bytes and are refused, 64 make exactly 256 and are accepted.
  std::string text;
  for (int i = 0; i < n; ++i) text += "\xC2\xA2";
  return text;
}

TEST(ServerConfig, AFileItCannotUseIsRefusedWithTheReason) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {World("<Accounts>" + kAccount + "</Accounts>"), ""},
      {"", "not XML: No document element found at line 1, column 1 (byte 0)"},
      {"<kvzk2_server>\n  <Router SecurityKey=\"x\"\n</kvzk2_server>",
       "not XML: Error parsing start element tag at line 3, column 1 (byte 41)"},
      {"<kvzk2_server>\n<Accounts>\n</Acounts>\n</kvzk2_server>",
       "not XML: Start-end tags mismatch at line 3, column 3 (byte 28)"},
      // A misspelled list is no world of no accounts.
      {World("<Acounts>" + kAccount + "</Acounts>"), "no <Accounts> element in <kvzk2_server>"},
      {World("<Accounts><Acount id=\"10001\" secret=\"0123456789abcdef\"/></Accounts>"),
       "<Acount> in <Accounts> is no <Account>"},
      {World("<Accounts><Account secret=\"0123456789abcdef\"/></Accounts>"), "an <Account> without an id"},
      {World("<Accounts><Account id=\"-5\" secret=\"0123456789abcdef\"/></Accounts>"),
       "bad account id '-5': a number from 1 up is wanted"},
      {World("<Accounts><Account id=\"x1\" secret=\"0123456789abcdef\"/></Accounts>"),
       "<Account> id is no number: 'x1'"},
      {World("<Accounts>" + kAccount + kAccount + "</Accounts>"), "account 10001 twice"},
      // 200 bytes of UTF-8, 400 in the client's GB18030.
      {World("<Accounts><Account id=\"10001\" secret=\"0123456789abcdef\"><Player notice=\"" + Cents(100) +
             "\"/></Account></Accounts>"),
       "<Player> notice is longer than 256 bytes"},
      {World("<Accounts><Account id=\"10001\" secret=\"0123456789abcdef\"><Player notice=\"" + Cents(64) +
             "\"/></Account></Accounts>"),
       ""},
      // A look wears each slot of its table once.
      {World(R"(<Accounts><Account id="10001" secret="0123456789abcdef"><Role id="1" nickname="a">)"
             R"(<Wear slot="63" item="5"/><Pet id="2"><Wear slot="7" item="6"/></Pet></Role></Account></Accounts>)"),
       ""},
      {World(R"(<Accounts><Account id="10001" secret="0123456789abcdef"><Role id="1" nickname="a">)"
             R"(<Wear slot="64" item="5"/></Role></Account></Accounts>)"),
       "<Wear> slot 64 is not 0 to 63"},
      {World(R"(<Accounts><Account id="10001" secret="0123456789abcdef"><Role id="1" nickname="a">)"
             R"(<Pet id="2"><Wear slot="8" item="6"/></Pet></Role></Account></Accounts>)"),
       "<Wear> slot 8 is not 0 to 7"},
      {World(R"(<Accounts><Account id="10001" secret="0123456789abcdef"><Role id="1" nickname="a">)"
             R"(<Wear slot="3" item="5"/><Wear slot="3" item="6"/></Role></Account></Accounts>)"),
       "<Role> wears slot 3 twice"},
  };
  for (const auto& c : cases) {
    // Filled beforehand, so the cases that expect no error also prove that the parser clears the
    // string on success.
    std::string error = "not cleared";
    // The returned configuration is dropped; each case is judged by its message alone.
    kvzk2_server::ParseServerConfig(c.text, &error);
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ServerConfig, AFileThatIsNotThereNamesWhereItWasLookedFor) {
  std::string error;
  kvzk2_server::ReadServerConfig("../no/such/kvzk2_server.xml", &error);
  // The message gives the path as asked for, then the absolute one in brackets. That one depends
  // on the directory the test runs in, so only its leading slash and its end are compared.
  EXPECT_NE(error.find("cannot read ../no/such/kvzk2_server.xml (/"), std::string::npos) << error;
  EXPECT_NE(error.find("/no/such/kvzk2_server.xml): No such file or directory; kvzk2_server runs from "
                       "build/default/dist/bin"),
            std::string::npos)
      << error;
}

TEST(ServerConfig, MusicAddressesMoveToTheDownloadServerGiven) {
  // The addresses start on different hosts, one of them with a port, and one song has no address,
  // so the test shows that host and port are replaced whatever they were.
  const std::string text =
      "<kvzk2_server>" + kKey + "<Accounts>" + kAccount +
      "</Accounts><Servers><Queue/><Login name=\"L1\"><Channel id=\"1\" name=\"c\"/>"
      "<Music song_info_url=\"https://127.0.0.1:8443/files/songs/\" song_info_p2p_url=\"https://a.b/p2p/\">"
      "<SongMenu kind=\"1\" id=\"m\" name=\"n\"><Song id=\"90000001\" url=\"https://127.0.0.1:8443/files/"
      "songs/90000001.ogg\"/></SongMenu><Song id=\"900001\"/><Song id=\"1001\" url=\"https://x/1001.ogg?v=2\"/>"
      "</Music></Login></Servers></kvzk2_server>";
  std::string error;
  kvzk2_server::ServerConfig config = kvzk2_server::ParseServerConfig(text, &error);
  // An assertion, because the indexing below needs the login server and its songs to have been
  // read.
  ASSERT_EQ(error, "");
  ASSERT_TRUE(kvzk2_server::RebaseMusicAddresses(&config, "https://127.0.0.1:40123"));
  // A reference into config, so the values below are those after the move.
  const kvzk2_server::LoginServerConfig& login = config.login_servers[0];
  EXPECT_EQ(login.song_info_http_url, "https://127.0.0.1:40123/files/songs/");
  EXPECT_EQ(login.song_info_p2p_url, "https://127.0.0.1:40123/p2p/");
  // Songs within a menu and songs directly under <Music> are separate lists, and both must move.
  EXPECT_EQ(login.song_menus[0].songs[0].url, "https://127.0.0.1:40123/files/songs/90000001.ogg");
  EXPECT_EQ(login.songs[0].url, "");  // a song without an address keeps none
  // The path and the query after it are kept; only what stands before the path changes.
  EXPECT_EQ(login.songs[1].url, "https://127.0.0.1:40123/1001.ogg?v=2");

  // Only a bare https server is taken; nothing moves for anything else.
  for (const char* bad : {"http://127.0.0.1:1", "https://", "https://h/p", "https://u@h", "127.0.0.1:1"}) {
    // In turn: the wrong scheme, no host, a path after the host, a user name before it, and no
    // scheme at all.
    EXPECT_FALSE(kvzk2_server::RebaseMusicAddresses(&config, bad)) << bad;
    // Still the address from the successful move, which shows that a refused server leaves it
    // untouched.
    EXPECT_EQ(config.login_servers[0].song_info_http_url, "https://127.0.0.1:40123/files/songs/") << bad;
  }
}

}  // namespace
