#pragma once
// The stage effect clip writer: an object's entry under a clip's name back
// into the file format that property_part_reader.h reads. Every modifier
// becomes one "Property" below the object's element, under the child actors
// ("DynamicEffectObjectList"/"DynamicEffectObject" "id") and the entity
// ("EntityList"/"SubEntity" "name") its record addresses, reusing the
// elements an earlier record made. Records come in the entry's order.
//
// The compact form leaves out what the object shows anyway: a constant equal
// (letter case aside) to the object's stage value, else its default value; a
// constant whose property also has a curve with keys; a one-key curve equal
// to the stage or default constant (any other one-key curve is written as a
// constant). A light switched off (a "Light_Enable" or "Visible" found false
// on its first point, spot or direction light) is written as that one
// switch. Camera objects skip the value rules. Linked objects are always
// written compact.
//
// A curve without keys is written nowhere and hides nothing: that is also a
// curve modifier without a curve (a curve property read without text). The
// keys of a composite curve are the distinct frames of its components, a
// path's those of its timing curve; a path is never written as a constant.
#include <string>
#include <vector>

#include "scene/property_modifier.h"

class RuXmlElement;
class RuXmlNode;

namespace KOV_CLIENT {

class Actor;
class ActorAnimationClip;
class DynamicEffectObject;
class ICalculator;
class StageAnimationClip;

// The components of an actor path: "/a/b" gives a and b. Scanning starts at
// the second character; a slash ends a component (empty ones too), a
// slash at the very end adds nothing, a path of at most one character gives
// none. out is replaced.
void SplitActorPath(const std::string& path, std::vector<std::string>* out);

// How many key frames the curve has, the curve left as it is; 0 for null.
int CountKeyFrames(ICalculator* calculator);
// Whether the curve is a path (a point moving along points).
bool IsPathCalculator(ICalculator* calculator);

// One record below objectElement: a constant ("PropertyInfo": "key",
// "fixed_param" even when empty, "value"), or a curve ("PropertyCurveInfo":
// "key", "fixed_param" when not empty, the text as CDATA), a one-key curve
// becoming a constant in the compact form unless isCamera. True (nothing
// written for a curve without a curve).
bool WriteProperty(RuXmlElement* objectElement, const StageClipRecord& record, IPropertyModifier* modifier,
                   bool isCamera, bool compact);

// The name of the object's first point, spot or direction light entity.
bool FindLightEntityName(Actor* object, std::string* name);
// The record's modifier from entry, else the object's stage entry, else its
// default entry; null when none has it.
IPropertyModifier* FindPropertyModifier(Actor* object, ActorAnimationClip* entry, const StageClipRecord& record);
// A constant's text, or any key of a curve, read as "true" (any case);
// found tells whether a value was there at all.
bool ReadBoolProperty(Actor* object, ActorAnimationClip* entry, const StageClipRecord& record, bool* found);
// Light_Enable and Visible of the entity (a curve before a constant), each
// counting as on where found nowhere. When off, record receives the first
// found false in the order Light_Enable curve, Visible curve, Light_Enable
// constant, Visible constant.
bool IsLightOn(Actor* object, ActorAnimationClip* entry, const std::string& entityName, StageClipRecord* record);

// The switching-off record alone, compact.
bool WriteOffRecord(RuXmlElement* objectElement, DynamicEffectObject* object, ActorAnimationClip* entry,
                    const StageClipRecord& record);

// One "DynamicEffectObject" element for the object's entry under clipName,
// its linked objects under "LinkDynamicEffectObjectList"; nothing (true)
// when the object has no such entry.
bool WriteObject(RuXmlElement* parent, DynamicEffectObject* object, const std::string& clipName, bool compact);
// The object's "__stage_property_clip" entry below node, compact.
bool WriteStagePropertyClip(RuXmlNode* node, DynamicEffectObject* object);

}  // namespace KOV_CLIENT
