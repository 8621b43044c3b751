// The stage's saves: its objects into the stage file (the rest of the file
// kept) and the property file of its active objects and first clip.
#include <set>
#include <string>
#include <vector>

#include "core/text/path_text.h"
#include "stage/clip/clip_writer.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/stage.h"
#include "stage/stage_xml.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {

// Writes the stage's objects to XML in two forms that share writeObjectElement. The stage file is
// read back, its object list replaced and the result saved, after which the player saves its part
// to the same file. The property file is built from nothing and takes the active objects and the
// player's first clip. Each document is saved after its last element is in place, so a failed
// object leaves the file on disk untouched by that step.
bool Stage::saveStage(const char* file, unsigned playerValue, unsigned writerValue) {
  const bool objects = writeStageObjects(file);
  const bool players = m_player->SaveStageClips(file, playerValue, writerValue);
  return objects && players;
}

bool Stage::writeStageObjects(const char* file) {
  if (file == nullptr) return false;
  const std::string path = normalizeSlashes(file);
  const XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
  if (document == nullptr) return false;
  ReadDiskTextDocument(document.get(), path.c_str());
  RuXmlElement* objects = FirstChildOrAppend(FirstChildOrAppend(document.get(), "Stage"), "SubEntitys");
  if (objects == nullptr) return false;
  // Clears the entries read from disk; otherwise each save would add a second set of objects
  // beside the old one.
  RemoveAllChildren(objects);
  // Each object once: the active members of the current level's group are
  // also active objects, and a second copy would fail the stage's next load.
  std::set<DynamicEffectObject*> written;
  const auto write = [&](Actor* actor) {
    auto* object = dynamic_cast<DynamicEffectObject*>(actor);
    // True also means nothing to write: another kind of actor, or an object already written. False
    // is left for a real write failure.
    return object == nullptr || !written.insert(object).second || writeObjectElement(objects, object);
  };
  // The groups are walked as well as the active actors because members of the levels not in use
  // are parked and would be lost.
  for (int group = 0; group <= 2; ++group) {
    std::vector<Actor*> members;
    m_objects->BeginIterateGroup(group);
    while (const char* name = m_objects->NextGroupActorName(group)) members.push_back(m_objects->FindGroupActor(name));
    for (Actor* member : members)
      if (!write(member)) return false;
  }
  for (Actor* actor : m_objects->GetActiveActors())
    if (!write(actor)) return false;
  return document->SaveFile(path.c_str());
}

bool Stage::writeObjectElement(RuXmlNode* parent, DynamicEffectObject* object) {
  RuXmlNode* added = parent != nullptr ? parent->AppendChildElement("DynamicEffectObject") : nullptr;
  RuXmlElement* element = added != nullptr ? added->ToElement() : nullptr;
  if (element == nullptr) return false;
  element->SetAttribute("id", object->GetName().c_str());
  element->SetAttribute("defined_type", object->GetDefinedType());
  if (!WriteStagePropertyClip(element, object)) return false;
  // No links, no list element; the loader accepts its absence.
  if (object->GetLinkedObjects().empty()) return true;
  RuXmlNode* list = element->AppendChildElement("LinkDynamicEffectObjectList");
  if (list == nullptr) return false;
  // Recurses to any depth, giving the nesting that createObjectFromElement reads back.
  for (DynamicEffectObject* linked : object->GetLinkedObjects())
    if (!writeObjectElement(list, linked)) return false;
  return true;
}

bool Stage::savePropertyFile(const char* file, int /*ignored*/, unsigned playerValue) {
  if (file == nullptr) return false;
  const XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
  RuXmlNode* added = document != nullptr ? document->AppendChildElement("PropertyFile") : nullptr;
  RuXmlElement* root = added != nullptr ? added->ToElement() : nullptr;
  RuXmlNode* objects = root != nullptr ? root->AppendChildElement("SubEntitys") : nullptr;
  if (objects == nullptr) return false;
  // Objects parked in another level's group are not included here.
  for (Actor* actor : m_objects->GetActiveActors())
    if (auto* object = dynamic_cast<DynamicEffectObject*>(actor))
      if (!writeObjectElement(objects, object)) return false;
  if (!m_player->WriteFirstClip(root, playerValue)) return false;
  return document->SaveFile(normalizeSlashes(file).c_str());
}

}  // namespace KOV_CLIENT
