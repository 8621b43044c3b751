/*
 * Tests g_ReadServerGlobals, which fills the one ServerGlobals record held by the registry. It
 * reads server_globals.xml or, without that file, asks the player account reached through
 * component client 52 of the active application. The fixture supplies that chain of application,
 * client and account, and its links stay null until a test sets them. A world_id other than 0
 * marks the record as filled, and later calls return it unread. The record outlives a test, so it
 * is reset both before and after.
 */
#include "module_base/server_globals.h"

#include <gtest/gtest.h>

#include <string>

#include "core/registry/application.h"
#include "core/registry/rumo_registry_access.h"
#include "core/tests/registry/null_application.h"
#include "corekit/stand_in.h"
#include "module_base/component_client.h"
#include "module_base/player_account.h"
#include "platform/logic_frame/tests/inert_component_client.h"
#include "vfs/file_fixture.h"

namespace {

constexpr const char* kFile = "config/server/server_globals.xml";

// This file's narrow literals are GB18030; the configuration files are UTF-8.
const std::string kName = "本地";
// The u8 prefix makes these bytes UTF-8 whatever the encoding of this file. The cast is needed
// where such literals are of type char8_t, as they are since C++20.
const std::string kNameUtf8 = reinterpret_cast<const char*>(u8"本地");

class Account final : public IPlayerAccount {
 public:
  std::int32_t QueryInterface(std::uint32_t, void**) override { return -1; }
  std::int32_t AddRef() override { return 1; }
  // Counts and returns 0 without deleting, since the account is a member of the fixture. The tests
  // use the count to see that the reader gives the account back.
  std::int32_t Release() override { return ++released, 0; }
  std::int64_t GetPlayerID() override { return player_id; }
  const WorldTable& GetWorldTable() override { return table; }
  // The rest of the player information is not read here.
  void GetAccountId(std::int64_t& id) override { id = 0; }
  const char* GetNickname() override { return nullptr; }
  std::int32_t GetPeerageLevel() override { return 0; }
  const char* GetNoticeText() override { return ""; }
  std::int32_t GetLoginTypeValue() override { return 0; }
  std::int32_t GetClientTypeValue() override { return 0; }
  void SetClientNetType(std::int32_t) override {}
  std::int32_t GetClientNetType() override { return 0; }
  std::int32_t GetClientValue() override { return 0; }
  IClientInfoSink* GetInfoSink() override { return nullptr; }
  const PlayerRoleInfo* GetRoleInfo() override { return nullptr; }
  std::int32_t GetCurrentSex() override { return -1; }

  std::int64_t player_id = 0;
  WorldTable table;
  int released = 0;
};

// A component client that only answers for the account.
class AccountClient final : public test_support::InertComponentClient {
 public:
  AccountClient() : InertComponentClient(52) {}
  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override {
    // With no account set the client refuses, and *out is left untouched. The cast below fixes the
    // pointer to the interface type before it becomes a void*, as the caller will treat it as an
    // IPlayerAccount.
    if (interface_id != IPlayerAccount::kInterfaceId || account == nullptr) return -1;
    *out = static_cast<IPlayerAccount*>(account);
    return 0;
  }

  Account* account = nullptr;
};

class Application final : public test_support::NullApplication {
 public:
  // 52 is also the number AccountClient gives its base class.
  IComponentClient* FindComponentClient(int type) override { return type == 52 ? client : nullptr; }
  IComponentClient* client = nullptr;
};

class ServerGlobalsTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    *Record() = ServerGlobals{};
    g_GetRumoRegistry()->RegisterApplication(&app_);
    g_GetRumoRegistry()->ActivateApplication(&app_);
  }
  void TearDown() override {
    // The registry holds a pointer to app_, a member of this fixture, so it must let go before the
    // fixture is destroyed.
    g_GetRumoRegistry()->UnregisterApplication(&app_);
    *Record() = ServerGlobals{};
    FileFixture::TearDown();
  }
  // Lets a test look at the record without setting off a read.
  static ServerGlobals* Record() { return g_GetRumoRegistry()->GetServerGlobals(); }

  Application app_;
  AccountClient client_;
  Account account_;
};

