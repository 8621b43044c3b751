#pragma once
// Appearance and equipment records: how an avatar is dressed beyond the
// body parts of avatar_info. Generic stream forms. The class descriptions of
// FavoriteInfo and EquipmentConfigInfo are declared by this module with the
// UI data records (RegisterUIDataReflectionA, ui_data/); the others by
// g_RegisterSharedRecords.
#include <cstdint>

#include "core/generic_id.h"
#include "core/reflection/type_code.h"
#include "records/shared_record.h"

class FavoriteInfo;
class EquipmentConfigInfo;
KOV_REFLECTED_CLASS(FavoriteInfo, 1030, 50);
KOV_REFLECTED_CLASS(EquipmentConfigInfo, 1030, 60);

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
