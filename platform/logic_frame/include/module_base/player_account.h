#pragma once
// The player information of the login component (5643), as the login
// fixture keeps it from the login server's answers: the account and the
// player, the role's name and peerage level, the server's notice, the report
// values of the login, and where the client information of a finished round
// goes. The framework reads the player's identifier and the table of worlds.
#include <cstdint>
#include <map>
#include <string>

#include "module_base/wellknown.h"

struct WorldEntry {
  int zone_id = 0;
  int world_id = 0;
  std::string world_name;  // UTF-8
};

struct WorldTable {
  int global_zone_id = 0;
  std::map<int, WorldEntry> worlds;  // by world index
};

// What the client hands the login side once after a round.
struct RoundEndClientInfo {
  std::string first_text;
  std::string second_text;
  std::int32_t number = 0;
  std::int32_t host_value = -1;
  std::string third_text;
};

class IClientInfoSink {
 public:
  virtual void SubmitClientInfo(const RoundEndClientInfo& info) = 0;

 protected:
  ~IClientInfoSink() = default;
};

// The role of the account as the role answers gave it.
struct PlayerRoleInfo {
  std::int64_t role_id = 0;
  // 0 male, 1 female, signed as the role record carries it.
  std::int8_t sex = -1;
};

class IPlayerAccount : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 5643;

  // Bits 50 to 57 hold the index of the player's world.
  virtual std::int64_t GetPlayerID() = 0;
  virtual const WorldTable& GetWorldTable() = 0;
  virtual void GetAccountId(std::int64_t& account_id) = 0;
  // The role's nickname (GB18030), null before a role is known.
  virtual const char* GetNickname() = 0;
  virtual std::int32_t GetPeerageLevel() = 0;
  // The server's message for the player (a suspension, the reason of a
  // closed connection); empty when none.
  virtual const char* GetNoticeText() = 0;
  // The login-type and client-type values the login reports.
  virtual std::int32_t GetLoginTypeValue() = 0;
  virtual std::int32_t GetClientTypeValue() = 0;
  virtual void SetClientNetType(std::int32_t net_type) = 0;
  virtual std::int32_t GetClientNetType() = 0;
  virtual std::int32_t GetClientValue() = 0;
  // Never null while the interface lives.
  virtual IClientInfoSink* GetInfoSink() = 0;
  // The role of the last successful role answer (loaded or created); null
  // before one.
  virtual const PlayerRoleInfo* GetRoleInfo() = 0;
  // That role's sex; -1 before a role is known.
  virtual std::int32_t GetCurrentSex() = 0;

 protected:
  ~IPlayerAccount() = default;
};
