/*
 * Pairs each record type in one table with two functions, one making a new record and one making a
 * record with values set, so a test can compare the two and send the second through its stream
 * form. Small seeded builders make the nested values and larger builders combine them; Row wraps a
 * builder's result as a heap record behind ISerializable. Samples builds the table once and hands
 * out the same vector afterwards, while the records themselves are made afresh on each call. A
 * field added to a record needs a value here too, or the round-trip test reports that it keeps its
 * default.
 */
#include "records/tests/record_samples.h"

#include <cstring>
#include <string>

namespace record_samples {

namespace {

// Takes the array by reference so that N comes from its type; a plain pointer would not compile.
// The elements count up from first, so a swapped or dropped element shows: first 17 over four
// elements gives 17, 18, 19, 20.
template <class T, std::size_t N, class V>
void FillArray(T (&array)[N], V first) {
  // The index is cast to V before the addition, so a negative or floating first value counts up in
  // its own type. The sum is then narrowed to T, so first + N - 1 has to fit the element type.
  for (std::size_t i = 0; i < N; ++i) array[i] = static_cast<T>(first + static_cast<V>(i));
}

// Replaces the content of buffer with n bytes that count up from seed. Clearing first means the
// result does not depend on what the buffer held before.
void Bytes(CDynamicStreamBuf& buffer, std::uint32_t n, std::uint8_t seed) {
  buffer.Clear();
  for (std::uint32_t i = 0; i < n; ++i) {
    // The cast wraps at 256, so long runs repeat: seed 9 with 300 bytes reaches 255 at index 246
    // and goes on with 0 at index 247.
    const auto byte = static_cast<std::uint8_t>(seed + i);
    // Each byte is written at position i, right after the one before it, so the buffer grows to n
    // bytes.
    buffer.Write(&byte, i, 1);
  }
}

// Moves a record built by value to the heap and hands it to a RecordPtr. T has to derive from
// ISerializable for the pointer to convert.
template <class T>
RecordPtr Own(T record) {
  return RecordPtr(new T(std::move(record)));
}

// T has to be named at the call, because it cannot be deduced from a lambda passed as
// std::function. It also needs a default constructor and a move or copy constructor. LocationData
// and BuffInfo are built from constructor arguments instead, so their rows write out both
// functions by hand.
template <class T>
Sample Row(const char* name, std::uint32_t type_id, std::function<T()> filled) {
  // The table stores the two functions and no records. Each call allocates a new object, so a test
  // can change one without touching another from the same row. name is kept as a pointer, which
  // string literals satisfy for the whole run.
  return {name, type_id, [] { return RecordPtr(static_cast<ISerializable*>(new T())); },
          [filled] { return Own(filled()); }};
}

// Derives both ids from seed and keeps them apart: seed 1 gives bottle 5001 and area 1, so swapped
// fields would be noticed.
DyeColorBottleData Dye(int seed) {
  DyeColorBottleData dye;
  dye.dye_bottle_id = 5000 + seed;
  dye.paint_area_id = seed;
  return dye;
}

// Uses two neighbouring seeds as keys, each matching the area id of its value: seed 5 gives key 5
// with bottle 5005 and key 6 with bottle 5006.
DyeColorBottles Bottles(int seed) {
  DyeColorBottles bottles;
  bottles.bottles = {{seed, Dye(seed)}, {seed + 1, Dye(seed + 1)}};
  return bottles;
}

TPaintData Paint(int seed) {
  TPaintData paint;
  paint.paint_bottle = 700 + seed;
  paint.equip_bottle_idx = seed;
  // Halves and quarters are exact in binary floating point, so the values can be compared for
  // equality after a round trip. Seed 1 gives 1.5.
  paint.brightness = 0.5f + static_cast<float>(seed);
  paint.saturation = 0.25f;
  return paint;
}

// Gives each of the four float arrays its own starting value, so that data read into the wrong
// array differs. The seed shows in the two ids and in the mesh name: seed 1 gives 901, 1 and
// "mesh1".
TAccessoryData Accessory(int seed) {
  TAccessoryData accessory;
  accessory.accessory = 900 + seed;
  accessory.equip_access_idx = seed;
  accessory.bodypart = 3;
  FillArray(accessory.scale, 2.0f);
  accessory.rotate_angel = 90.0f;
  FillArray(accessory.offset, -1.0f);
  FillArray(accessory.org, 4.0f);
  FillArray(accessory.dir, 7.0f);
  accessory.obj_idx = 2;
  accessory.mesh_name = "mesh" + std::to_string(seed);
  return accessory;
}

WeddingCard Card() {
  WeddingCard card;
  card.value_a = 3;
  FillArray(card.card_ids, 100LL);
  FillArray(card.card_extra, -100LL);
  // The first key, 8589934592, does not fit in 32 bits and the second is negative, so a narrowed
  // or unsigned key would come back changed. The inner lists differ in length, and the last one
  // holds an empty text, which has to survive as an entry.
  card.texts = {{1LL << 33, {{1, "vow"}, {2, "date"}}}, {-4, {{7, ""}}}};
  card.value_b = 4;
  card.value_c = 5;
  return card;
}

ItemListGroup Items() {
  ItemListGroup items;
  items.m_props = {{11, 1}, {12, 2}};
  items.m_props_2 = {{13, 3}};
  ItemListEntry entry;
  // One entry is enough for the list; its words count up from 20.
  FillArray(entry.words, 20);
  items.m_items_3 = {entry};
  return items;
}

MatchActivityInfo Activity() {
  MatchActivityInfo activity;
  activity.weight = 3;
  activity.conditionType = 1;
  activity.conditionDesc = "win";
  activity.conditionParams = {1, 2};
  activity.rewardType = 2;
  activity.rewardDesc = "gold";
  activity.rewardParams = {50};
  activity.rewardResource = "coin.png";
  return activity;
}

}  // namespace

// Needs a seed other than 0, since type and girl_type_id start at 0 and would then keep their
// defaults. Different seeds give different rewards, which the list tests use to tell the elements
// apart.
RewardInfo FilledReward(int seed) {
  RewardInfo reward;
  reward.type = seed;
  // Lies above the 32-bit range, so a value cut to 32 bits would come back as the bare seed.
  reward.boy_type_id = (1LL << 40) + seed;
  reward.girl_type_id = -seed;
  reward.item_count = 3;
  reward.m_value_5 = 5;
  reward.m_value_6 = 6;
  reward.m_value_7 = 7;
  reward.m_value_8 = 8;
  reward.m_value_9 = 9;
  reward.m_text = "gift " + std::to_string(seed);
  reward.m_value_11 = 11;
  reward.m_scale = 0.5f;
  reward.m_value_13 = 13;
  reward.m_flag = 1;
  reward.m_value_15 = 15;
  // Seed 1 gives the three bytes 1, 2, 3, so both the length and the content depart from the empty
  // buffer of a new reward.
  Bytes(reward.m_data, 3, static_cast<std::uint8_t>(seed));
  FillArray(reward.m_values_17, 17);
  return reward;
}

ContactData FilledContact() {
  ContactData contact;
  contact.m_value_1 = 1;
  contact.m_created = 1700000000;
  contact.m_value_3 = 3;
  FillArray(contact.m_block_4, 4);
  // Sixteen characters and the terminator make strcpy write 17 bytes, so m_name must have room for
  // at least that many. A longer sample text has to be checked against the array size first.
  std::strcpy(contact.m_name, "sixteen-chars-16");
  FillArray(contact.m_block_6, 6);
  FillArray(contact.m_block_7, 7);
  contact.m_flag = 8;
  FillArray(contact.m_block_9, 9);
  std::strcpy(contact.m_text, "text");
  FillArray(contact.m_block_11, 11);
  std::strcpy(contact.m_short_text, "short");
  FillArray(contact.m_block_13, 13);
  return contact;
}

// body_parts counts up from seed and body_parts_extra from -seed: seed 10 gives 10, 11, 12 and
// -10, -9, -8. The opposite signs keep the two arrays apart when they are written one after the
// other.
avatar_info FilledAvatar(long long seed) {
  avatar_info avatar;
  avatar.version = 2;  // read forms set it; writes always give 4
  FillArray(avatar.body_parts, seed);
  FillArray(avatar.body_parts_extra, -seed);
  return avatar;
}

role_base_info FilledRoleBase() {
  role_base_info base;
  base.id = 42;
  // Sixteen characters, so 17 bytes with the terminator.
  std::strcpy(base.nick, "nickname-16chars");
  base.sex = 1;
  base.value_a = 2;
  std::strcpy(base.text_a, "ten chars!");
  base.avatar = FilledAvatar(10);
  base.value_b = 3;
  base.value_c = 4;
  // Zero counts as filled here, because the check compares with a new record and asks for a
  // different value, not for a non-zero one.
  base.flag_a = 0;
  // memset sets 256 letters and no terminator, unlike the strcpy calls around it.
  std::memset(base.text_b, 'b', 256);
  std::strcpy(base.text_c, "text c");
  std::strcpy(base.text_d, "text d");
  base.value_d = 5;
  return base;
}

// Takes neighbouring seeds for the two paints, so they differ and their order can be checked: seed
// 3 gives bottles 703 and 704 and the accessory 903.
TProcessParam FilledProcessParam(int seed) {
  TProcessParam param;
  param.paint_bottles.bottles = {Paint(seed), Paint(seed + 1)};
  param.accessories.accessories = {Accessory(seed)};
  return param;
}

GameResultPlayerEntry FilledEntry(long long player_id) {
  GameResultPlayerEntry entry;
  // Sets the top bit of 64 as well as a low one, so a flag word cut to 32 bits would lose a bit.
  // ULL is needed, as shifting an int by 63 is undefined.
  entry.m_flags = 0x10 | (1ULL << 63);
  entry.m_player_id = player_id;
  entry.m_name = "player " + std::to_string(player_id);
  FillArray(entry.m_values_a, 1);
  Player_GameItem item;
  item.m_id = player_id * 10;
  item.m_value = 6;
  // The braces copy item, so the two elements keep the value 6 when item is changed to 7 below and
  // reused for m_items_2.
  entry.m_items_1 = {item, item};
  item.m_value = 7;
  entry.m_items_2 = {item};
  Target_GameItemInfo target;
  target.m_id = 77;
  target.m_value_1 = 1;
  target.m_value_2 = 2;
  target.m_value_3 = 3;
  entry.m_targets = {target};
  entry.m_map_a = {{1, 2}, {3, 4}};
  entry.m_list_a = {5, 6};
  FillArray(entry.m_values_c, 30);
  FillArray(entry.m_values_d, 40);
  entry.m_map_b = {{5, 6}};
  entry.m_map_c = {{7, 8}};
  FillArray(entry.m_values_e, 50);
  entry.m_list_b = {9};
  entry.m_value_f = 60;
  entry.m_list_c = {1LL << 40};
  FillArray(entry.m_values_b, 70);
  FillArray(entry.m_values_g, 100);
  entry.m_set = {3, 1, 2};
  FillArray(entry.m_values_h, 110);
  Bytes(entry.m_buffer, 20, 1);
  FillArray(entry.m_values_i, 120);
  return entry;
}

// players sets the number of entries and so the size of the record; 0 adds none. The remaining
// members do not depend on it.
GameResult FilledGameResult(int players) {
  GameResult result;
  result.m_id = 1LL << 45;
  result.m_value_1 = 1;
  result.m_value_2 = 2;
  result.m_flag_1 = 1;
  result.m_flag_2 = 2;
  FillArray(result.m_values_3, 3);
  // 300 bytes make the length itself need more than one byte, and the content wraps past 255.
  Bytes(result.m_buffer, 300, 9);
  FillArray(result.m_values_4, 4);
  // Keys go up in tens and player ids from 1000, so neither can stand in for the other or for the
  // position: two players give key 0 with id 1000 and key 10 with id 1001.
  for (int i = 0; i < players; ++i) result.m_players.emplace(i * 10, FilledEntry(1000 + i));
  result.m_map_1 = {{1, 1}};
  result.m_map_2 = {{2, 2}};
  result.m_map_3 = {{3, 3}};
  result.m_map_4 = {{4, 4}};
  result.m_value_5 = 5;
  result.m_activity = Activity();
  result.m_id_flags = {{1001, true}, {1002, false}};
  result.m_flag_3 = 3;
  FillArray(result.m_values_6, 6);
  result.m_flag_4 = 4;
  result.m_map_5 = {{5, 5}};
  result.m_flag_5 = 0;
  result.m_flag_6 = 6;
  result.m_list = {7, 8};
  result.m_value_7 = 7;
  result.m_flag_7 = 7;
  FillArray(result.m_values_8, 8);
  return result;
}

// Keys run from 3000 and the index is the seed of each parameter set, so three entries give 3000,
// 3001 and 3002 with paints starting at 700, 701 and 702.
avatar_info_ex FilledAvatarEx(int entries) {
  avatar_info_ex avatar;
  avatar.avatar = FilledAvatar(20);
  for (int i = 0; i < entries; ++i) avatar.process_params.emplace(3000 + i, FilledProcessParam(i));
  return avatar;
}

// The lambda runs on the first call only, and the language makes that initialisation thread-safe.
// Later calls return a reference to the same const vector, which stays valid until static objects
// are destroyed at exit.
const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = [] {
    std::vector<Sample> rows;
    // Name and id are written out here and not taken from the record, so the test can hold
    // GetTypeName and GetTypeId against them. A wrong name or id in a row fails there.
    rows.push_back(Row<Target_GameItemInfo>("Target_GameItemInfo", 0x008C0064, [] {
      Target_GameItemInfo item;
      item.m_id = -9;
      item.m_value_1 = 1;
      item.m_value_2 = 2;
      item.m_value_3 = 3;
      return item;
    }));
    rows.push_back(Row<Player_GameItem>("Player_GameItem", 0x008C006E, [] {
      Player_GameItem item;
      item.m_id = 9;
      item.m_value = -1;
      return item;
    }));
    rows.push_back(Row<GameResult>("GameResult", 0x008C0078, [] { return FilledGameResult(2); }));
    rows.push_back(Row<GameWatcherInfo>("GameWatcherInfo", 0x008C0082, [] {
      GameWatcherInfo watcher;
      watcher.m_player_id = 5;
      watcher.m_name = "watcher";
      watcher.m_is_gm = true;
      watcher.m_items = Items();
      watcher.m_value = 6;
      watcher.m_text = "text";
      watcher.m_by_watcher_id = 7;
      return watcher;
    }));
    rows.push_back(Row<avatar_info>("avatar_info", 0x00DC000A, [] { return FilledAvatar(1); }));
    rows.push_back(Row<char_info>("char_info", 0x00DC003C, [] {
      char_info role;
      role.id = 1;
      role.flag_a = 2;
      role.value_a = 3;
      role.base = FilledRoleBase();
      FillArray(role.block_a.words, 1);
      role.block_b.head = 9;
      FillArray(role.block_b.words, 2);
      return role;
    }));
    rows.push_back(Row<create_role_param>("create_role_param", 0x00DC0046, [] {
      create_role_param param;
      param.id = 1;
      param.base = FilledRoleBase();
      param.value_a = 2;
      return param;
    }));
    rows.push_back(Row<rand_role_nick_result>("rand_role_nick_result", 0x00DC00B4, [] {
      rand_role_nick_result result;
      result.nick = "nick";
      return result;
    }));
    rows.push_back(Row<VersionKvGamePlogData>("VersionKvGamePlogData", 0x00DC010E, [] {
      VersionKvGamePlogData data;
      data.open_key = "key";
      data.open_id = "id";
      data.event_name = "after_create";
      data.account_value = 1;
      data.value_a = 2;
      data.value_b = 0;
      data.value_c = 3;
      data.account_value_b = 4;
      data.account_value_c = 5;
      data.create_role_mode = "1";
      data.extra_text = "extra";
      data.text_c = "c";
      return data;
    }));
    rows.push_back(Row<FavoriteInfo>("FavoriteInfo", 0x04060032, [] {
      FavoriteInfo favorite;
      favorite.id = 33;
      return favorite;
    }));
    rows.push_back(Row<EquipmentConfigInfo>("EquipmentConfigInfo", 0x0406003C, [] {
      EquipmentConfigInfo equipment;
      std::strcpy(equipment.equipment_desc, "twelve chars");
      for (std::uint32_t slot = 0; slot < EquipmentConfigInfo::kSlots; ++slot) {
        // Slot 0 gets 100 and -1, slot 1 gets 101 and -2. The extra -1 keeps slot 0 away from
        // zero, and the cast comes before the minus because negating an unsigned slot would wrap
        // to a large positive number.
        equipment.SetSlot(slot, 100 + slot, -static_cast<long long>(slot) - 1);
      }
      return equipment;
    }));
    rows.push_back(Row<TPaintData>("TPaintData", 0x040600BE, [] { return Paint(1); }));
    rows.push_back(Row<TAccessoryData>("TAccessoryData", 0x040600C8, [] { return Accessory(1); }));
    rows.push_back(Row<TProcessParam>("TProcessParam", 0x040600D2, [] { return FilledProcessParam(1); }));
    // The lambda returns by value, so the bottles are moved out of the temporary parameter set
    // before it goes away. Seed 2 gives paints 702 and 703.
    rows.push_back(Row<TPaintBottles>("TPaintBottles", 0x040600F0, [] { return FilledProcessParam(2).paint_bottles; }));
    rows.push_back(Row<TAccessorise>("TAccessorise", 0x040600FA, [] { return FilledProcessParam(3).accessories; }));
    rows.push_back(Row<ChangePlayerWalkActionClothInfoStruct>("ChangePlayerWalkActionClothInfoStruct", 0x04060460, [] {
      ChangePlayerWalkActionClothInfoStruct cloth;
      cloth.value_a = 1;
      cloth.res_name = "res";
      cloth.text_b = "b";
      cloth.float_a = 2.5f;
      cloth.float_b = -1.0f;
      cloth.value_b = 2;
      cloth.value_c = 3;
      cloth.value_d = 4;
      cloth.text_c = "c";
      return cloth;
    }));
    rows.push_back(Row<DressSeatInfoStruct>("DressSeatInfoStruct", 0x04060474, [] {
      DressSeatInfoStruct seat;
      seat.seat_value = 4;
      seat.seat_flag = 200;
      return seat;
    }));
    rows.push_back(Row<DyeColorBottleData>("DyeColorBottleData", 0x0406047E, [] { return Dye(1); }));
    rows.push_back(Row<DyeColorBottles>("DyeColorBottles", 0x04060488, [] { return Bottles(1); }));
    rows.push_back(Row<ExquisiteProcessParam>("ExquisiteProcessParam", 0x04060492, [] {
      ExquisiteProcessParam param;
      // Seeds 1 and 5 give inner keys 1, 2 and 5, 6, so the two nested groups share no key and a
      // mix-up between them shows.
      param.dye_bottles = {{1, Bottles(1)}, {2, Bottles(5)}};
      param.glow_bottles = {{1, 10}, {4, -40}};
      return param;
    }));
    rows.push_back(Sample{"LocationData", 0x040605DC,
                          [] {
                            // The empty braces set all kValues elements to zero, which serves as
                            // the default that the filled record is compared with.
                            const std::int32_t zeros[LocationData::kValues] = {};
                            return RecordPtr(new LocationData(zeros));
                          },
                          [] {
                            // Seven values need kValues to be at least 7. If kValues grows, the
                            // added elements become zero, equal the default above and fail the
                            // field check until values are added here.
                            const std::int32_t values[LocationData::kValues] = {1, 2, 3, 4, 5, 6, 7};
                            return RecordPtr(new LocationData(values));
                          }});
    rows.push_back(Row<avatar_info_ex>("avatar_info_ex", 0x046A000A, [] { return FilledAvatarEx(3); }));
    rows.push_back(Row<GuildSimpleInfo>("GuildSimpleInfo", 0x04C40226, [] {
      GuildSimpleInfo guild;
      guild.guild_id = 1;
      guild.guild_name = "guild";
      guild.guild_status = 2;
      guild.guild_level = 3;
      guild.color_type = 4;
      guild.color_custom = 5;
      guild.badge_type = 6;
      // 300 bytes from seed 3 wrap to 0 at index 253, so the data has zero bytes in its middle and
      // cannot pass as a terminated string.
      Bytes(guild.badge_data, 300, 3);
      FillArray(guild.values_a, 10);
      guild.flag_a = 0;
      guild.value_b = 7;
      FillArray(guild.values_c, 20);
      Bytes(guild.data_b, 5, 8);
      return guild;
    }));
    rows.push_back(Row<RoomLoveRelationInfo>("RoomLoveRelationInfo", 0x053C0032, [] {
      RoomLoveRelationInfo love;
      love.target_pstid = 1;
      love.boy_pstid = 2;
      love.girl_pstid = 3;
      love.status = 4;
      love.locked = true;
      love.today_add = 5;
      love.daily_add = 6;
      love.is_npc_marry = true;
      love.love_exp_multiple = 2.0f;
      return love;
    }));
    rows.push_back(Row<WeddingLoveRelation>("WeddingLoveRelation", 0x053C0078, [] {
      WeddingLoveRelation wedding;
      wedding.room_type = 1;
      wedding.boy_id = 2;
      wedding.girl_id = 3;
      wedding.love_level = 4;
      wedding.love_exp = 5;
      wedding.level_meaning = "meaning";
      wedding.married_num = 6;
      wedding.married_num_type = 7;
      // 34359738368 is beyond 32 bits, so a time narrowed on the way would come back as 0.
      wedding.wedding_time = 1LL << 35;
      wedding.boy_invite_list = {8, 9};
      wedding.girl_invite_list = {10};
      wedding.value_a = 11;
      wedding.card = Card();
      wedding.promise_data = "promise";
      wedding.love_exp_lock = true;
      wedding.is_qixi_wedding = true;
      return wedding;
    }));
    rows.push_back(Row<WeddingCard>("WeddingCard", 0x053C00C8, [] { return Card(); }));
    rows.push_back(Row<ClanSimpleInfo>("ClanSimpleInfo", 0x05820096, [] {
      ClanSimpleInfo clan;
      clan.clan_id = 1;
      clan.clan_name = "clan";
      clan.chief_id = 2;
      clan.clan_head_base_uir = "head";
      clan.value_a = 3;
      clan.text_a = "a";
      clan.value_b = 4;
      clan.value_c = 5;
      return clan;
    }));
    rows.push_back(Row<PlayerClanSimpleInfo>("PlayerClanSimpleInfo", 0x058200B4, [] {
      PlayerClanSimpleInfo place;
      place.clan_title = "title";
      place.value_a = -1;
      return place;
    }));
    // Both functions pass all eight arguments: zeros for the default, then eight different values
    // with one negative, so swapped members are noticed.
    rows.push_back(Sample{"BuffInfo", 0x067C4E2A, [] { return RecordPtr(new BuffInfo(0, 0, 0, 0, 0, 0, 0, 0)); },
                          [] { return RecordPtr(new BuffInfo(1, 2, -3, 4, 5, 6, 7, 8)); }});
    rows.push_back(Row<KvSongMusic>("KvSongMusic", 0x041A0046, [] {
      // The filled record uses the long constructor, while the default side of Row still calls new
      // KvSongMusic(), so the type needs both.
      KvSongMusic song(90000001, "url", "song", 1, 2, "singer", 3, 4, "text", 200);
      song.value_e = 5;
      song.source_id = 1LL << 33;
      return song;
    }));
    rows.push_back(Row<ServerChannelInfo>("ServerChannelInfo", 0x00D20014, [] {
      ServerChannelInfo channel;
      channel.m_a = 1;
      channel.m_b = 0xFFFF;
      channel.m_name = "channel";
      FillArray(channel.m_values, std::uint16_t{10});
      return channel;
    }));
    rows.push_back(Row<ServerChannelGroupInfo>("ServerChannelGroupInfo", 0x00D2003C, [] {
      ServerChannelGroupInfo group;
      group.m_a = 1;
      group.m_b = 2;
      group.m_c = -3;
      group.m_group_name = "group";
      group.m_channels = {4, 5};
      return group;
    }));
    rows.push_back(Row<ChannelPosition>("ChannelPosition", 0x001E0046, [] {
      ChannelPosition position;
      position.m_component = ComponentUserID(156, 2, 1LL << 50);
      position.m_names[0] = "server";
      position.m_names[1] = "hall";
      position.m_index = 3;
      position.m_text = "text";
      position.m_value_1 = 4;
      position.m_value_2 = 5;
      return position;
    }));
    rows.push_back(Row<QuickSwitchResult>("QuickSwitchResult", 0x001E0050, [] {
      QuickSwitchResult quick;
      quick.m_target = ComponentUserID(51, 1, 77);
      return quick;
    }));
    rows.push_back(Row<RewardInfo>("RewardInfo", 0x09F60064, [] { return FilledReward(1); }));
    rows.push_back(Row<ContactData>("ContactData", 0x0118000A, [] { return FilledContact(); }));
    rows.push_back(Row<EnterGlobalCommResult>("EnterGlobalCommResult", 0x065E000A, [] {
      EnterGlobalCommResult result;
      result.m_entries = {{"first", 1}, {"second", -2}};
      result.m_component_1 = ComponentUserID(156, 1, 5);
      result.m_component_2 = ComponentUserID(156, 2, -6);
      result.m_value_1 = 7;
      result.m_value_2 = 8;
      result.m_names = {"GCOM100", "GCOM200"};
      return result;
    }));
    rows.push_back(Row<EnterInteractParam>("EnterInteractParam", 0x065E00AA, [] {
      EnterInteractParam param;
      param.m_kind = 2;
      param.m_value = 1LL << 41;
      return param;
    }));
    return rows;
  }();
  return samples;
}

}  // namespace record_samples
