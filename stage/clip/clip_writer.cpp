// The writer's object steps: one object's entry with its linked objects,
// the level-of-detail variants, the stage values, and whole clips.
#include "stage/clip/clip_writer.h"
#include "stage/clip/modifier_access.h"

#include <strings.h>

#include <set>

#include "core/text/path_text.h"
#include "scene/actor_manager.h"
#include "scene/animation_control.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/curve/calculator.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/property/streamable_modifier.h"
#include "stage/stage_interface.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

using clip_detail::CalculatorOf;
using clip_detail::TextOf;

// Cameras are exempt from LeftOut and from turning a one-key curve into a constant, so the callers
// ask this once per object.
bool IsCamera(DynamicEffectObject* object) { return dynamic_cast<CameraEffectObject*>(object) != nullptr; }

// Values are compared as text: "True" equals "true", but "1" and "1.0" differ and such a constant
// is written.
bool SameText(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// An object may lack the stage or default entry, so a null clip counts as one without the record.
IPropertyModifier* ModifierOf(ActorAnimationClip* clip, const StageClipRecord& record) {
  return clip != nullptr ? clip->GetModifier(record) : nullptr;
}

// Whether the compact form leaves the record out: the object shows its
// value anyway, or a curve with keys takes over.
bool LeftOut(ActorAnimationClip* entry, ActorAnimationClip* stage, ActorAnimationClip* defaults,
             const StageClipRecord& record, IPropertyModifier* modifier) {
  // The same property in its constant form, which serves as the reference for a one-key curve
  // below.
  StageClipRecord constant = record;
  constant.curve = false;
  if (!record.curve) {
    // The default value counts only where the stage has none. With stage "1" and default "0", a
    // constant "0" does not match its reference, although it equals the default.
    IPropertyModifier* reference = ModifierOf(stage, record);
    if (reference == nullptr) reference = ModifierOf(defaults, record);
    // Without a reference value the constant is kept, and the look at its curve below is not
    // reached.
    if (reference == nullptr) return false;
    if (SameText(TextOf(reference), TextOf(modifier))) return true;
    StageClipRecord curve = record;
    curve.curve = true;
    // The curve of the same property in the same entry. CalculatorOf gives null both when there is
    // no such modifier and when it has no curve.
    ICalculator* twin = CalculatorOf(entry->GetModifier(curve));
    if (twin == nullptr) return false;
    // This works on the entry's own curve, not on a copy, and comes before the count so that the
    // optimized keys are counted.
    twin->Optimize();
    return CountKeyFrames(twin) >= 1;
  }
  // The calculator must exist here: WriteObject skips curves that count 0 keys, which includes a
  // null calculator, before it calls LeftOut.
  ICalculator* calculator = CalculatorOf(modifier);
  calculator->Optimize();
  // A curve with several keys, or a path, cannot equal a single constant and is always kept.
  if (CountKeyFrames(calculator) != 1 || IsPathCalculator(calculator)) return false;
  IPropertyModifier* reference = ModifierOf(stage, constant);
  if (reference == nullptr) reference = ModifierOf(defaults, constant);
  if (reference == nullptr) return false;
  const char* key = calculator->GetValueText(-1, 0.0f);
  return key != nullptr && SameText(key, TextOf(reference));
}

bool WriteObjectOnce(RuXmlElement* parent, DynamicEffectObject* object, const std::string& clipName, bool compact,
                     std::set<DynamicEffectObject*>* written);

// Writes the objects of the manager's groups. A clip without an owner, stage or manager has no
// groups to write, and that counts as success.
bool WriteLodObjectsOnce(StageAnimationClip* clip, RuXmlElement* parent, const std::string& clipName, bool compact,
                         std::set<DynamicEffectObject*>* written) {
  IStage* stage = clip->GetOwner() != nullptr ? clip->GetOwner()->GetStage() : nullptr;
  ActorManager* manager = stage != nullptr ? stage->getDynEffectObjectManager() : nullptr;
  if (manager == nullptr) return true;
  // An object that is in the groups of several levels is written at the first one only, because
  // all levels share the written set.
  for (int level = 0; level <= 2; ++level) {
    // A group's cleared entries answer null among its actors: walk the names.
    std::vector<DynamicEffectObject*> members;
    manager->BeginIterateGroup(level);
    while (const char* name = manager->NextGroupActorName(level))
      if (auto* object = dynamic_cast<DynamicEffectObject*>(manager->FindEntryByName(name))) members.push_back(object);
    // Writing starts after the names of the level are gathered, so it does not run inside the
    // manager's own walk over the group.
    for (DynamicEffectObject* object : members)
      if (!WriteObjectOnce(parent, object, clipName, compact, written)) return false;
  }
  return true;
}

bool WriteObjectOnce(RuXmlElement* parent, DynamicEffectObject* object, const std::string& clipName, bool compact,
                     std::set<DynamicEffectObject*>* written) {
  // The insert both checks and marks, so a second call for an object answers true without writing.
  // A null set turns the check off. WriteObject writes linked objects directly, so they are not
  // entered here.
  if (written != nullptr && !written->insert(object).second) return true;
  return WriteObject(parent, object, clipName, compact);
}

}  // namespace

// The record comes from IsLightOn, whose value may stem from the stage or default entry, so the
// modifier is looked up with the same fallback and not in entry alone.
bool WriteOffRecord(RuXmlElement* objectElement, DynamicEffectObject* object, ActorAnimationClip* entry,
                    const StageClipRecord& record) {
  IPropertyModifier* modifier = FindPropertyModifier(object, entry, record);
  if (modifier == nullptr) return true;
  // Optimized before WriteProperty counts the keys, because a curve left with one key is then
  // written as a constant.
  if (ICalculator* calculator = record.curve ? CalculatorOf(modifier) : nullptr) calculator->Optimize();
  return WriteProperty(objectElement, record, modifier, IsCamera(object), true);
}

