/*
 * Resolves a clip entry to its target and passes the work to the virtual entity or actor form. The
 * target is found before any parameter is split, so an entry without one costs no more than the
 * search. The two forms here return null, which is what a property gets for a form it doesn't
 * override.
 */
#include "stage/property/modifier_creator.h"

#include "scene/actor.h"

namespace KOV_CLIENT {

IPropertyModifier* PropertyModifierCreator::CreateModifier(Actor* owner, const StageClipRecord& record) {
  Actor* actor = FindTargetActor(owner, record.actorPath);
  if (actor == nullptr) return nullptr;
  CMediaEndEntity* entity = FindTargetEntity(actor, record.entityName);
  // A named entity that isn't found ends here; without this test the entry would fall through to
  // the actor form and change the actor instead.
  if (!record.entityName.empty() && entity == nullptr) return nullptr;
  std::list<std::string> params;
  if (ReadsFixedParams()) SplitFixedParam(record.fixedParam, params);
  if (entity != nullptr) return CreateEntityModifier(entity, record.key, params, record.curve);
  return CreateActorModifier(actor, record.key, params, record.curve);
}

bool PropertyModifierCreator::DestroyModifier(IPropertyModifier* modifier) {
  // A modifier of another type is refused and stays alive, still the caller's to destroy.
  if (modifier == nullptr || modifier->GetPropertyType() != GetPropertyType()) return false;
  delete modifier;
  return true;
}

IPropertyModifier* PropertyModifierCreator::CreateEntityModifier(CMediaEndEntity*, const std::string&,
                                                                 const std::list<std::string>&, bool) {
  return nullptr;
}

IPropertyModifier* PropertyModifierCreator::CreateActorModifier(Actor*, const std::string&,
                                                                const std::list<std::string>&, bool) {
  return nullptr;
}

Actor* PropertyModifierCreator::FindTargetActor(Actor* owner, const std::string& path) {
  if (path.size() <= 1) return owner;
  Actor* current = owner;
  std::string component;
  // For "/a/b", position 1 finds the slash at 2 and takes "a"; position 3 finds none, so slash
  // becomes 4 and "b" is taken; position 5 ends the loop.
  for (std::size_t position = 1; position < path.size();) {
    std::size_t slash = path.find('/', position);
    if (slash == std::string::npos) slash = path.size();
    if (current == nullptr) return nullptr;
    component.assign(path, position, slash - position);
    current = current->FindChildActor(component.c_str());
    position = slash + 1;
  }
  return current;
}

CMediaEndEntity* PropertyModifierCreator::FindTargetEntity(Actor* actor, const std::string& name) {
  return name.empty() ? nullptr : actor->FindEntity(name);
}

void PropertyModifierCreator::SplitFixedParam(const std::string& text, std::list<std::string>& out) {
  std::size_t start = 0;
  // "a//b/" gives "a", "" and "b": start ends at 5, the text's size, so no last piece is added.
  for (std::size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', start)) {
    out.emplace_back(text, start, slash - start);
    start = slash + 1;
  }
  if (start < text.size()) out.emplace_back(text, start);
}

}  // namespace KOV_CLIENT
