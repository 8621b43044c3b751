#pragma once
// The player's services a scene asks for the player's own actors (the host
// UI's action data source): the item services stand-in over the shipped
// catalogue, wearing a female role's look and showing a pet, behind a
// player account of that role. Clear account.has_role to have no role yet.
// Tests take PlayerServicesFake (player_services_fake.h), which checks the
// catalogue loaded; a benchmark reads loaded itself.
#include "appearance/tests/support/role_account.h"
#include "items/stand_in.h"

namespace scene_test {

struct PlayerServices {
  PlayerServices() {
    loaded = items.LoadFile("../resources/config/lgc/item_catalogue.xml");
    items.SetFallback(&account);
    account.has_role = true;
    account.role = {1000101, 1};
    account.player_id = 1000101;
    account.nickname = "dancer";
    items.SetEquipment(&look);
    pet.nickname = "pet";
    pet.sex = 1;
    pet.items[2] = 81002;
    pet.items[3] = 81003;
    items.SetPet(&pet);
  }
  IWellknown* Player() { return items.Player(); }

  bool loaded = false;
  items::StandIn items;
  appearance_test::Account account;
  // Body, skin, face, bob hair, cardigan, gloves, pleated skirt, stockings,
  // boots; a bracelet (a sub-part) and paper wings (a fake adornment).
  long long look[64] = {20000, 20001, 20002, 20013, 20024, 20005, 20026, 20007, 20018, 0, 0, 0,    0,
                        50013, 0,     0,     0,     0,     0,     0,     0,     0,     0, 0, 50024};
  PetLook pet;
};

}  // namespace scene_test
