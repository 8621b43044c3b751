#pragma once
// The property system's faces that actors' clips hold: a property modifier,
// the record that keys it in a clip, and the factory that makes and destroys
// modifiers. The stage library builds the modifiers and their creators and
// registers them with the factory (the modifiers' own faces are in
// stage/property/streamable_modifier.h); the entity layer only keeps and
// drives them.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/container/name_table.h"
#include "core/text/shared_name.h"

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
  SharedName key;          // the property name, kept once for the process
  std::string fixedParam;  // "/"-separated extra parameters
  bool curve = false;      // driven by the clip's running time
};

// The order of a clip's modifiers: descending by key, entity name, actor
// path, fixed parameter, then the curve flag.
struct StageClipRecordOrder {
  bool operator()(const StageClipRecord& a, const StageClipRecord& b) const;
};

// Makes the modifiers of one property (one creator per property name; the
// stage library's property table holds them). Stateless.
class IPropertyModifierCreator {
 public:
  virtual ~IPropertyModifierCreator() = default;
  // The modifier for record within owner; null when none can be made.
  virtual IPropertyModifier* CreateModifier(Actor* owner, const StageClipRecord& record) = 0;
  // Deletes modifier and answers true when its property type is this
  // creator's; else leaves it alone.
  virtual bool DestroyModifier(IPropertyModifier* modifier) = 0;
  virtual int GetPropertyType() = 0;
};

// Maps property names (letter case aside) and property type ids to their
// creators. Starts empty; the stage library's maker gives it its property
// table's creators, which it owns; a creator registered by pointer stays
// its registrar's.
class PropertyModifierFactory {
 public:
  PropertyModifierFactory() = default;
  PropertyModifierFactory(const PropertyModifierFactory&) = delete;
  PropertyModifierFactory& operator=(const PropertyModifierFactory&) = delete;
  virtual ~PropertyModifierFactory();
  // Through the creator of record's key; null for an unknown key.
  virtual IPropertyModifier* CreateModifier(Actor* owner, const StageClipRecord& record);
  // Through the creator registered last for the modifier's type id; false
  // (nothing deleted) for an unknown id. modifier must not be null.
  virtual bool DestroyModifier(IPropertyModifier* modifier);
  // A name already registered keeps its first creator (the new one is
  // neither stored nor deleted); the type id's entry goes to the new one.
  virtual void RegisterCreator(const std::string& name, IPropertyModifierCreator* creator);
  // As RegisterCreator, the factory owning the creator from now on: it is
  // deleted with the factory, or at once when the name is taken.
  void AdoptCreator(const std::string& name, std::unique_ptr<IPropertyModifierCreator> creator);
  // Forgets the name and its type id's entry; deletes nothing.
  virtual void UnregisterCreator(const std::string& name);

  // Null when the name is not registered.
  IPropertyModifierCreator* FindCreator(const std::string& name) const;
  // As FindCreator, also pointing registered at the name as registered when
  // name is spelt so (null otherwise): a record keyed by it takes its kept
  // text without a look-up of its own, so a load names each property once.
  IPropertyModifierCreator* FindCreator(std::string_view name, const SharedName** registered) const;
  IPropertyModifierCreator* FindCreatorOfType(int type) const;
  std::size_t CreatorCount() const { return m_names.size(); }

 private:
  struct Entry {
    IPropertyModifierCreator* creator = nullptr;
    SharedName name;  // as registered
  };
  // Names as registered, found with the case folded: every property read
  // looks its name up as it is written.
  FoldedNameTable<Entry> m_names;
  std::map<int, IPropertyModifierCreator*> m_types;
  // The name and the type id's entry; false, nothing stored, for a name taken.
  bool Enter(const std::string& name, IPropertyModifierCreator* creator);

  // The creators it was given to keep, registered or since unregistered.
  std::vector<std::unique_ptr<IPropertyModifierCreator>> m_owned;
};

// Ends a modifier its holder gives up: through the factory, or deleted when
// the factory does not know it (or there is none), so that none is left
// behind. Null does nothing.
void ReleasePropertyModifier(PropertyModifierFactory* factory, IPropertyModifier* modifier);

// What makes an actor manager's factory; the stage library installs it at
// load time. Without one a manager has no factory.
using PropertyModifierFactoryMaker = PropertyModifierFactory* (*)();
void SetPropertyModifierFactoryMaker(PropertyModifierFactoryMaker maker);
PropertyModifierFactoryMaker GetPropertyModifierFactoryMaker();

}  // namespace KOV_CLIENT
