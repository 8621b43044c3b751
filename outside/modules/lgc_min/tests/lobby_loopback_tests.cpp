// The login component's fixtures against the real kvzk2_server over
// loopback TCP: the queue assigns a login server, the login component
// registers with it, and every operation answers from the shipped
// configuration.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "items/item_services.h"
#include "lobby_client.h"
#include "module_base/channel_manager.h"
#include "module_base/channel_player.h"
#include "module_base/char_player.h"
#include "module_base/login_interface.h"
#include "module_base/music_player.h"
#include "module_base/peerage_player.h"
#include "module_base/player_account.h"
#include "module_base/player_option.h"
#include "module_base/queue_interface.h"
#include "module_base/record_list.h"
#include "module_base/remote_call.h"
#include "module_base/startup_player.h"
#include "module_base/text_options.h"
#include "module_base/world_player.h"
#include "os/server_process.h"
#include "records/appearance_records.h"
#include "records/channel_records.h"
#include "records/registration.h"
#include "records/role_records.h"
#include "records/song_menu.h"
#include "records/song_music.h"

namespace {

using lobby_test::Client;
using os::ServerProcess;

// The configuration's texts as the client's GB18030 ("星光舞者", "星光大道").
constexpr const char* kNickname = "\xD0\xC7\xB9\xE2\xCE\xE8\xD5\xDF";
constexpr const char* kChannelName = "\xD0\xC7\xB9\xE2\xB4\xF3\xB5\xC0";

// Keeps the id of the login server the queue named.
class Assigned final : public ISignalObserver {
 public:
  // Holds the fixture's id by reference. A later assignment would overwrite an earlier one.
  explicit Assigned(ComponentUserID& id) : id_(id) {}
  // The stream holds a 32-bit word, then a 64-bit value. The word packs two 16-bit fields, the
  // kind in the low half, so 0x00000034 yields kind 52 and a second field of 0.
  void OnSignal(CIStream& in) override {
    std::uint32_t word = 0;
    std::int64_t value = 0;
    in >> word >> value;
    id_ = ComponentUserID(static_cast<std::uint16_t>(word), static_cast<std::uint16_t>(word >> 16), value);
  }
  void Release() override { delete this; }

 private:
  ComponentUserID& id_;
};

// The 844-byte account record of the host, for the account.
CDynamicStreamBuf AccountRecord(std::int64_t account) {
  CDynamicStreamBuf record(1024);
  std::uint8_t bytes[844] = {};
  // Layout used here: total size at offset 0, account at 4, length of the login data at 44, the
  // data itself from 48; the rest stays zero. The account is cut to 32 bits, which 10001 and 10002
  // fit.
  const std::uint32_t size = 844, id = static_cast<std::uint32_t>(account), data = 5;
  std::memcpy(bytes, &size, 4);
  std::memcpy(bytes + 4, &id, 4);
  std::memcpy(bytes + 44, &data, 4);
  // Five bytes without the terminating zero, matching the length stored at offset 44. The server's
  // log line "login data 5 bytes" is checked against this, so the two have to change together.
  std::memcpy(bytes + 48, "token", 5);
  record.Write(bytes, 0, sizeof bytes);
  return record;
}

// Each test that calls Connect gets its own server process. Connecting is left to the test body,
// not SetUp, because the tests use different accounts.
class LobbyLoopback : public testing::Test {
 protected:
  static void SetUpTestSuite() { g_RegisterSharedRecords(); }
  void SetUp() override { _GetRumoRegistry()->ResetLastRemoteCallError(); }

