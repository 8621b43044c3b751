// The nicknames a login server takes for a new role: text in UTF-8 or in
// the client's GB18030, whole; anything else is refused with -7, the
// answer the client reads as a nickname with illegal characters, and the
// account stays without a role.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kvzk2_server/client_fixture.h"
#include "kvzk2_server/codec.h"
#include "kvzk2_server/faults.h"
#include "nickname.h"

namespace {

using kvzk2_server::fixture::Answer;
using kvzk2_server::fixture::LoggedInClient;

// CreateRole's argument bytes with the nickname exactly as given, zero
// bytes included (the codec's writer stops at the first).
std::vector<std::uint8_t> CreateRoleArguments(const std::string& nick,
                                              const std::array<std::int64_t, 64>& outfit = {}) {
  kvzk2_server::WireCreateRole param;
  param.base.sex = 1;
  param.base.avatar.parts = outfit;
  kvzk2_server::Out out;
  kvzk2_server::Write(out, param);
  std::vector<std::uint8_t> bytes = out.Bytes();
  // The empty nickname's length and terminator lie after the two ids.
  constexpr std::size_t kNickAt = 16;
  const auto length = static_cast<std::uint32_t>(nick.size());
  std::vector<std::uint8_t> text(4 + nick.size() + 1, 0);
  std::memcpy(text.data(), &length, 4);
  std::memcpy(text.data() + 4, nick.data(), nick.size());
  bytes.erase(bytes.begin() + kNickAt, bytes.begin() + kNickAt + 5);
  bytes.insert(bytes.begin() + kNickAt, text.begin(), text.end());
  return bytes;
}

TEST(CreateRole, ANicknameIsTextInUtf8OrInGb18030) {
  const struct {
    std::string nick;
    std::string fault;
  } cases[] = {
      {"dancer", ""},
      {"\xD0\xC7\xB9\xE2", ""},                  // two GB18030 pairs
      {"\x81\x30\x81\x30\x95\x32\x82\x36", ""},  // four-byte forms of both planes
      {"\xE6\x98\x9F", ""},                      // UTF-8 alone: the last byte is a cut GB18030 pair
      {"\xF0\x9F\x8E\xB5", ""},                  // a UTF-8 character past the basic plane
      {"\xC0\xAF", ""},                          // overlong in UTF-8, a pair of GB18030
      {"\xFF\xFE", "neither UTF-8 nor GB18030"},
      {"ab\x81", "neither UTF-8 nor GB18030"},
      {"\x81\x30\x81", "neither UTF-8 nor GB18030"},
      {"\x84\x31\xA5\x30", "neither UTF-8 nor GB18030"},  // between the two planes' forms
      {"\xE3\x32\x9A\x36", "neither UTF-8 nor GB18030"},  // past the last one
      {"\xED\xA0\x80\x41", "neither UTF-8 nor GB18030"},  // a surrogate, then a cut pair
      {std::string("ab\0cd", 5), "a control character"},
      {"a b", "a blank"},
      {"a\xA1\xA1", "a full-width blank"},
      {"", "empty"},
      {std::string(17, 'x'), "longer than 16 bytes"},
  };
  for (const auto& c : cases) EXPECT_EQ(kvzk2_server::NicknameFault(c.nick), c.fault) << testing::PrintToString(c.nick);
}

TEST(CreateRole, ANicknameInNeitherUtf8NorGb18030OrCutAtAZeroIsRefused) {
  LoggedInClient client(kvzk2_server::fixture::kAccountWithoutRole, kvzk2_server::fixture::kSecretWithoutRole);
  ASSERT_TRUE(client.ok());
  const std::string refused[] = {
      std::string("\xFF\xFE", 2),          // no lead byte of either
      std::string("ab\x81", 3),            // a lone GB18030 lead byte at the end
      std::string("\x81", 1),              // and alone
      std::string("a\x81\x30\x81", 4),     // a four-byte form cut after three
      std::string("\x84\x31\xA5\x30", 4),  // a four-byte form past the last character
      std::string("\x80\x41", 2),          // a UTF-8 continuation that no GB18030 code starts with
      std::string("ab\0cd", 5),            // a zero byte within
      std::string("\0", 1),
  };
  for (const std::string& nick : refused) {
    Answer answer;
    ASSERT_EQ(client.Call(login_call::kCreateRole, CreateRoleArguments(nick), answer), 0);
    EXPECT_EQ(answer.result, -7) << testing::PrintToString(nick);
    Answer role;
    ASSERT_EQ(client.Call(login_call::kLoadRole, {}, role), 0);
    EXPECT_EQ(role.result, 1) << "a role was made for " << testing::PrintToString(nick);
  }
  // C0 AF, an overlong form in UTF-8, is a character of GB18030 and is taken.
  Answer made;
  ASSERT_EQ(client.Call(login_call::kCreateRole, CreateRoleArguments("\xC0\xAF"), made), 0);
  EXPECT_EQ(made.result, 0);
  Answer role;
  ASSERT_EQ(client.Call(login_call::kLoadRole, {}, role), 0);
  ASSERT_EQ(role.result, 0);
  kvzk2_server::In in(role.bytes.data(), role.bytes.size());
  kvzk2_server::WireRole read;
  kvzk2_server::Read(in, read);
  EXPECT_EQ(read.base.nick, "\xC0\xAF");
}

TEST(CreateRole, TheRoleWearsWhatItsCreationChoseWhenItIsLoadedAgain) {
  LoggedInClient client(kvzk2_server::fixture::kAccountWithoutRole, kvzk2_server::fixture::kSecretWithoutRole);
  ASSERT_TRUE(client.ok());
  std::array<std::int64_t, 64> outfit{};
  outfit[3] = 20003;
  outfit[4] = 20014;
  outfit[63] = 20063;
  Answer made;
  ASSERT_EQ(client.Call(login_call::kCreateRole, CreateRoleArguments("dancer", outfit), made), 0);
  ASSERT_EQ(made.result, 0);
  Answer role;
  ASSERT_EQ(client.Call(login_call::kLoadRole, {}, role), 0);
  ASSERT_EQ(role.result, 0);
  kvzk2_server::In in(role.bytes.data(), role.bytes.size());
  kvzk2_server::WireRole read;
  kvzk2_server::Read(in, read);
  EXPECT_EQ(read.base.avatar.parts, outfit);
  EXPECT_EQ(read.base.sex, 1);
}

}  // namespace

