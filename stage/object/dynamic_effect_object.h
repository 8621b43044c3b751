#pragma once
// DynamicEffectObject: an actor of a stage whose entities follow property
// clips: the stage's lights, cameras and effects that move and change to
// the music. Its main control (DynEffObjControl, on the actor's control
// list, which owns it) always holds the two resting clips: the defined
// type's defaults and the stage's own values. Objects linked under it are
// its child actors that keep their place in the world and that the stage
// clips play along with it.
#include <list>
#include <string>
#include <typeinfo>

#include "scene/actor.h"
#include "stage/object/defined_item.h"
#include "stage/object/dyn_eff_obj_control.h"

namespace KOV_CLIENT {

class ActorAnimationClip;
class PropertyModifierFactory;

class DynamicEffectObject : public Actor {
 public:
  // definedType null: "". Registered nowhere (as Actor).
  DynamicEffectObject(ActorManager* owner, const char* name, const char* definedType);
  // The linked objects are child actors: the actor deletes them.
  ~DynamicEffectObject() override;

  // Also takes the entity's modifiers out of every clip, its resting clips
  // included, releases each once through the manager's factory and drops
  // every binding to them. False, nothing changed, unless the entity is
  // this actor's entity of its name.
  bool DetachEntity(CMediaEndEntity* entity) override;
  ActorAnimationControl* GetAnimationControl() override;

  // The actor as an object of this class (of any kind), else null.
  static DynamicEffectObject* FromActor(Actor* actor) {
    return actor != nullptr && actor->IsDynamicEffectObject() ? static_cast<DynamicEffectObject*>(actor) : nullptr;
  }

  const char* GetDefinedType() const { return m_definedType.c_str(); }
  DynEffObjControl* GetMainControl() const { return m_mainControl; }

  // Fills the main control's clip of that name from the description: for
  // every property whose support text is not exactly "curve_only", a
  // modifier from the manager's factory, given its value text and applied
  // at frame 0; then the children of a kind 1 or 2 description, in order.
  // False at the first modifier the factory cannot make or the clip refuses
  // (that one released; those added before stay in the clip), and without
  // the clip, the factory or a description.
  bool AddClipModifiers(const char* clipName, const DefinedItem* desc);

  // The child becomes a child actor whose transform is relative to this
  // object, its place in the world kept, and the last linked object; the
  // link cursor goes back to the first. False, nothing changed, for null
  // or an object linked already.
  bool LinkObject(DynamicEffectObject* child);
  // The linked object at the cursor, which advances; null at the end, where
  // the cursor stays until the next link.
  DynamicEffectObject* NextLinkedObject();
  const std::list<DynamicEffectObject*>& GetLinkedObjects() const { return m_linked; }

  // Whether the object is of this class alone, whose Update is Actor's
  // (false also where the class could not be told apart).
  bool UpdatesAsActor() const { return &typeid(*this) == &typeid(DynamicEffectObject); }
  // Update, without its calls through the tables for an object of this
  // class alone whose main control is all it holds: the stage passes step
  // every object each frame.
  void Step(float elapsedMs) {
    if (DynEffObjControl* control = SoleMainControl()) return control->update(elapsedMs);
    Update(elapsedMs);
  }
  // Whether Update leaves the object as it is: its main control, all it
  // holds, plays nothing.
  bool StepsNothing() const {
    const DynEffObjControl* control = SoleMainControl();
    return control != nullptr && control->GetPlayingClips().empty();
  }
  // The control whose update is the whole of Update (the object of this
  // class alone, holding nothing but a main control), else null.
  DynEffObjControl* SoleMainControl() const {
    const SmallVector<IActorControl*, 2>& controls = GetControls();
    if (controls.size() != 1 || HasChildrenOrEntities() || !UpdatesAsActor()) return nullptr;
    // Asked of the control's own table: its line is read next anyway.
    IActorControl* only = controls[0];
    return &typeid(*only) == &typeid(DynEffObjControl) ? static_cast<DynEffObjControl*>(only) : nullptr;
  }

  // Set once the object was advanced this frame, so that the script pass
  // skips it (and clears the flag instead).
  bool IsUpdated() const { return m_advancedThisFrame; }
  void SetUpdated(bool updated) { m_advancedThisFrame = updated; }

 private:
  bool AddDescModifiers(ActorAnimationClip* clip, PropertyModifierFactory* factory, const DefinedItem& desc);
  PropertyModifierFactory* Factory();

  std::string m_definedType;
  DynEffObjControl* m_mainControl;
  std::list<DynamicEffectObject*> m_linked;
  std::list<DynamicEffectObject*>::iterator m_linkCursor;
};

}  // namespace KOV_CLIENT