bool WriteObject(RuXmlElement* parent, DynamicEffectObject* object, const std::string& clipName, bool compact) {
  DynEffObjControl* control = object->GetMainControl();
  ActorAnimationClip* entry = control->GetClip(clipName.c_str());
  // Checked before anything is appended, so an object without an entry leaves no empty element
  // behind.
  if (entry == nullptr) return true;
  ActorAnimationClip* stage = control->GetClip(kStagePropertyClip);
  ActorAnimationClip* defaults = control->GetClip(kDefaultPropertyClip);
  RuXmlNode* added = parent->AppendChildElement("DynamicEffectObject");
  RuXmlElement* element = added != nullptr ? added->ToElement() : nullptr;
  if (element == nullptr) return false;
  element->SetAttribute("id", object->GetName().c_str());

  std::string light;
  StageClipRecord off;
  // This returns before the modifiers and the links: below a switched-off light neither its other
  // properties nor its linked objects are written.
  if (compact && FindLightEntityName(object, &light) && !IsLightOn(object, entry, light, &off))
    return WriteOffRecord(element, object, entry, off);

  const bool camera = IsCamera(object);
  for (const auto& [record, modifier] : entry->GetModifiers()) {
    // Has to come before LeftOut, which uses the calculator without a null check.
    if (record.curve && CountKeyFrames(CalculatorOf(modifier)) == 0) continue;
    // The value rules need the stage and default entries fetched above. Without compact, or for a
    // camera, each constant and each curve with keys goes to WriteProperty.
    if (!camera && compact && LeftOut(entry, stage, defaults, record, modifier)) continue;
    if (!WriteProperty(element, record, modifier, camera, compact)) return false;
  }

  // The list element is made only when there is something to link, so most of the reader's link
  // handling is skipped for plain objects.
  if (object->GetLinkedObjects().empty()) return true;
  RuXmlNode* list = element->AppendChildElement("LinkDynamicEffectObjectList");
  RuXmlElement* links = list != nullptr ? list->ToElement() : nullptr;
  // Each linked object is written from its own entry under the same clip name, and its own links
  // follow in turn. The links must not form a circle, since the recursion keeps no record of
  // objects already visited.
  if (links == nullptr) return false;
  for (DynamicEffectObject* linked : object->GetLinkedObjects())
    if (!WriteObject(links, linked, clipName, true)) return false;
  return true;
}

// The properties go directly below node, without a "DynamicEffectObject" of their own. LeftOut is
// not asked, because these values are the references it compares with. A missing entry or element
// counts as success.
bool WriteStagePropertyClip(RuXmlNode* node, DynamicEffectObject* object) {
  RuXmlElement* element = node != nullptr ? node->ToElement() : nullptr;
  ActorAnimationClip* stage = object->GetMainControl()->GetClip(kStagePropertyClip);
  if (stage == nullptr || element == nullptr) return true;
  const bool camera = IsCamera(object);
  for (const auto& [record, modifier] : stage->GetModifiers())
    if (!WriteProperty(element, record, modifier, camera, true)) return false;
  return true;
}

namespace {

// Makes the root both save methods share. The "type" is written for common and camera clips only;
// a clip of another type has no such attribute.
RuXmlElement* AppendStageEffect(RuXmlNode* node, const char* id, StageAnimationClip* clip) {
  RuXmlNode* added = node->AppendChildElement("StageEffect");
  RuXmlElement* root = added != nullptr ? added->ToElement() : nullptr;
  if (root == nullptr) return nullptr;
  root->SetAttribute("id", id);
  root->SetIntAttribute("len", clip->GetLength());
  root->SetIntAttribute("frames_per_bar", clip->GetFramesPerBar());
  if (clip->GetType() == StageAnimationClip::kCommon) root->SetAttribute("type", "common");
  if (clip->GetType() == StageAnimationClip::kCamera) root->SetAttribute("type", "camera");
  return root;
}

}  // namespace

// Saves just the clip's own object list under the clip's name, without the level groups and
// without a check for repeated objects.
bool StageAnimationClip::SaveToNode(RuXmlNode* node, bool compact) {
  RuXmlElement* root = node != nullptr ? AppendStageEffect(node, m_name.c_str(), this) : nullptr;
  if (root == nullptr) return false;
  for (DynamicEffectObject* object : m_objects)
    if (!WriteObject(root, object, m_name, compact)) return false;
  return true;
}

// The root's id comes from the file name, but the entries are still looked up by m_name. Saving
// clip "old" as "new.xml" gives the id "new" with the properties of the entries called "old".
bool StageAnimationClip::SaveToFile(const char* path, bool compact) {
  if (path == nullptr) return false;
  const std::string file = normalizeSlashes(path);
  const std::string id = getFileStem(path);

  XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
  if (document == nullptr) return false;
  RuXmlElement* root = AppendStageEffect(document.get(), id.c_str(), this);
  if (root == nullptr) return false;
  // Shared by both passes: an object that is in a level group and in m_objects is written once, at
  // its place among the groups.
  std::set<DynamicEffectObject*> written;
  if (!WriteLodObjectsOnce(this, root, m_name, compact, &written)) return false;
  for (DynamicEffectObject* object : m_objects)
    if (!WriteObjectOnce(root, object, m_name, compact, &written)) return false;
  // The file is saved only after every object was written; an earlier failure returns before the
  // disk is touched.
  return document->SaveFile(file.c_str());
}

}  // namespace KOV_CLIENT
