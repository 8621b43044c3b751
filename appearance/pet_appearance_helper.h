#pragma once
// PetAppearanceHelperNewEx: puts one item on a pet, made on the stack when
// the actor downloads have the item's files. Positions 2 to 5 are the pet's
// four part slots (slot = position - 2): an item there replaces the whole
// slot, and an id that names no item, or an item without parts, clears it.
// Items at other positions set the pet's body parts by the part keys the
// item itself gives. The item's dress effects hang on the pet under
// "PET_BODYPART_DRESS_ATTACH_EFFECT". Without the item service nothing
// happens; without a pet nothing is set.
#include <cstdint>

class IDressInfo;
class IWellknown;

namespace KOV_CLIENT {

class CCommonPetActorEx;

// True exactly for the positions 2, 3, 4 and 5.
bool IsPetPartSlot(std::int32_t position);

class PetAppearanceHelperNewEx {
 public:
  // Neither is owned; sync goes with every part and effect.
  PetAppearanceHelperNewEx(CCommonPetActorEx* pet, IWellknown* player, std::uint8_t sync);
  virtual ~PetAppearanceHelperNewEx() = default;
  PetAppearanceHelperNewEx(const PetAppearanceHelperNewEx&) = delete;
  PetAppearanceHelperNewEx& operator=(const PetAppearanceHelperNewEx&) = delete;

  void ApplyAppearance(std::uint64_t id, std::int32_t position);

 private:
  void ClearSlot(std::int32_t position);
  void AttachEffects(const IDressInfo& dress);

  CCommonPetActorEx* m_pet;  // not owned
  IWellknown* m_player;      // not owned
  std::uint8_t m_sync;
};

}  // namespace KOV_CLIENT