  // The server, and a client of the account that has registered with the
  // login server the queue named.
  void Connect(std::int64_t account, const char* secret) {
    // Port 0 leaves the choice of a free port to the system, so the addresses have to be read back
    // from what the server prints.
    server = std::make_unique<ServerProcess>("kvzk2_server", std::vector<std::string>{"--port", "0"});
    ASSERT_TRUE(server->WaitFor("kvzk2_server: servers ")) << server->Output();
    const std::string out = server->Output();
    // 22 is the length of "kvzk2_server: servers ", so the position lands on the first address and
    // the text up to the line's end is the list that Client splits at its semicolons. The WaitFor
    // above guarantees that the search finds the line. A change of the printed prefix needs a
    // change of this number.
    const std::size_t at = out.find("kvzk2_server: servers ") + 22;
    client = std::make_unique<Client>(account, secret, out.substr(at, out.find('\n', at) - at));
    client->queue->Register(lobby_test::Queue());
    ASSERT_TRUE(client->RunUntil([&] { return client->queue->GetState() == client_state::kRegistered; }))
        << server->Output();
    auto queue = client->Face<IQueueInterface>(client->queue);
    ASSERT_TRUE(queue);
    // Connected before Enqueue is sent, so the assignment cannot arrive unheard.
    queue->GetDispatcher()->Connect(queue_signal::kLobbyAssigned, new Assigned(lobby_server));
    queue->GetRemote()->Enqueue(static_cast<std::uint64_t>(account));
    // The id starts with kKindNone, so its kind turning into the login component's type is the
    // sign that the queue has answered.
    ASSERT_TRUE(client->RunUntil([&] { return lobby_server.kind == ILoginInterface::kComponentType; }))
        << server->Output();
    client->lobby->Register(lobby_server);
    ASSERT_TRUE(client->RunUntil([&] { return client->lobby->GetState() == client_state::kRegistered; }))
        << server->Output();
  }
  void TearDown() override {
    // The client goes before the server is stopped, and while lobby_server, which its observer
    // writes to, still exists. Leaving it to the destructor would destroy the id first, as members
    // go in reverse order of declaration.
    client.reset();
    // The pointer is null when a test ends before Connect has created the server. Otherwise an
    // unexpected result from Stop fails the test even if its own checks passed.
    if (server) {
      EXPECT_EQ(server->Stop(), 0);
    }
  }

