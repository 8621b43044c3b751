#pragma once
// Appearance and equipment records: how an avatar is dressed beyond the
// body parts of avatar_info. Generic stream forms. The class descriptions of
// FavoriteInfo and EquipmentConfigInfo are declared by this module with the
// UI data records (RegisterUIDataReflectionA, ui_data/); the others by
// g_RegisterSharedRecords.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/generic_id.h"
#include "core/reflection/type_code.h"
#include "records/shared_record.h"

class FavoriteInfo;
class EquipmentConfigInfo;
class TPaintData;
class TAccessoryData;
class TProcessParam;
class TPaintBottles;
class TAccessorise;
class ChangePlayerWalkActionClothInfoStruct;
class DressSeatInfoStruct;
class DyeColorBottleData;
class DyeColorBottles;
class ExquisiteProcessParam;
class LocationData;
KOV_REFLECTED_CLASS(FavoriteInfo, 1030, 50);
KOV_REFLECTED_CLASS(EquipmentConfigInfo, 1030, 60);
KOV_REFLECTED_CLASS(TPaintData, 1030, 190);
KOV_REFLECTED_CLASS(TAccessoryData, 1030, 200);
KOV_REFLECTED_CLASS(TProcessParam, 1030, 210);
KOV_REFLECTED_CLASS(TPaintBottles, 1030, 240);
KOV_REFLECTED_CLASS(TAccessorise, 1030, 250);
KOV_REFLECTED_CLASS(ChangePlayerWalkActionClothInfoStruct, 1030, 1120);
KOV_REFLECTED_CLASS(DressSeatInfoStruct, 1030, 1140);
KOV_REFLECTED_CLASS(DyeColorBottleData, 1030, 1150);
KOV_REFLECTED_CLASS(DyeColorBottles, 1030, 1160);
KOV_REFLECTED_CLASS(ExquisiteProcessParam, 1030, 1170);
KOV_REFLECTED_CLASS(LocationData, 1030, 1500);

// A favourite: its 64-bit id, the 8 bytes of its form.
class FavoriteInfo : public SharedRecord<FavoriteInfo, IPersistable, ISerializable> {
 public:
  long long id = 0;

  friend bool operator==(const FavoriteInfo&, const FavoriteInfo&) = default;
};

// The third face of EquipmentConfigInfo: the slots by number.
class IEquipmentConfigInfo {
 public:
  // For a slot below 64 stores the item type and persistent id; a larger
  // slot changes nothing.
  virtual void SetSlot(std::uint32_t slot, long long type_id, long long pst_id) = 0;
  // For a slot below 64 the type becomes -1 and the persistent id 0.
  virtual void ClearSlot(std::uint32_t slot) = 0;
  // The text empty, every entry of both tables 0.
  virtual void Clear() = 0;

 protected:
  ~IEquipmentConfigInfo() = default;
};

// The equipment dressed in each of the 64 body-part slots. Form: the text
// (a longer one read back is cut to 12 characters), then both tables, 8
// bytes an entry, no counts.
class EquipmentConfigInfo
    : public SharedRecord<EquipmentConfigInfo, IPersistable, ISerializable, IEquipmentConfigInfo> {
 public:
  static constexpr std::uint32_t kSlots = 64;

  friend bool operator==(const EquipmentConfigInfo&, const EquipmentConfigInfo&) = default;

  EquipmentConfigInfo() { Clear(); }

  void SetSlot(std::uint32_t slot, long long type_id, long long pst_id) override;
  void ClearSlot(std::uint32_t slot) override;
  void Clear() override;

  char equipment_desc[13];
  long long equipment_typeid[kSlots];
  TGenericID<long long, 2> equipment_pstid[kSlots];
};

// The dress seat, carried.
class DressSeatInfoStruct final : public SharedRecord<DressSeatInfoStruct, ISerializable> {
 public:
  std::int32_t seat_value = 0;
  std::uint8_t seat_flag = 0;

