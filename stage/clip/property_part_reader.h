#pragma once
// The reader of the property part of a "DynamicEffectObject" element, shared
// by the stage effect clips, the clip manager's stage property values and
// actors' property controls: "PropertyInfo" holds constants ("Property" with
// "key", "fixed_param" and "value", or "default" when "value" is absent),
// "PropertyCurveInfo" curves (the curve text as the element's text),
// "EntityList"/"SubEntity" ("name") the same two for one entity,
// "DynamicEffectObjectList" child actors and "LinkDynamicEffectObjectList"
// linked objects. Only the first element of each name is read.
//
// Each property becomes one modifier in an ActorAnimationClip, keyed by its
// StageClipRecord and made by the factory. A property that cannot be bound
// (no "key", an unknown name, a missing child actor or entity) is passed
// over without a message; a record given twice (both constants or both
// curves for one target) fails the read, the first modifier staying.
#include <string>

class RuXmlElement;

namespace KOV_CLIENT {

class Actor;
class ActorAnimationClip;
class PropertyModifierFactory;

// The part in this order whatever the document's: own constants, own
// curves, entities, child actors (actorPath extended by "/" and the id),
// linked objects (the root's child dynamic effect objects, each into its own
// entry under clipName, made with entry's frame length when missing, paths
// counted from it). Elements without "id" and links that name no object are
// passed over. False at the first property that fails.
bool ReadObjectProperties(PropertyModifierFactory* factory, RuXmlElement* element, Actor* root,
                          const std::string& actorPath, ActorAnimationClip* entry, const std::string& clipName);

// One "Property" element into entry, with entry's frame length. A constant
// with a value is applied at once; one without keeps its type's default,
// unapplied. A curve without text makes a modifier without a curve.
bool ReadProperty(PropertyModifierFactory* factory, RuXmlElement* element, const std::string& actorPath,
                  const std::string& entityName, bool curve, Actor* root, ActorAnimationClip* entry);

}  // namespace KOV_CLIENT