  std::unique_ptr<ServerProcess> server;
  std::unique_ptr<Client> client;
  ComponentUserID lobby_server{ComponentUserID::kKindNone, 0, 0};
};

// The player's item services answer through the login component, from the
// shipped catalogue, beside its account and music service.
TEST_F(LobbyLoopback, TheLoginComponentAnswersTheItemServices) {
  ASSERT_NO_FATAL_FAILURE(Connect(lobby_test::kWithRole, lobby_test::kWithRoleSecret));
  auto items = client->Face<IZkItemPlayer>(client->lobby);
  auto game_data = client->Face<IGameDataService>(client->lobby);
  auto astrolabe = client->Face<IAstrolabeTable>(client->lobby);
  auto account = client->Face<IPlayerAccount>(client->lobby);
  auto music = client->Face<IMusicPlayer>(client->lobby);
  ASSERT_TRUE(items && game_data && astrolabe && account && music);
  // No AccountLogin has been made in this test, so these answers depend on neither a login nor a
  // role.
  ASSERT_NE(items->FindItem(30009), nullptr);
  EXPECT_EQ(items->GetItemTypeById(30009), 1000);
  ASSERT_NE(items->GetResMng(), nullptr);
  EXPECT_EQ(items->GetResMng()->GetDefaultItem(4, 1), 20004u);
  ASSERT_NE(game_data->GetTableSet(), nullptr);
  EXPECT_EQ(game_data->GetTableSet()->GetResourceCode("fan"), 14u);
  std::string effect;
  EXPECT_TRUE(astrolabe->GetEffect(1, effect));
  // A face of the items asked for another id of the component finds it too.
  void* other = nullptr;
  ASSERT_EQ(items->QueryInterface(IPlayerAccount::kInterfaceId, &other), 0);
  EXPECT_EQ(other, static_cast<void*>(account.get()));
  // Before a role answer the account knows no role.
  EXPECT_EQ(account->GetRoleInfo(), nullptr);
  // -1 is the answer while no role is known; after a role answer the same call gives 1 in the next
  // test.
  EXPECT_EQ(account->GetCurrentSex(), -1);
}

TEST_F(LobbyLoopback, TheQueueAssignsALoginServerAndEachOperationAnswersFromTheConfiguration) {
  ASSERT_NO_FATAL_FAILURE(Connect(lobby_test::kWithRole, lobby_test::kWithRoleSecret));
  // The observer rebuilt the assigned id from plain numbers, so this comparison relies on SetName
  // producing the same numbers from the name.
  ComponentUserID login1(ILoginInterface::kComponentType, 0, 0);
  login1.SetName("LOGIN1");
  EXPECT_EQ(lobby_server, login1);
  // The server is another process and its output may lag behind the signal, so the line is waited
  // for, not looked up once.
  EXPECT_TRUE(server->WaitFor("assigned 10001 to LOGIN1 (QUEUE)"));

  auto login = client->Face<ILoginInterface>(client->lobby);
  auto roles = client->Face<char_player>(client->lobby);
  auto account = client->Face<IPlayerAccount>(client->lobby);
  auto channel = client->Face<IChannelPlayer>(client->lobby);
  auto music = client->Face<IMusicPlayer>(client->lobby);
  // Asked of the music interface instead of the component, which checks that one interface leads
  // to another of the same object.
  auto world = client->Face<IWorldPlayer>(music.get());
  auto options = client->Face<IPlayerOption>(client->lobby);
  auto text_options = client->Face<ITextOptions>(client->lobby);
  auto startup = client->Face<IStartupPlayer>(client->lobby);
  ASSERT_TRUE(login && roles && account && channel && music && world && options && text_options && startup);

  char_info role;
  ChannelPosition position;
  std::vector<VakSongMenu> menus;
  VakSongMenu menu;
  std::vector<KvSongMusic> songs;
  std::int32_t results[12] = {};
  // The calls share one task so that they run strictly one after another. The login must come
  // first: LoadRole on a link that has not logged in answers -1, as the last test shows.
  ASSERT_TRUE(client->RunTask([&](TaskToken& token) {
    const auto record = AccountRecord(lobby_test::kWithRole);
    results[0] = login->GetRemote()->AccountLogin(token, lobby_test::kWithRole, record);
    results[1] = roles->GetRemote()->LoadRole(token, role);
    results[2] = roles->GetRemote()->ChooseRole(token, 0);
    results[3] = roles->GetRemote()->LoadPet(token);
    results[4] = channel->GetRemote()->EnterChannel(token, 1);
    // The player id is read here, in mid-task, because it is known to the account after the role
    // answer and not before.
    results[5] = music->GetRemote()->InitSongList(token, account->GetPlayerID());
    results[6] = music->GetRemote()->LoadMusicUrl(token);
    results[7] = music->GetRemote()->GetSongMenuList(token, menus);
    results[8] = music->GetRemote()->GetSongMenu(token, 1, "recommended-1", menu);
    // The wrapper lets the source fill the plain vector songs, which is what the checks after the
    // task read. The list comes through GetSongListSource, not through GetRemote like the other
    // music calls.
    RecordVector<KvSongMusic> list(songs);
    results[9] = music->GetSongListSource()->GetSongList(token, 1, list);
    results[10] = world->GetRemote()->GetWorldId(token);
    results[11] = world->GetRemote()->LoadWorld(token);
  })) << server->Output();
  EXPECT_EQ(_GetRumoRegistry()->GetLastRemoteCallError(), 0);
  // Entries match the indices in results. Number 10 is the odd one out: GetWorldId returns the id
  // itself, 1, where the others return 0 for success.
  const std::int32_t expected[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(results[i], expected[i]) << "call " << i;

  // The role as the record codec reads the server's bytes.
  EXPECT_EQ(role.id, 1000101);
  EXPECT_EQ(role.base.id, 1000101);
  EXPECT_STREQ(role.base.nick, kNickname);
  EXPECT_EQ(role.base.sex, 1);
  EXPECT_EQ(role.base.value_a, 3);
  // The player information of the answers.
  std::int64_t account_id = 0;
  account->GetAccountId(account_id);
  // The account number, 10001, and the player id, 1000101, are different numbers and are checked
  // separately so that a mix-up would show.
  EXPECT_EQ(account_id, lobby_test::kWithRole);
  EXPECT_EQ(account->GetPlayerID(), 1000101);
  EXPECT_STREQ(account->GetNickname(), kNickname);
  EXPECT_EQ(account->GetPeerageLevel(), 0);
  EXPECT_STREQ(account->GetNoticeText(), "");
  EXPECT_EQ(account->GetClientValue(), 7);
  // The role the role answer carried.
  ASSERT_NE(account->GetRoleInfo(), nullptr);
  EXPECT_EQ(account->GetRoleInfo()->role_id, 1000101);
  EXPECT_EQ(account->GetRoleInfo()->sex, 1);
  EXPECT_EQ(account->GetCurrentSex(), 1);
  // What the role wears and its pet, which the player's item services
  // answer with from then on.
  EXPECT_EQ(role.base.avatar.body_parts[3], 20013);
  EXPECT_EQ(role.base.avatar.body_parts[13], 50013);
  auto items = client->Face<IZkItemPlayer>(client->lobby);
  ASSERT_TRUE(items);
  EquipmentConfigInfo equipment;
  ASSERT_TRUE(items->GetCurrentEquipment(equipment));
  // Compares what the item service reports with the parts in the role record, element by element,
  // so both routes have to give the same look.
  EXPECT_TRUE(std::equal(std::begin(equipment.equipment_typeid), std::end(equipment.equipment_typeid),
                         std::begin(role.base.avatar.body_parts)));
  PetLook pet;
  ASSERT_TRUE(items->GetCurrentPet(pet));
  EXPECT_EQ(pet.id, 100010101u);
  EXPECT_EQ(pet.nickname, "\xD0\xA1\xD0\xC7");
  EXPECT_EQ(pet.sex, 1);
  EXPECT_EQ(pet.items[2], 81002u);
  EXPECT_EQ(pet.items[3], 81003u);
  EXPECT_STREQ(options->GetOptionText(32), "1");
  EXPECT_STREQ(options->GetOptionText(33), "");
  EXPECT_STREQ(text_options->GetText("view_enabledx11", false), "true");
  std::uint32_t entry_size = 0;
  const std::uint8_t* entry = startup->GetEntryRecord(&entry_size);
  ASSERT_NE(entry, nullptr);
  // Twelve bytes are the 4 before the entry number plus its own 8, the least the copy below needs.
  ASSERT_GE(entry_size, 12u);
  std::int64_t entry_number = 0;
  std::memcpy(&entry_number, entry + 4, 8);
  EXPECT_NE(entry_number, 0);
  // The channel entered and the music settings.
  channel->GetChannelPosition(position);
  EXPECT_EQ(position.m_component, lobby_server);
  EXPECT_EQ(position.m_index, 1);
  EXPECT_EQ(position.m_names[1], kChannelName);
  EXPECT_STREQ(music->GetSongInfoHttpUrl(), "https://127.0.0.1:8443/files/songs/");
  EXPECT_STREQ(music->GetOggFolder(), "../resources/audio/Music/");
  EXPECT_EQ(music->GetHttpSpeed(), 512);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].m_kind, 1);
  EXPECT_EQ(menus[0].m_menu_id, "recommended-1");
  // The list call fills the menu entries and the single-menu call, given the id "recommended-1",
  // fills the songs, so menus and menu are checked for different parts.
  ASSERT_EQ(menu.m_songs.size(), 2u);
  EXPECT_EQ(menu.m_songs[1].m_id, 90000002);
  EXPECT_EQ(menu.m_songs[1].m_url, "https://127.0.0.1:8443/files/songs/90000002.ogg");
  ASSERT_EQ(songs.size(), 2u);
  EXPECT_EQ(songs[0].song_id, 900001);
  EXPECT_EQ(songs[0].duration, 120);

