// The writer's steps over any actor: placing one record in the document,
// counting a curve's keys and reading an object's light switches.
#include <strings.h>

#include <set>
#include <vector>

#include "scene/actor.h"
#include "scene/animation_control.h"
#include "scene/entity_kinds.h"
#include "scene/media_end_entity.h"
#include "stage/clip/clip_writer.h"
#include "stage/clip/modifier_access.h"
#include "stage/curve/calculator.h"
#include "stage/curve/composite_calculator.h"
#include "stage/curve/curve_serializer.h"
#include "stage/property/streamable_modifier.h"
#include "stage/stage_xml.h"
#include "xml/ru_xml.h"

namespace KOV_CLIENT {
namespace {

using clip_detail::CalculatorOf;
using clip_detail::TextOf;

// The key frames of a curve (or of one component); none for a component
// that does not exist.
std::vector<float> FramesOf(const ICalculator* calculator, int component) {
  // The first call passes no buffer and only asks for the count, the second fills a buffer of that
  // size. A negative answer or a count of 0 gives an empty list, and the resize trims the list to
  // the count the second call reports.
  int count = 0;
  if (calculator->GetFrames(component, nullptr, &count) < 0 || count <= 0) return {};
  std::vector<float> frames(static_cast<std::size_t>(count));
  if (calculator->GetFrames(component, frames.data(), &count) <= 0) return {};
  frames.resize(static_cast<std::size_t>(count));
  return frames;
}

// A composite answers its own key frames only after an Optimize, so the
// writer gathers its components' frames itself, leaving the curve as it is.
template <class T>
bool CountComposite(ICalculator* calculator, int* count) {
  // False means that the curve is no composite of this value type, and count stays as it was, so
  // CountKeyFrames can go on to the next type.
  auto* composite = dynamic_cast<CompositeCalculator<T, float>*>(calculator);
  if (composite == nullptr) return false;
  // The set merges frames that components share: one component with keys at 0 and 10 and another
  // with keys at 0 and 20 give 3 frames, not 4.
  std::set<float> frames;
  // The components are asked for by index until null ends the walk. -1 asks each one for its own
  // frames as a whole.
  for (int i = 0; ICalculator* component = composite->GetComponent(i); ++i)
    for (const float frame : FramesOf(component, -1)) frames.insert(frame);
  *count = static_cast<int>(frames.size());
  return true;
}

// A path answers no count of its own: its keys are the timing curve's, once
// the path has points to travel.
template <class T>
bool CountPath(ICalculator* calculator, int* count) {
  auto* path = dynamic_cast<PercentCompositeCalculator<T>*>(calculator);
  // Component 0 holds the points and component 1 the timing. Without points the count is 0 even
  // when the timing curve has keys, so such a path is treated as a curve without keys.
  if (path == nullptr) return false;
  *count = FramesOf(path, 0).empty() ? 0 : static_cast<int>(FramesOf(path, 1).size());
  return true;
}

}  // namespace

bool IsPathCalculator(ICalculator* calculator) {
  // The macro is expanded once for each path type in the list. After a match the || skips the
  // remaining casts, and a null calculator fails every cast and gives false.
  bool path = false;
#define KOV_IS_PATH(T) path = path || dynamic_cast<PercentCompositeCalculator<T>*>(calculator) != nullptr;
  KOV_CURVE_PATH_TYPES(KOV_IS_PATH)
#undef KOV_IS_PATH
  return path;
}

namespace {

// The first child of that name whose attribute equals value, else a new one
// carrying it.
RuXmlElement* FindOrAppendNamed(RuXmlElement* parent, const char* name, const char* attribute,
                                const std::string& value) {
  // The comparison is exact, letter case included, and an element without the attribute is passed
  // over. Reuse puts the records of one actor or entity under one element.
  for (RuXmlElement* e = parent->FirstChildElement(name); e != nullptr; e = e->NextSiblingElement(name)) {
    const char* text = e->Attribute(attribute);
    if (text != nullptr && value == text) return e;
  }
  // The new element gets its attribute at once, so the next record with the same value finds it
  // instead of adding a second one. Null comes back when nothing could be added.
  RuXmlNode* added = parent->AppendChildElement(name);
  RuXmlElement* element = added != nullptr ? added->ToElement() : nullptr;
  if (element != nullptr) element->SetAttribute(attribute, value.c_str());
  return element;
}

// A missing object, control or clip all give null, which FindPropertyModifier skips.
ActorAnimationClip* EntryOf(Actor* object, const char* name) {
  ActorAnimationControl* control = object != nullptr ? object->GetAnimationControl() : nullptr;
  return control != nullptr ? control->GetClip(name) : nullptr;
}

}  // namespace

// "/a//b/" gives "a", "" and "b": the empty part between the two slashes counts, the slash at the
// end adds nothing. The first character is dropped unchecked, so "ab" gives "b".
void SplitActorPath(const std::string& path, std::vector<std::string>* out) {
  out->clear();
  if (path.size() <= 1) return;
  std::size_t start = 1;
  for (std::size_t slash = path.find('/', start); slash != std::string::npos; slash = path.find('/', start)) {
    out->push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  // The text after the last slash. When the path ends in a slash, start equals the size and there
  // is no such text.
  if (start < path.size()) out->push_back(path.substr(start));
}

// Null has to be answered first, since FramesOf uses the pointer unchecked. The special kinds come
// next, because they need their own way of counting, and a plain curve is asked directly at the
// end.
int CountKeyFrames(ICalculator* calculator) {
  if (calculator == nullptr) return 0;
  int count = 0;
// The macro returns from CountKeyFrames on the first matching type, even with a count of 0, so a
// composite or path never reaches the plain count.
#define KOV_COUNT_COMPOSITE(T) \
  if (CountComposite<T>(calculator, &count)) return count;
  KOV_CURVE_COMPOSITE_TYPES(KOV_COUNT_COMPOSITE)
#undef KOV_COUNT_COMPOSITE
#define KOV_COUNT_PATH(T) \
  if (CountPath<T>(calculator, &count)) return count;
  KOV_CURVE_PATH_TYPES(KOV_COUNT_PATH)
#undef KOV_COUNT_PATH
  return static_cast<int>(FramesOf(calculator, -1).size());
}

// Walks from the object's element down to the one the record addresses, making missing elements on
// the way, then settles the text and the form, and last appends the "Property".
bool WriteProperty(RuXmlElement* objectElement, const StageClipRecord& record, IPropertyModifier* modifier,
                   bool isCamera, bool compact) {
  RuXmlElement* current = objectElement;
  std::vector<std::string> path;
  SplitActorPath(record.actorPath, &path);
  // "/a/b" leads two levels down, while an empty path stays on the object's own element. When an
  // element cannot be made, current turns null, the remaining rounds do nothing and the check
  // after the walk ends the method.
  for (const std::string& component : path) {
    RuXmlElement* list = current != nullptr ? FirstChildOrAppend(current, "DynamicEffectObjectList") : nullptr;
    current = list != nullptr ? FindOrAppendNamed(list, "DynamicEffectObject", "id", component) : nullptr;
  }
  // A record without an entity name belongs to the actor itself and is written directly below its
  // element.
  if (current != nullptr && !record.entityName.empty()) {
    RuXmlElement* list = FirstChildOrAppend(current, "EntityList");
    current = list != nullptr ? FindOrAppendNamed(list, "SubEntity", "name", record.entityName) : nullptr;
  }
  if (current == nullptr) return true;

  // The record decides the form at first; a curve can still turn into a constant below, but a
  // constant never turns into a curve.
  bool asConstant = !record.curve;
  std::string text;
  if (record.curve) {
    ICalculator* calculator = CalculatorOf(modifier);
    if (calculator == nullptr) return true;
    // Paths are excluded even with a single timing key, because one value cannot stand for their
    // points.
    if (compact && !isCamera && !IsPathCalculator(calculator) && CountKeyFrames(calculator) == 1) {
      // The value is asked for at frame 0, wherever the single key lies. LeftOut asks the same
      // way, so the text it compares is the text written here.
      const char* keyText = calculator->GetValueText(-1, 0.0f);
      text = keyText != nullptr ? keyText : "";
      asConstant = true;
    } else {
      text = TextOf(modifier);
    }
  } else {
    text = TextOf(modifier);
  }

  // ReadProperty takes a missing "fixed_param" as empty, so writing it here even when empty and
  // leaving it out for curves reads back alike.
  if (asConstant) {
    RuXmlElement* info = FirstChildOrAppend(current, "PropertyInfo");
    RuXmlNode* added = info != nullptr ? info->AppendChildElement("Property") : nullptr;
    RuXmlElement* property = added != nullptr ? added->ToElement() : nullptr;
    if (property == nullptr) return true;
    property->SetAttribute("key", record.key.c_str());
    property->SetAttribute("fixed_param", record.fixedParam.c_str());
    property->SetAttribute("value", text.c_str());
    return true;
  }
  RuXmlElement* info = FirstChildOrAppend(current, "PropertyCurveInfo");
  // A "Property" is appended without looking for one with the same key: only the elements around
  // it are reused.
  RuXmlNode* added = info != nullptr ? info->AppendChildElement("Property") : nullptr;
  RuXmlElement* property = added != nullptr ? added->ToElement() : nullptr;
  if (property == nullptr) return true;
  property->SetAttribute("key", record.key.c_str());
  if (!record.fixedParam.empty()) property->SetAttribute("fixed_param", record.fixedParam.c_str());
  // The text has to be added before the CDATA mark, which is set on the child node that this call
  // makes.
  property->AddText(text.c_str());
  // The binary form keeps the text in the element and has no text node.
  RuXmlNode* child = property->FirstChild();
  if (RuXmlText* textNode = child != nullptr ? child->ToText() : nullptr) textNode->SetCData(true);
  return true;
}

// The object must not be null. The walk uses the object's own entity cursor, so do not call this
// from inside another walk over the same object's entities. Without a light, name keeps its old
// value.
bool FindLightEntityName(Actor* object, std::string* name) {
  object->BeginEntities();
  while (CMediaEndEntity* entity = object->NextEntity()) {
    const int kind = entity->GetKind();
    if (kind == entity_kind::kPointLight || kind == entity_kind::kWimbleLight || kind == entity_kind::kDirectionLight) {
      *name = entity->GetName();
      return true;
    }
  }
  return false;
}

// The first clip that has the record wins, so a value in the entry hides the stage value, which
// hides the default. A null entry is skipped.
IPropertyModifier* FindPropertyModifier(Actor* object, ActorAnimationClip* entry, const StageClipRecord& record) {
  for (ActorAnimationClip* clip :
       {entry, EntryOf(object, "__stage_property_clip"), EntryOf(object, "__default_property_clip")}) {
    if (clip == nullptr) continue;
    if (IPropertyModifier* modifier = clip->GetModifier(record)) return modifier;
  }
  return nullptr;
}

// The answer means something only together with found: false with found unset is a missing value,
// false with found set is a switch that is off.
bool ReadBoolProperty(Actor* object, ActorAnimationClip* entry, const StageClipRecord& record, bool* found) {
  *found = false;
  IPropertyModifier* modifier = FindPropertyModifier(object, entry, record);
  if (modifier == nullptr) return false;
  // For a constant any text but "true" is a found false, an empty text included.
  if (!record.curve) {
    *found = true;
    return strcasecmp(TextOf(modifier), "true") == 0;
  }
  // A curve without keys (or without a curve at all) gives no value.
  if (CalculatorOf(modifier) == nullptr) return false;
  // The text is read into a separate curve, so Optimize below changes only this copy and not the
  // modifier's own curve.
  std::unique_ptr<CalculatorT<bool>> calculator = NormalCurvSerializer<bool>().ReadText(TextOf(modifier));
  if (calculator == nullptr) return false;
  calculator->Optimize();
  const std::vector<float> frames = FramesOf(calculator.get(), -1);
  if (frames.empty()) return false;
  *found = true;
  // One true key is enough: false, true, false reads as true. Only a curve without any true key
  // counts as off, so a light that comes on later in the clip is not written as switched off.
  for (const float frame : frames) {
    const char* text = calculator->GetValueText(-1, frame);
    if (text != nullptr && strcasecmp(text, "true") == 0) return true;
  }
  return false;
}

bool IsLightOn(Actor* object, ActorAnimationClip* entry, const std::string& entityName, StageClipRecord* record) {
  // The empty actor path addresses the object itself, and the last field picks the curve or the
  // constant form.
  const StageClipRecord enableCurve{"", entityName, "Light_Enable", "", true};
  const StageClipRecord enableConstant{"", entityName, "Light_Enable", "", false};
  const StageClipRecord visibleCurve{"", entityName, "Visible", "", true};
  const StageClipRecord visibleConstant{"", entityName, "Visible", "", false};
  bool found[4];
  // The order here must match records below: 0 and 1 are the curves, 2 and 3 the constants. The
  // choice of enabled and visible and the loop both rely on these indexes.
  const bool value[4] = {ReadBoolProperty(object, entry, enableCurve, &found[0]),
                         ReadBoolProperty(object, entry, visibleCurve, &found[1]),
                         ReadBoolProperty(object, entry, enableConstant, &found[2]),
                         ReadBoolProperty(object, entry, visibleConstant, &found[3])};
  // A switch found nowhere leaves the light on: only a found false turns it off.
  const bool enabled = found[0] ? value[0] : (found[2] ? value[2] : true);
  // A curve that gives a value outranks the constant: with a true curve and a false constant the
  // switch is on.
  const bool visible = found[1] ? value[1] : (found[3] ? value[3] : true);
  const StageClipRecord* records[4] = {&enableCurve, &visibleCurve, &enableConstant, &visibleConstant};
  // The loop does not look at the final answer. A true curve beside a false constant leaves the
  // light on but still fills record, so read record only after a false answer.
  for (int i = 0; i < 4; ++i) {
    if (found[i] && !value[i]) {
      *record = *records[i];
      break;
    }
  }
  return enabled && visible;
}

}  // namespace KOV_CLIENT
