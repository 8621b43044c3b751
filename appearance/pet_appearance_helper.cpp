/*
 * Puts an item's parts and effects on a pet. ApplyAppearance looks the item up, and the position
 * decides whether its parts go into one of the pet's slots or onto the body; ClearSlot covers the
 * cases where a slot would otherwise keep its old part.
 */
#include "appearance/pet_appearance_helper.h"

#include "actor/common_pet_actor.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

namespace KOV_CLIENT {

bool IsPetPartSlot(std::int32_t position) { return position >= 2 && position <= 5; }

PetAppearanceHelperNewEx::PetAppearanceHelperNewEx(CCommonPetActorEx* pet, IWellknown* player, std::uint8_t sync)
    : m_pet(pet), m_player(player), m_sync(sync) {}

void PetAppearanceHelperNewEx::ApplyAppearance(std::uint64_t id, std::int32_t position) {
  InterfacePtr<IZkItemPlayer> items(m_player);
  if (!items) return;
  const IItem* item = items->FindItem(id);
  if (item == nullptr) {
    if (IsPetPartSlot(position)) ClearSlot(position);
    return;
  }
  if (const IDressInfo* dress = item->GetDressInfo()) {
    // Stays false when the item has no parts, which leads to the ClearSlot at the end. The effects
    // are attached in either case.
    bool slotSet = false;
    for (const DressResource& part : dress->GetResourceList()) {
      if (m_pet == nullptr) continue;
      if (IsPetPartSlot(position)) {
        // The slot takes the part whole; the last of several stays.
        m_pet->setSlotPart(position - 2, part.name.c_str(), nullptr, m_sync != 0);
        slotSet = true;
      } else {
        // The key comes from the part, not from the caller's position, so one item can set several
        // body parts.
        m_pet->setBodyPart(part.position, part.name.c_str(), m_sync != 0);
      }
    }
    AttachEffects(*dress);
    if (slotSet) return;
  }
  if (IsPetPartSlot(position)) ClearSlot(position);
}

// Callers must have checked IsPetPartSlot, since position - 2 is used as the slot unchecked.
void PetAppearanceHelperNewEx::ClearSlot(std::int32_t position) {
  if (m_pet != nullptr) m_pet->setSlotPart(position - 2, "", nullptr, m_sync != 0);
}

void PetAppearanceHelperNewEx::AttachEffects(const IDressInfo& dress) {
  DancerEffectsMng* effects = m_pet != nullptr ? m_pet->getDancerEffects() : nullptr;
  if (effects == nullptr) return;
  for (const std::string& file : dress.GetDressAttachEffects())
    effects->addEffect(file.c_str(), kPetDressEffectGroup, -1.0f, 0, 0, 0.0f, nullptr, false, false, true, m_sync != 0,
                       1.0f, 1.0f, 1.0f);
}

}  // namespace KOV_CLIENT