  // Song addresses come later, each in its own task: of the menus' songs and
  // the list's; an unknown song or one without an address answers 1.
  struct Answers final : IMusicUrlRedirectCallBack {
    // Joins the three arguments into one comparable line. An empty address leaves a trailing
    // space: result 1 for id 4242 becomes "1 4242 ". Both pointers must be non-null for the
    // concatenation.
    void OnUrlRedirect(std::int32_t result, const char* id, const char* url) override {
      got.push_back(std::to_string(result) + " " + id + " " + url);
    }
    std::vector<std::string> got;
  } answers;
  // The callback is a local object passed by address, so the test has to stay in this scope until
  // the four answers have come, which the RunUntil below ensures.
  for (const std::int64_t id : {1001LL, 90000002LL, 4242LL, 900001LL}) music->RequestSongUrl(id, &answers);
  music->RequestSongUrl(1001, nullptr);  // nobody to answer: nothing asked
  ASSERT_TRUE(client->RunUntil([&] { return answers.got.size() >= 4; }));
  // The answers come from separate tasks, so their order is not fixed. Sorting as text puts the
  // "0" lines before the "1" lines, and the exact comparison also shows that the request without a
  // callback had added no fifth entry.
  std::sort(answers.got.begin(), answers.got.end());
  EXPECT_EQ(answers.got, (std::vector<std::string>{"0 1001 https://127.0.0.1:8443/files/songs/1001.ogg",
                                                   "0 90000002 https://127.0.0.1:8443/files/songs/90000002.ogg",
                                                   "1 4242 ", "1 900001 "}));

