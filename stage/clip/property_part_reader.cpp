/*
 * Turns the property elements of a clip file into modifiers held by animation entries.
 * ReadObjectProperties sorts an object's child elements, reads its own and its entities'
 * properties, and calls itself for child actors and linked objects. Child actors share the entry
 * of the object above them and differ by path, while a linked object gets an entry of its own. A
 * second way in, installed when the program loads, serves an actor's property control. Both end in
 * ReadProperty, which creates, fills and hands over one modifier; its false answer stops the whole
 * read.
 */
#include "stage/clip/property_part_reader.h"

#include <string_view>
#include <utility>

#include "core/cached_cast.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/animation_control.h"
#include "scene/media_end_entity.h"
#include "scene/property_modifier.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/property/streamable_modifier.h"
#include "xml/ru_xml.h"

namespace KOV_CLIENT {
namespace {

// The "Property" elements of one property element, in order.
template <class F>
bool EachProperty(RuXmlElement* part, F&& read) {
  // A missing part holds nothing to read and counts as success. A false from read stops the walk
  // and is passed up.
  if (part == nullptr) return true;
  for (RuXmlElement* p = part->FirstChildElement("Property"); p != nullptr; p = p->NextSiblingElement("Property"))
    if (!read(p)) return false;
  return true;
}

// An actor's property control reads only its entities' properties, all
// bound to the actor's first entity, and only the names it accepts.
class ControlPropertyReader final : public IActorPropertyReader {
 public:
  // The entry is found or made before the element is looked at, so the control has an entry under
  // this name even when there is nothing to read.
  bool LoadPropertyInfo(ActorPropertyControl* control, const char* clipId, RuXmlElement* element) override {
    const char* name = clipId != nullptr ? clipId : "";
    ActorAnimationClip* entry = control->GetClip(name);
    if (entry == nullptr) {
      entry = new ActorAnimationClip();
      // The length is set before properties arrive, since the entry passes its frame length on to
      // each modifier it takes in.
      entry->SetFrameLength(control->GetFrameLength());
      control->AddClip(name, entry);
    }
    Actor* actor = control->getActor();
    ActorManager* manager = actor != nullptr ? actor->GetActorManager() : nullptr;
    // The factory may stay null; ReadProperty then passes over each property and answers true.
    PropertyModifierFactory* factory = manager != nullptr ? manager->GetPropertyModifierFactory() : nullptr;
    RuXmlElement* list = element != nullptr ? element->FirstChildElement("EntityList") : nullptr;
    // The first entity is fetched below without a check, so an actor without entities has to leave
    // here.
    if (list == nullptr || actor == nullptr || actor->GetEntityCount() == 0) return true;
    const std::string entityName = actor->GetEntityAt(0)->GetName();
    const std::set<std::string>& accepted = control->GetReaderNames();
    for (RuXmlElement* sub = list->FirstChildElement("SubEntity"); sub != nullptr;
         sub = sub->NextSiblingElement("SubEntity")) {
      // Constants are read before curves, whatever their order in the file.
      for (const bool curve : {false, true}) {
        const bool ok = EachProperty(sub->FirstChildElement(curve ? "PropertyCurveInfo" : "PropertyInfo"),
                                     [&](RuXmlElement* property) {
                                       const char* key = property->Attribute("key");
                                       // A key the control does not accept is skipped with true,
                                       // so the rest of the element is still read.
                                       if (key == nullptr || accepted.count(key) == 0) return true;
                                       return ReadProperty(factory, property, "", entityName, curve, actor, entry);
                                     });
        if (!ok) return false;
      }
    }
    return true;
  }
};

// Must stand above the installing flag: variables of one file are set up from top to bottom, and
// the flag hands out this object's address.
ControlPropertyReader g_controlReader;
// Installed with the library, so that every property control of the process
// reads through it.
[[maybe_unused]] const bool g_controlReaderInstalled = (SetActorPropertyReader(&g_controlReader), true);

}  // namespace

// True also covers a property that was passed over: no key, no factory or entry, an unknown name,
// or a creator that made nothing. False means only that the entry refused the modifier.
bool ReadProperty(PropertyModifierFactory* factory, RuXmlElement* element, const std::string& actorPath,
                  const std::string& entityName, bool curve, Actor* root, ActorAnimationClip* entry) {
  const char* key = element->Attribute("key");
  if (key == nullptr || factory == nullptr || entry == nullptr) return true;
  // One look-up of the name finds its creator and the text the record keeps.
  const std::string_view keyText(key);
  const SharedName* registered = nullptr;
  // On success registered points to the name the factory already holds, and the record uses that
  // one; otherwise it makes a name from the key text.
  IPropertyModifierCreator* creator = factory->FindCreator(keyText, &registered);
  if (creator == nullptr) return true;
  const char* fixedParam = element->Attribute("fixed_param");
  StageClipRecord record{actorPath, entityName, registered != nullptr ? *registered : SharedName(keyText),
                         fixedParam != nullptr ? fixedParam : "", curve};
  // The creator needs the record while it is still whole; it is moved into the entry only at the
  // end.
  IPropertyModifier* modifier = creator->CreateModifier(root, record);
  if (modifier == nullptr) return true;
  // The entry gives the modifier its frame length as it takes it in.
  auto* streamable = CachedDynamicCast<IPropertyModifierStreamable>(modifier);
  // A curve without text still becomes a modifier, only without a curve inside. The writer counts
  // 0 keys for it and leaves it out.
  if (curve) {
    const char* text = element->GetText();
    if (streamable != nullptr && text != nullptr && *text != '\0') streamable->FromString(text);
  } else {
    // "default" is read only when "value" is absent. With neither, the modifier is added but
    // neither filled nor applied.
    const char* value = element->Attribute("value");
    if (value == nullptr) value = element->Attribute("default");
    if (value != nullptr) {
      if (streamable != nullptr) streamable->FromString(value);
      // A constant takes effect while it is read, before the entry has accepted it. A curve is not
      // applied here.
      modifier->Apply(true, 0);
    }
  }
  // On success the modifier is left to the entry. A refused one belongs to nobody and goes back
  // through the factory, and record must not be used after the move.
  if (entry->AddModifier(std::move(record), modifier)) return true;
  ReleasePropertyModifier(factory, modifier);
  return false;
}

namespace {

// The parts of an object element, each its first child element of the
// name, found in one walk over the children: the reader asked for five
// names, each a search of the same children, of every object of a clip.
struct ObjectParts {
  RuXmlElement* constants = nullptr;  // "PropertyInfo"
  RuXmlElement* curves = nullptr;     // "PropertyCurveInfo"
  RuXmlElement* entities = nullptr;   // "EntityList"
  RuXmlElement* children = nullptr;   // "DynamicEffectObjectList"
  RuXmlElement* links = nullptr;      // "LinkDynamicEffectObjectList"