TEST(CreateRole, ARefusedCreationIsAnsweredWithItsCodeAndMakesNoRole) {
  LoggedInClient client(kvzk2_server::fixture::kAccountWithoutRole, kvzk2_server::fixture::kSecretWithoutRole);
  ASSERT_TRUE(client.ok());
  std::string error;
  ASSERT_TRUE(kvzk2_server::ParseRefusal("CreateRole=-2", client.faults(), &error)) << error;
  Answer made;
  ASSERT_EQ(client.Call(login_call::kCreateRole, CreateRoleArguments("dancer"), made), 0);
  EXPECT_EQ(made.result, -2);
  EXPECT_TRUE(made.bytes.empty());
  Answer role;
  ASSERT_EQ(client.Call(login_call::kLoadRole, {}, role), 0);
  EXPECT_EQ(role.result, 1);
  // A refusal holds for every call, the nickname stays free.
  ASSERT_EQ(client.Call(login_call::kCreateRole, CreateRoleArguments("dancer"), made), 0);
  EXPECT_EQ(made.result, -2);
  client.faults().Clear();
  ASSERT_EQ(client.Call(login_call::kCreateRole, CreateRoleArguments("dancer"), made), 0);
  EXPECT_EQ(made.result, 0);
}

namespace {

// LoadPet's answer: the pet's id, nickname, sex and the items of its slots.
struct PetAnswer {
  std::int64_t id = 0;
  std::string nickname;
  std::uint8_t sex = 0;
  std::int64_t items[8] = {};
};
kvzk2_server::WireRole ReadRole(const Answer& answer) {
  kvzk2_server::In in(answer.bytes.data(), answer.bytes.size());
  kvzk2_server::WireRole role;
  kvzk2_server::Read(in, role);
  return role;
}
PetAnswer ReadPet(const Answer& answer) {
  kvzk2_server::In in(answer.bytes.data(), answer.bytes.size());
  PetAnswer pet;
  pet.id = in.I64();
  pet.nickname = in.Text();
  pet.sex = in.U8();
  for (std::int64_t& item : pet.items) item = in.I64();
  return pet;
}

TEST(RoleLook, TheRoleAndThePetTravelWithWhatTheyWearAndARoleCreatedKeepsItsChoice) {
  {
    LoggedInClient client;
    ASSERT_TRUE(client.ok());
    Answer role;
    ASSERT_EQ(client.Call(login_call::kLoadRole, {}, role), 0);
    ASSERT_EQ(role.result, 0);
    const kvzk2_server::WireRole read = ReadRole(role);
    EXPECT_EQ(read.base.avatar.parts[3], 20013);
    EXPECT_EQ(read.base.avatar.parts[13], 50013);
    EXPECT_EQ(read.base.avatar.parts[12], 0);
    Answer pet;
    ASSERT_EQ(client.Call(login_call::kLoadPet, {}, pet), 0);
    ASSERT_EQ(pet.result, 0);
    const PetAnswer shown = ReadPet(pet);
    EXPECT_EQ(shown.id, 100010101);
    EXPECT_EQ(shown.nickname, "\xD0\xA1\xD0\xC7");  // GB18030
    EXPECT_EQ(shown.sex, 1);
    EXPECT_EQ(shown.items[2], 81002);
    EXPECT_EQ(shown.items[3], 81003);
  }

  LoggedInClient client(kvzk2_server::fixture::kAccountWithoutRole, kvzk2_server::fixture::kSecretWithoutRole);
  ASSERT_TRUE(client.ok());
  Answer none;
  ASSERT_EQ(client.Call(login_call::kLoadPet, {}, none), 0);
  EXPECT_EQ(none.result, -1);
  kvzk2_server::WireCreateRole param;
  param.base.nick = "looker";
  param.base.sex = 0;
  param.base.avatar.parts[4] = 10024;
  kvzk2_server::Out out;
  kvzk2_server::Write(out, param);
  Answer made;
  ASSERT_EQ(client.Call(login_call::kCreateRole, out.Bytes(), made), 0);
  ASSERT_EQ(made.result, 0);
  Answer role;
  ASSERT_EQ(client.Call(login_call::kLoadRole, {}, role), 0);
  const kvzk2_server::WireRole read = ReadRole(role);
  EXPECT_EQ(read.base.avatar.parts[4], 10024);
  // No pet until one is made; then one as yet unnamed and wearing nothing.
  ASSERT_EQ(client.Call(login_call::kLoadPet, {}, none), 0);
  EXPECT_EQ(none.result, -1);
  Answer created;
  ASSERT_EQ(client.Call(login_call::kCreatePet, {1}, created), 0);
  ASSERT_EQ(created.result, 0);
  Answer pet;
  ASSERT_EQ(client.Call(login_call::kLoadPet, {}, pet), 0);
  ASSERT_EQ(pet.result, 0);
  const PetAnswer shown = ReadPet(pet);
  EXPECT_EQ(shown.id, read.id);
  EXPECT_EQ(shown.nickname, "");
  EXPECT_EQ(shown.sex, 1);
  for (const std::int64_t item : shown.items) EXPECT_EQ(item, 0);
}

}  // namespace