  for (const char* line : {"accepted AccountLogin of 10001 (LOGIN1)", "AccountLogin of 10001: login data 5 bytes",
                           "accepted LoadRole of 10001 (LOGIN1)", "accepted GetSongList of 10001 (LOGIN1)"})
    EXPECT_TRUE(server->WaitFor(line)) << line;
  // The login data is never in the log.
  EXPECT_FALSE(server->Contains("token"));
}

TEST_F(LobbyLoopback, ALoginNamingAnotherAccountIsRefusedAndOneAccountCannotActForAnother) {
  ASSERT_NO_FATAL_FAILURE(Connect(lobby_test::kWithoutRole, lobby_test::kWithoutRoleSecret));
  auto login = client->Face<ILoginInterface>(client->lobby);
  auto roles = client->Face<char_player>(client->lobby);
  char_info role;
  std::int32_t other = 0, mismatched = 0, before = 0, own = 0, no_role = 0;
  ASSERT_TRUE(client->RunTask([&](TaskToken& token) {
    // Made before any login to show that a proved link alone is not enough: the server refuses
    // with -1.
    before = roles->GetRemote()->LoadRole(token, role);
    // Here the argument itself names the other account. In the next call the argument is right and
    // the record inside names the other one; both are refused with 10.
    other = login->GetRemote()->AccountLogin(token, lobby_test::kWithRole, AccountRecord(lobby_test::kWithRole));
    mismatched =
        login->GetRemote()->AccountLogin(token, lobby_test::kWithoutRole, AccountRecord(lobby_test::kWithRole));
    // Succeeds on the same link, so the refusals before it neither close the link nor block a
    // correct login.
    own = login->GetRemote()->AccountLogin(token, lobby_test::kWithoutRole, AccountRecord(lobby_test::kWithoutRole));
    no_role = roles->GetRemote()->LoadRole(token, role);
  })) << server->Output();
  EXPECT_EQ(before, -1);
  EXPECT_EQ(other, 10);
  EXPECT_EQ(mismatched, 10);
  EXPECT_EQ(own, 0);
  // A logged-in account without a role answers 1, distinct from the -1 given before login, and the
  // record keeps its id of 0.
  EXPECT_EQ(no_role, 1);
  EXPECT_EQ(role.id, 0);
  // The two refused logins share the result 10, so the server's log lines are what tells their
  // reasons apart.
  EXPECT_TRUE(server->WaitFor("refused LoadRole of 10002: the account has not logged in here (LOGIN1)"));
  EXPECT_TRUE(server->WaitFor(
      "refused the AccountLogin of 10002 for account 10001: a link logs in the account it proved only (LOGIN1)"));
  EXPECT_TRUE(server->WaitFor("refused the AccountLogin of 10002: its record names account 10001 (LOGIN1)"));
}

}  // namespace
