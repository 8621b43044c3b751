#pragma once
// A player account of the login side for tests: whether it is offered and
// the role it answers, which tests set.
#include <cstdint>

#include "module_base/player_account.h"

namespace appearance_test {

// The role the login answered, as the night-cloth strategy and a scene
// dressing the player ask for it.
class Account final : public IPlayerAccount, public IClientInfoSink {
 public:
  std::int32_t QueryInterface(std::uint32_t id, void** out) override {
    if (id != kInterfaceId || !offered) return kWellknownFail;
    *out = static_cast<IPlayerAccount*>(this);
    return 0;
  }
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }
  std::int64_t GetPlayerID() override { return player_id; }
  const WorldTable& GetWorldTable() override { return worlds; }
  void GetAccountId(std::int64_t& id) override { id = 0; }
  const char* GetNickname() override { return has_role ? nickname : nullptr; }
  std::int32_t GetPeerageLevel() override { return 0; }
  const char* GetNoticeText() override { return ""; }
  std::int32_t GetLoginTypeValue() override { return 0; }
  std::int32_t GetClientTypeValue() override { return 0; }
  void SetClientNetType(std::int32_t) override {}
  std::int32_t GetClientNetType() override { return 0; }
  std::int32_t GetClientValue() override { return 0; }
  IClientInfoSink* GetInfoSink() override { return this; }
  void SubmitClientInfo(const RoundEndClientInfo&) override {}
  const PlayerRoleInfo* GetRoleInfo() override { return has_role ? &role : nullptr; }
  std::int32_t GetCurrentSex() override { return has_role ? role.sex : -1; }

  bool offered = true;
  bool has_role = false;
  PlayerRoleInfo role;
  std::int64_t player_id = 0;
  const char* nickname = nullptr;
  WorldTable worlds;
};

}  // namespace appearance_test
