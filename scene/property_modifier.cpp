#include "scene/property_modifier.h"

#include <cctype>
#include <string_view>
#include <tuple>

namespace KOV_CLIENT {
namespace {

PropertyModifierFactoryMaker g_factory_maker = nullptr;

// Byte by byte through the C library's tolower: names that differ only in
// letter case are one property.
std::string LowerPropertyName(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

bool StageClipRecordOrder::operator()(const StageClipRecord& a, const StageClipRecord& b) const {
  return std::tie(a.key, a.entityName, a.actorPath, a.fixedParam, a.curve) >
         std::tie(b.key, b.entityName, b.actorPath, b.fixedParam, b.curve);
}

PropertyModifierFactory::~PropertyModifierFactory() {
  for (const auto& [name, creator] : m_names) {
    if (creator != nullptr && creator->GetPropertyType() < kOwnedPropertyTypeBound) delete creator;
  }
}

IPropertyModifier* PropertyModifierFactory::CreateModifier(Actor* owner, const StageClipRecord& record) {
  IPropertyModifierCreator* creator = FindCreator(record.key);
  return creator != nullptr ? creator->CreateModifier(owner, record) : nullptr;
}

bool PropertyModifierFactory::DestroyModifier(IPropertyModifier* modifier) {
  IPropertyModifierCreator* creator = FindCreatorOfType(modifier->GetPropertyType());
  return creator != nullptr && creator->DestroyModifier(modifier);
}

void ReleasePropertyModifier(PropertyModifierFactory* factory, IPropertyModifier* modifier) {
  if (modifier == nullptr) return;
  if (factory == nullptr || !factory->DestroyModifier(modifier)) delete modifier;
}

void PropertyModifierFactory::RegisterCreator(const std::string& name, IPropertyModifierCreator* creator) {
  if (!m_names.emplace(LowerPropertyName(name), creator).second) return;
  if (creator != nullptr) m_types[creator->GetPropertyType()] = creator;
}

void PropertyModifierFactory::UnregisterCreator(const std::string& name) {
  const auto entry = m_names.find(LowerPropertyName(name));
  if (entry == m_names.end()) return;
  IPropertyModifierCreator* creator = entry->second;
  m_names.erase(entry);
  if (creator != nullptr) m_types.erase(creator->GetPropertyType());
}

IPropertyModifierCreator* PropertyModifierFactory::FindCreator(const std::string& name) const {
  // Asked for every property read: lowered on the stack when it fits.
  char small[64];
  std::string large;
  char* lower = small;
  if (name.size() > sizeof small) {
    large.resize(name.size());
    lower = large.data();
  }
  for (std::size_t i = 0; i < name.size(); ++i)
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  const auto entry = m_names.find(std::string_view(lower, name.size()));
  return entry != m_names.end() ? entry->second : nullptr;
}

IPropertyModifierCreator* PropertyModifierFactory::FindCreatorOfType(int type) const {
  const auto entry = m_types.find(type);
  return entry != m_types.end() ? entry->second : nullptr;
}

void SetPropertyModifierFactoryMaker(PropertyModifierFactoryMaker maker) { g_factory_maker = maker; }
PropertyModifierFactoryMaker GetPropertyModifierFactoryMaker() { return g_factory_maker; }

}  // namespace KOV_CLIENT