  friend bool operator==(const DressSeatInfoStruct&, const DressSeatInfoStruct&) = default;
};

// The clothing that goes with a player's changed walk action.
class ChangePlayerWalkActionClothInfoStruct final
    : public SharedRecord<ChangePlayerWalkActionClothInfoStruct, ISerializable> {
 public:
  std::int32_t value_a = 0;
  // The resource the item resource finder looks up.
  std::string res_name;
  std::string text_b;
  float float_a = 1.0f;
  float float_b = 1.0f;
  std::int32_t value_b = 0;
  std::int32_t value_c = -1;
  std::int32_t value_d = 0;
  std::string text_c;

  friend bool operator==(const ChangePlayerWalkActionClothInfoStruct&,
                         const ChangePlayerWalkActionClothInfoStruct&) = default;
};

// One dye bottle applied to one paint area; -1 for none.
class DyeColorBottleData final : public SharedRecord<DyeColorBottleData, ISerializable> {
 public:
  long long dye_bottle_id = -1;
  std::int32_t paint_area_id = -1;

  friend bool operator==(const DyeColorBottleData&, const DyeColorBottleData&) = default;
};

// The dye bottles of one body part, by paint area.
class DyeColorBottles final : public SharedRecord<DyeColorBottles, ISerializable> {
 public:
  std::map<std::int32_t, DyeColorBottleData> bottles;

  friend bool operator==(const DyeColorBottles&, const DyeColorBottles&) = default;
};

// The dye and glow bottles of one dressed item, by body part.
class ExquisiteProcessParam final : public SharedRecord<ExquisiteProcessParam, ISerializable> {
 public:
  std::map<std::int32_t, DyeColorBottles> dye_bottles;
  std::map<std::int32_t, long long> glow_bottles;

  friend bool operator==(const ExquisiteProcessParam&, const ExquisiteProcessParam&) = default;
};

// One paint bottle of an item; -1 for none.
class TPaintData final : public SharedRecord<TPaintData, ISerializable> {
 public:
  long long paint_bottle = -1;
  std::int32_t equip_bottle_idx = -1;
  float brightness = 1.0f;
  float saturation = 1.0f;

  friend bool operator==(const TPaintData&, const TPaintData&) = default;
};

// One accessory attached to an item, with its placement; -1 for none.
class TAccessoryData final : public SharedRecord<TAccessoryData, ISerializable> {
 public:
  long long accessory = -1;
  std::int32_t equip_access_idx = -1;
  std::int32_t bodypart = -1;
  float scale[3] = {1.0f, 1.0f, 1.0f};
  float rotate_angel = 0;
  float offset[3] = {};
  float org[3] = {};
  float dir[3] = {};
  std::int32_t obj_idx = 0;
  std::string mesh_name;

  friend bool operator==(const TAccessoryData&, const TAccessoryData&) = default;
};

// Moves of the next three take over the source's vectors and leave them
// empty.
class TPaintBottles final : public SharedRecord<TPaintBottles, ISerializable> {
 public:
  std::vector<TPaintData> bottles;

  friend bool operator==(const TPaintBottles&, const TPaintBottles&) = default;
};

class TAccessorise final : public SharedRecord<TAccessorise, ISerializable> {
 public:
  std::vector<TAccessoryData> accessories;

  friend bool operator==(const TAccessorise&, const TAccessorise&) = default;
};

// The process parameters of one item.
class TProcessParam final : public SharedRecord<TProcessParam, ISerializable> {
 public:
  TPaintBottles paint_bottles;
  TAccessorise accessories;

  friend bool operator==(const TProcessParam&, const TProcessParam&) = default;
};

// Seven carried values, copied together. Made from its values or by copying.
class LocationData final : public SharedRecord<LocationData, ISerializable> {
 public:
  static constexpr int kValues = 7;
  explicit LocationData(const std::int32_t (&from)[kValues]);

  std::int32_t values[kValues];

  friend bool operator==(const LocationData&, const LocationData&) = default;
};
