#pragma once
// The property system's faces that actors' clips hold: a property modifier,
// the record that keys it in a clip, and the factory that makes and destroys
// modifiers. The stage library builds the modifiers and their creators and
// registers them with the factory (the modifiers' own faces are in
// stage/property/streamable_modifier.h); the entity layer only keeps and
// drives them.
#include <string>

namespace KOV_CLIENT {

class Actor;

class IPropertyModifier {
 public:
  virtual ~IPropertyModifier() = default;
  // A constant writes its value when play is set; curves ignore it, and
  // every modifier ignores frame.
  virtual void Apply(bool play, int frame) = 0;
  // The clip's running time, in milliseconds: a curve writes its value
  // there; constants ignore it.
  virtual void Update(float timeMs) = 0;
  virtual int GetPropertyType() = 0;
  virtual void SetFrameLength(float msPerFrame) = 0;
};

// One property entry of a clip: where it applies and what it drives.
struct StageClipRecord {
  std::string actorPath;   // child actors below the owner, "/"-separated; empty: the owner
  std::string entityName;  // empty: the actor itself
  std::string key;         // the property name
  std::string fixedParam;  // "/"-separated extra parameters
  bool curve = false;      // driven by the clip's running time
};

// The order of a clip's modifiers: descending by key, entity name, actor
// path, fixed parameter, then the curve flag.
struct StageClipRecordOrder {
  bool operator()(const StageClipRecord& a, const StageClipRecord& b) const;
};

// Makes modifiers for clip entries and destroys them through the creator
// that made them. Without creators (the stage library registers them) it
// makes none and knows none.
class PropertyModifierFactory {
 public:
  virtual ~PropertyModifierFactory() = default;
  // The modifier for record within owner; null when none can be made.
  virtual IPropertyModifier* CreateModifier(Actor* owner, const StageClipRecord& record);
  // True when a creator destroyed the modifier.
  virtual bool DestroyModifier(IPropertyModifier* modifier);
};

// What makes an actor manager's factory; the stage library installs it at
// load time. Without one a manager has no factory.
using PropertyModifierFactoryMaker = PropertyModifierFactory* (*)();
void SetPropertyModifierFactoryMaker(PropertyModifierFactoryMaker maker);
PropertyModifierFactoryMaker GetPropertyModifierFactoryMaker();

}  // namespace KOV_CLIENT
