// Random clip entries bound through the property table: keys from the table
// or random text in any letter case, actor paths with random slashes,
// entity names, fixed parameters and both flags, against a small actor tree
// holding one entity of every class the table drives; each modifier made
// reads a random value or curve text, is applied and updated, then
// destroyed through the factory. No crash, no leak.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/stand_in.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/property/property_table.h"

namespace {

using namespace KOV_CLIENT;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The decoding below depends on the number of entries, so adding or removing a key changes which
// property an existing input picks and which pick bytes mean free text.
constexpr const char* kKeys[] = {"Visible",
                                 "Location",
                                 "Position",
                                 "PathPosition",
                                 "Rotation",
                                 "Scale",
                                 "Resource",
                                 "Frustum",
                                 "Fov",
                                 "Nearplane",
                                 "Camera_Adjust_Type",
                                 "Camera_Targetes",
                                 "Camera_PostProcess",
                                 "CameraPosition",
                                 "ENABLE_MODEL_SHADOW",
                                 "HIGH_LIGHT_MODEL",
                                 "Shader_var",
                                 "Shader_waveform",
                                 "Light_Color",
                                 "Light_Affect_Param",
                                 "Light_Glare_Width",
                                 "Light_Glare_Color",
                                 "Set_Light_Priority",
                                 "Proj_texture",
                                 "Shape_texture",
                                 "Light_Beam_Type",
                                 "Entity_Transparence",
                                 "Play",
                                 "CastShadow",
                                 "System_Ambient_Color",
                                 "Color_FactorA",
                                 "Body_Part",
                                 "Action",
                                 "ActionLoop",
                                 "ActionList",
                                 "ZRotation",
                                 "Light_Specular_Intensity",
                                 "Transition_Time_To_Next",
                                 "Lightmap_Id",
                                 "Follow_Type"};
// Each string is both the type handed to CreateEntityByType and the name the entity gets. The
// entity byte indexes the array directly, so the order is part of how inputs are read.
constexpr const char* kEntities[] = {"camera",
                                     "effect",
                                     "point_prepass_light",
                                     "wimble_prepass_light",
                                     "direction_prepass_light",
                                     "area_prepass_light",
                                     "model",
                                     "system",
                                     "avatar",
                                     "npc",
                                     "system_lightmap"};

// Built once and kept for all inputs of the process, so values that modifiers put on the entities
// carry over from one input to the next. Members are destroyed in reverse order: the factory and
// the owner go before the manager the actors were given, and the engine goes last.
struct World {
  World() {
    engine.SetViewport(800, 600);
    CEntityFactory* entities = CEntityFactory::Instance(engine.renderer());
    entities->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    Check(actors.Init(engine.renderer(), nullptr, 0, true));
    owner = std::make_unique<Actor>(&actors, "owner");
    auto* child = new Actor(&actors, "child");
    for (const char* type : kEntities) {
      // Both actors get entities of the same names, so only the actor path tells the two sets
      // apart.
      owner->AttachEntity(actors.CreateEntityByType(type, type, 0));
      child->AttachEntity(actors.CreateEntityByType(type, type, 0));
    }
    owner->AddChildActor(child);
    factory.reset(MakePropertyModifierFactory());
  }

  headless_engine::Engine engine;
  ActorManager actors;
  std::unique_ptr<Actor> owner;
  std::unique_ptr<PropertyModifierFactory> factory;
};

// Reads the input front to back: bytes, and texts ended by a 0 byte or the end.
struct Cursor {
  const std::uint8_t* data;
  std::size_t size;
  // An exhausted input reads as 0, so a record cut short is still completed: a missing pick gives
  // "Visible", a missing entity byte gives "camera", and missing texts are empty.
  std::uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::string Text() {
    std::string text;
    while (size > 0 && *data != 0) text += static_cast<char>(Byte());
    // Takes the 0 that ended the text, so that the next read starts behind it; at the end of the
    // input it changes nothing. The bytes a, b, 0, c give "ab" and leave c.
    Byte();
    return text;
  }
};

// Only 1 (upper) and 2 (lower) change the text; 0 and 3 both keep the table's own spelling.
std::string ChangeCase(std::string text, std::uint8_t how) {
  for (char& c : text) {
    // toupper and tolower are undefined for negative values other than EOF, and a plain char may
    // be negative, hence the cast.
    if (how == 1) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (how == 2) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  Cursor in{data, size};
  // Every pass takes at least the flags byte, so the loop ends even when the rest of a record
  // reads as zeros.
  while (in.size > 0) {
    // Bits 0 and 1 choose the letter case, bit 2 the child's path instead of a text, bit 3 a curve
    // instead of a constant.
    const std::uint8_t flags = in.Byte();
    StageClipRecord record;
    const std::uint8_t pick = in.Byte();
    // With 40 keys, picks 0 to 79 take a table key by remainder, so 45 gives index 5, "Scale";
    // from 80 up the key is read as text. Only the branch taken consumes input, so the length of a
    // record varies.
    record.key = pick < std::size(kKeys) * 2 ? ChangeCase(kKeys[pick % std::size(kKeys)], flags & 3) : in.Text();
    record.actorPath = (flags & 4) != 0 ? "/child" : in.Text();
    const std::uint8_t entity = in.Byte();
    // Bytes 0 to 10 name an entity of the tree, 11 to 199 leave the name empty, and 200 to 255
    // read a text that may match nothing.
    record.entityName = entity < std::size(kEntities) ? kEntities[entity] : (entity < 200 ? "" : in.Text());
    record.fixedParam = in.Text();
    record.curve = (flags & 8) != 0;
    const std::string value = in.Text();
    // Times run from 0 to 2550 in steps of 10, so this target does not try negative ones.
    const float time = static_cast<float>(in.Byte()) * 10.0f;

    IPropertyModifier* modifier = world.factory->CreateModifier(world.owner.get(), record);
    // A record that binds to nothing is a valid outcome, not a failure. Its value and time have
    // already been read, so the next record starts at the right byte.
    if (modifier == nullptr) continue;
    auto* streamable = dynamic_cast<IPropertyModifierStreamable*>(modifier);
    // Whatever the factory makes must also take its value as text; a modifier class without that
    // interface aborts here.
    Check(streamable != nullptr);
    streamable->FromString(value.c_str());
    modifier->Apply(true, 0);
    modifier->Update(time);
    modifier->Update(time + 5);
    // The modifier goes back to the factory that made it, which must recognise it and return true.
    // Leaving this out would leak one modifier per bound record.
    Check(world.factory->DestroyModifier(modifier));
  }
  return 0;
}
