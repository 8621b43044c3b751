#pragma once
// The records of a defined stage-object type, as the defined-object file
// describes it: an object with its properties' default values, its
// entities and its nested objects, to any depth. A dynamic effect object
// fills its default clip from them (dynamic_effect_object.h).
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "scene/property_modifier.h"

namespace KOV_CLIENT {

// What a DefinedItem stands for.
enum DefinedItemKind : std::int32_t {
  kDefinedObject = 1,        // an object with a defined type
  kDefinedNestedObject = 2,  // a nested object without one
  kDefinedSubEntity = 3,     // one entity of the object above
};

// One property's default and its descriptive texts.
struct DefinedProperty {
  std::string datatype;
  std::string value;  // the default value in its text form
  std::string min;
  std::string max;
  std::string caption;
  // "curve_only" (exactly): the property has curves alone, no default.
  std::string propertySupport;
  // Where the default applies; the flag is always clear.
  StageClipRecord record;
};

struct DefinedItem {
  // Sub-entities first, then nested objects.
  std::list<std::unique_ptr<DefinedItem>> children;
  std::list<std::unique_ptr<DefinedProperty>> properties;
  // For each property its key, followed by its fixed parameter when it has one.
  std::list<std::string> keys;
  std::string name;  // an object's id, a sub-entity's name
  std::string type;  // the defined type (kind 1), the class or entity type (2, 3)
  std::int32_t kind = 0;
};

}  // namespace KOV_CLIENT
