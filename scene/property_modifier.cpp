#include "scene/property_modifier.h"

#include <memory>
#include <optional>
#include <string_view>

#include "core/container/text_hash.h"

namespace KOV_CLIENT {
namespace {

PropertyModifierFactoryMaker g_factory_maker = nullptr;

}  // namespace

bool StageClipRecordOrder::operator()(const StageClipRecord& a, const StageClipRecord& b) const {
  // One comparison per field: every clip entry's insertion walks this.
  if (const int c = CompareText(a.key, b.key)) return c > 0;
  if (const int c = CompareText(a.entityName, b.entityName)) return c > 0;
  if (const int c = CompareText(a.actorPath, b.actorPath)) return c > 0;
  if (const int c = CompareText(a.fixedParam, b.fixedParam)) return c > 0;
  return a.curve > b.curve;
}

PropertyModifierFactory::~PropertyModifierFactory() = default;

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
  if (factory != nullptr && factory->DestroyModifier(modifier)) return;
  const std::unique_ptr<IPropertyModifier> unclaimed(modifier);  // no creator took it back
}

bool PropertyModifierFactory::Enter(const std::string& name, IPropertyModifierCreator* creator) {
  // As registered, which is how files write them: a look-up of the same
  // spelling compares whole words, and only another spelling folds letters.
  if (!m_names.Insert(name, Entry{creator, SharedName(name)})) return false;
  if (creator != nullptr) m_types[creator->GetPropertyType()] = creator;
  return true;
}

void PropertyModifierFactory::RegisterCreator(const std::string& name, IPropertyModifierCreator* creator) {
  Enter(name, creator);
}

void PropertyModifierFactory::AdoptCreator(const std::string& name, std::unique_ptr<IPropertyModifierCreator> creator) {
  if (!Enter(name, creator.get()) || creator == nullptr) return;
  // A factory adopts a whole property table (some ninety creators) as it is
  // made, at every stage load: room for them at once, not a list grown in
  // steps.
  constexpr std::size_t kTableRoom = 128;
  if (m_owned.empty()) m_owned.reserve(kTableRoom);
  m_owned.push_back(std::move(creator));
}

void PropertyModifierFactory::UnregisterCreator(const std::string& name) {
  const std::optional<Entry> entry = m_names.Erase(name);
  if (entry && entry->creator != nullptr) m_types.erase(entry->creator->GetPropertyType());
}

IPropertyModifierCreator* PropertyModifierFactory::FindCreator(const std::string& name) const {
  // Asked for every property read: hashed and compared with the case folded
  // on the fly, so the name is never copied.
  const Entry* entry = m_names.Find(name);
  return entry != nullptr ? entry->creator : nullptr;
}

IPropertyModifierCreator* PropertyModifierFactory::FindCreator(std::string_view name,
                                                               const SharedName** registered) const {
  const Entry* entry = m_names.Find(name);
  // A name a string holds in place has no kept text to share: the record
  // makes its own as cheaply as it would copy this one.
  const bool shared = entry != nullptr && name.size() > SharedName::kHeldInPlace && entry->name.IsShared();
  *registered = shared && std::string_view(entry->name) == name ? &entry->name : nullptr;
  return entry != nullptr ? entry->creator : nullptr;
}

IPropertyModifierCreator* PropertyModifierFactory::FindCreatorOfType(int type) const {
  const auto entry = m_types.find(type);
  return entry != m_types.end() ? entry->second : nullptr;
}

void SetPropertyModifierFactoryMaker(PropertyModifierFactoryMaker maker) { g_factory_maker = maker; }
PropertyModifierFactoryMaker GetPropertyModifierFactoryMaker() { return g_factory_maker; }

}  // namespace KOV_CLIENT
