#pragma once
// The player's services a scene asks for the player's own actors (the host
// UI's action data source): the item services stand-in over the shipped
// catalogue, wearing a female role's look and showing a pet, behind a
// player account of that role. Clear role to have no role yet.
#include <gtest/gtest.h>

#include <cstdint>

#include "items/stand_in.h"
#include "module_base/player_account.h"

namespace scene_test {

class PlayerServicesFake final : public IPlayerAccount, public IClientInfoSink {
 public:
  PlayerServicesFake() {
    EXPECT_TRUE(items.LoadFile("../resources/config/lgc/item_catalogue.xml"));
    items.SetFallback(this);
    Wear();
    pet.nickname = "pet";
    pet.sex = 1;
    pet.items[2] = 81002;
    pet.items[3] = 81003;
    items.SetPet(&pet);
  }
  // What the item services answer as the player's equipment: look, now.
  void Wear() { items.SetEquipment(&look); }
  IWellknown* Player() { return items.Player(); }

  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override {
    if (interface_id != IPlayerAccount::kInterfaceId) return items.Query(interface_id, out);
    *out = static_cast<IPlayerAccount*>(this);
    return 0;
  }
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }
  std::int64_t GetPlayerID() override { return 1000101; }
  const WorldTable& GetWorldTable() override { return worlds; }
  void GetAccountId(std::int64_t& account_id) override { account_id = 10001; }
  const char* GetNickname() override { return has_role ? "dancer" : nullptr; }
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

  items::StandIn items;
  // Body, skin, face, bob hair, cardigan, gloves, pleated skirt, stockings,
  // boots; a bracelet (a sub-part) and paper wings (a fake adornment).
  long long look[64] = {20000, 20001, 20002, 20013, 20024, 20005, 20026, 20007, 20018, 0, 0, 0,    0,
                        50013, 0,     0,     0,     0,     0,     0,     0,     0,     0, 0, 50024};
  PetLook pet;
  bool has_role = true;
  PlayerRoleInfo role{1000101, 1};
  WorldTable worlds;
};

}  // namespace scene_test