TEST_F(ServerGlobalsTest, FromTheFileOncePerProcess) {
  corekit::LogCapture log;
  // world_id is an attribute here and the zones are child elements; both forms are read.
  InStore(kFile, "<s world_id=\"3\"><world_name>" + kNameUtf8 +
                     " second</world_name><zone_id>4</zone_id>"
                     "<global_zone_id>5</global_zone_id></s>");
  ServerGlobals* globals = g_ReadServerGlobals();
  // The result is the registry's own record, not a copy.
  EXPECT_EQ(globals, Record());
  EXPECT_EQ(globals->world_id, 3);
  EXPECT_EQ(globals->world_name, kName);  // the first word, in GB18030
  EXPECT_EQ(globals->zone_id, 4);
  EXPECT_EQ(globals->global_zone_id, 5);
  EXPECT_EQ(log.Texts().back(), "read world_id: 3, zone_id: 4, global_zone_id: 5");

  InStore(kFile, "<s world_id=\"9\"/>");
  // The record already holds world 3, so the new file with world 9 is not looked at.
  EXPECT_EQ(g_ReadServerGlobals()->world_id, 3);
}

TEST_F(ServerGlobalsTest, AWorldIdOfZeroIsReadAgain) {
  InStore(kFile, "<s world_id=\"0\" zone_id=\"4\"><world_name>" + kNameUtf8 + "</world_name></s>");
  EXPECT_EQ(g_ReadServerGlobals()->zone_id, 4);
  // This file names no world, so the name from the first read has to survive the second.
  InStore(kFile, "<s world_id=\"0\" zone_id=\"6\"/>");
  EXPECT_EQ(g_ReadServerGlobals()->zone_id, 6);
  EXPECT_EQ(Record()->world_name, kName);  // kept, not converted twice
  InStore(kFile, "<s world_id=\"2\"/>");
  EXPECT_EQ(g_ReadServerGlobals()->world_id, 2);
}

TEST_F(ServerGlobalsTest, FromTheAccountWithoutTheFile) {
  corekit::LogCapture log;
  // Neither a client 52 nor an account: nothing changes, nothing is logged.
  EXPECT_EQ(g_ReadServerGlobals()->world_id, 0);
  // Now there is a client, but its account is still null, so its QueryInterface answers -1 and the
  // record stays as it was.
  app_.client = &client_;
  EXPECT_EQ(g_ReadServerGlobals()->world_id, 0);
  EXPECT_TRUE(log.Texts().empty());

  client_.account = &account_;
  account_.table.global_zone_id = 77;
  // The values are zone, world and name, as the checks at the end show. The key 0x2A is the number
  // the player ID has to carry.
  account_.table.worlds[0x2A] = {11, 12, kNameUtf8};
  // Only bits 50 to 57 choose the world; an absent one gives the global zone only.
  account_.player_id = static_cast<std::int64_t>(0x2Bull << 50);
  EXPECT_EQ(g_ReadServerGlobals()->world_id, 0);
  EXPECT_EQ(Record()->global_zone_id, 77);
  // The account is released even when its table lacks the world, here 0x2B.
  EXPECT_EQ(account_.released, 1);
  EXPECT_TRUE(log.Texts().empty());

  // Bits on both sides of the field are set as well: the sign bit, bits 58 and 59, and a run of
  // low ones. Shifting right by 50 and keeping 8 bits still gives 0x2A; without the mask the upper
  // bits would spoil the key.
  account_.player_id = static_cast<std::int64_t>((0x2Aull << 50) | (1ull << 63) | (3ull << 58) | 0x3FFFFFFFFFFFull);
  ServerGlobals* globals = g_ReadServerGlobals();
  EXPECT_EQ(globals->zone_id, 11);
  EXPECT_EQ(globals->world_id, 12);
  EXPECT_EQ(globals->world_name, kName);
  EXPECT_EQ(account_.released, 2);
  EXPECT_EQ(log.Texts().back(), "read world_id: 12, zone_id: 11, global_zone_id: 77");
}

}  // namespace