  // Children with other names are ignored, and a part that does not occur stays null, which the
  // reader treats as empty.
  explicit ObjectParts(const RuXmlElement* element) {
    for (RuXmlElement* child = element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      const std::string_view name(child->Value());
      RuXmlElement** slot = name == "PropertyInfo"                  ? &constants
                            : name == "PropertyCurveInfo"           ? &curves
                            : name == "EntityList"                  ? &entities
                            : name == "DynamicEffectObjectList"     ? &children
                            : name == "LinkDynamicEffectObjectList" ? &links
                                                                    : nullptr;
      // Only the first child of a name is kept: of two "EntityList" elements the second is
      // ignored, as a search for the first child would do.
      if (slot != nullptr && *slot == nullptr) *slot = child;
    }
  }
};

}  // namespace

// Root is the actor that actorPath starts from and entry takes the modifiers. Both stay the same
// on the way down through child actors and change together at a linked object.
bool ReadObjectProperties(PropertyModifierFactory* factory, RuXmlElement* element, Actor* root,
                          const std::string& actorPath, ActorAnimationClip* entry, const std::string& clipName) {
  const ObjectParts parts(element);
  // The empty entity name marks these as the actor's own properties. Constants again come before
  // curves.
  for (const bool curve : {false, true}) {
    if (!EachProperty(curve ? parts.curves : parts.constants,
                      [&](RuXmlElement* p) { return ReadProperty(factory, p, actorPath, "", curve, root, entry); }))
      return false;
  }
  if (RuXmlElement* list = parts.entities) {
    for (RuXmlElement* sub = list->FirstChildElement("SubEntity"); sub != nullptr;
         sub = sub->NextSiblingElement("SubEntity")) {
      const char* name = sub->Attribute("name");
      // A "SubEntity" without a name is not skipped: its properties are read with an empty entity
      // name, like the actor's own.
      const std::string entityName = name != nullptr ? name : "";
      for (const bool curve : {false, true}) {
        if (!EachProperty(sub->FirstChildElement(curve ? "PropertyCurveInfo" : "PropertyInfo"), [&](RuXmlElement* p) {
              return ReadProperty(factory, p, actorPath, entityName, curve, root, entry);
            }))
          return false;
      }
    }
  }
  if (RuXmlElement* list = parts.children) {
    for (RuXmlElement* child = list->FirstChildElement("DynamicEffectObject"); child != nullptr;
         child = child->NextSiblingElement("DynamicEffectObject")) {
      const char* id = child->Attribute("id");
      if (id == nullptr) continue;
      // The path grows by one id for each level: below "/a" the child "b" is read with "/a/b", the
      // form SplitActorPath takes apart when writing.
      if (!ReadObjectProperties(factory, child, root, actorPath + "/" + id, entry, clipName)) return false;
    }
  }
  if (RuXmlElement* list = parts.links) {
    for (RuXmlElement* link = list->FirstChildElement("DynamicEffectObject"); link != nullptr;
         link = link->NextSiblingElement("DynamicEffectObject")) {
      const char* id = link->Attribute("id");
      // The linked object is looked up by id below root. If it is not there, or is not a
      // DynamicEffectObject, its whole element is passed over.
      auto* linked =
          id != nullptr && root != nullptr ? CachedDynamicCast<DynamicEffectObject>(root->FindChildActor(id)) : nullptr;
      if (linked == nullptr) continue;
      DynEffObjControl* control = linked->GetMainControl();
      ActorAnimationClip* linkedEntry = control->GetClip(clipName.c_str());
      // A new entry takes its frame length from the entry being read, so both run equally long. An
      // existing entry keeps its length and gets the modifiers added.
      if (linkedEntry == nullptr) {
        linkedEntry = new ActorAnimationClip();
        linkedEntry->SetFrameLength(entry->GetFrameLength());
        control->AddClip(clipName.c_str(), linkedEntry);
      }
      // The path starts again at "" because the linked object is now the root, and its own links
      // are looked up below it.
      if (!ReadObjectProperties(factory, link, linked, "", linkedEntry, clipName)) return false;
    }
  }
  return true;
}

}  // namespace KOV_CLIENT
