/*
 * Reads the defined-object document into a tree of DefinedItem records and hands out its top-level
 * items by type. load walks the root's objects and gives each to readTopObject, which has readItem
 * build the whole tree before it is entered in the map. readItem calls itself for nested objects
 * and passes the path down, and readProperty stores that path in every property's address. A
 * failure travels up as null or false and stops the load, with the flag left as it was.
 */
#include "stage/defined/defined_item_collection.h"

#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

// An absent attribute and an empty one look alike to the caller.
std::string TextOr(const RuXmlElement* element, const char* name) {
  const char* text = element->Attribute(name);
  return text != nullptr ? text : "";
}

// Each "Property" of the element's "PropertyInfo".
bool ReadProperties(RuXmlElement* element, const std::string& path, const std::string& entityName, DefinedItem* item) {
  RuXmlElement* info = element->FirstChildElement("PropertyInfo");
  // An element without "PropertyInfo" just has no properties; that is no failure.
  if (info == nullptr) return true;
  for (RuXmlElement* property = info->FirstChildElement("Property"); property != nullptr;
       property = property->NextSiblingElement("Property"))
    if (!CDefinedItemCollection::readProperty(property, path, entityName, item)) return false;
  return true;
}

}  // namespace

CDefinedItemCollection::~CDefinedItemCollection() { clear(); }

bool CDefinedItemCollection::load(const char* file, bool take) {
  RuXmlDocument* document = FindCachedXmlDocument(file, take);
  // A taken document is ours to release; one left in the cache is the cache's.
  const XmlDocumentHandle owned(take ? document : nullptr);
  RuXmlElement* root = document != nullptr ? document->FirstChildElement("DefinedDynamicEffectObjectList") : nullptr;
  // A document that was not found also ends here, as root is then null.
  if (root == nullptr) return false;
  for (RuXmlElement* element = root->FirstChildElement("DynamicEffectObject"); element != nullptr;
       element = element->NextSiblingElement("DynamicEffectObject"))
    if (!readTopObject(element)) return false;
  m_loaded = true;
  return true;
}

DefinedItem* CDefinedItemCollection::find(const char* definedType) const {
  // The map's key is a std::string, which can't be built from null. The item returned stays the
  // collection's and is gone after clear.
  if (definedType == nullptr) return nullptr;
  const auto it = m_items.find(definedType);
  return it != m_items.end() ? it->second.get() : nullptr;
}

void CDefinedItemCollection::clear() {
  m_items.clear();
  m_loaded = false;
}

bool CDefinedItemCollection::readTopObject(RuXmlElement* element) {
  std::unique_ptr<DefinedItem> item = readItem(element, "");
  if (item == nullptr) return false;
  // Copied so that the key does not refer into the item that the same call moves. When the type is
  // already there, try_emplace leaves item alone and it is deleted on return.
  const std::string type = item->type;
  m_items.try_emplace(type, std::move(item));
  return true;
}

std::unique_ptr<DefinedItem> CDefinedItemCollection::readItem(RuXmlElement* element, const std::string& parentPath) {
  if (element == nullptr) return nullptr;
  const char* definedType = element->Attribute("defined_type");
  const char* type = element->Attribute("type");
  const char* id = element->Attribute("id");
  auto item = std::make_unique<DefinedItem>();
  std::string path;
  if (definedType != nullptr) {
    item->kind = kDefinedObject;
    item->type = definedType;
  } else {
    item->kind = kDefinedNestedObject;
    if (type != nullptr) item->type = type;
    // Under a defined type, whose path is "", a nested object "a" gets "/a" and an object "b"
    // inside it "/a/b". A nested object with its own "defined_type" starts again at "" and ignores
    // parentPath.
    path = parentPath + "/" + (id != nullptr ? id : "");
  }
  if (id != nullptr) item->name = id;
  // The empty entity name marks the object's own properties; those of a sub-entity carry the same
  // path with the sub-entity's name.
  if (!ReadProperties(element, path, "", item.get())) return nullptr;

  if (RuXmlElement* entities = element->FirstChildElement("EntityList")) {
    for (RuXmlElement* entity = entities->FirstChildElement("SubEntity"); entity != nullptr;
         entity = entity->NextSiblingElement("SubEntity")) {
      auto sub = std::make_unique<DefinedItem>();
      sub->kind = kDefinedSubEntity;
      sub->name = TextOr(entity, "name");
      sub->type = TextOr(entity, "type");
      if (!ReadProperties(entity, path, sub->name, sub.get())) return nullptr;
      item->children.push_back(std::move(sub));
    }
  }
  // Read after the entities, so children lists sub-entities first and nested objects after them,
  // whatever their order in the file.
  if (RuXmlElement* nested = element->FirstChildElement("DynamicEffectObjectList")) {
    for (RuXmlElement* child = nested->FirstChildElement("DynamicEffectObject"); child != nullptr;
         child = child->NextSiblingElement("DynamicEffectObject")) {
      std::unique_ptr<DefinedItem> childItem = readItem(child, path);
      if (childItem == nullptr) return nullptr;
      item->children.push_back(std::move(childItem));
    }
  }
  return item;
}

bool CDefinedItemCollection::readProperty(RuXmlElement* element, const std::string& path, const std::string& entityName,
                                          DefinedItem* item) {
  // Only a null argument fails; missing attributes do not.
  if (element == nullptr || item == nullptr) return false;
  auto property = std::make_unique<DefinedProperty>();
  const char* value = element->Attribute("value");
  // An empty "value" still counts as present, so "default" is used only when the attribute is
  // missing.
  if (value == nullptr) value = element->Attribute("default");
  if (value != nullptr) property->value = value;
  property->datatype = TextOr(element, "datatype");
  property->max = TextOr(element, "max");
  property->min = TextOr(element, "min");
  property->caption = TextOr(element, "caption");
  property->propertySupport = TextOr(element, "property_support");
  property->record.actorPath = path;
  property->record.entityName = entityName;
  property->record.key = TextOr(element, "key");
  property->record.fixedParam = TextOr(element, "fixed_param");
  property->record.curve = false;
  // One key is added for each property, so both lists run in step. This must come before the next
  // line, which moves property away.
  item->keys.push_back(property->record.key.str() + property->record.fixedParam);
  item->properties.push_back(std::move(property));
  return true;
}

CDefinedItemCollection* SharedDefinedItemCollection() {
  static CDefinedItemCollection* collection = new CDefinedItemCollection();
  return collection;
}

bool LoadSharedDefinedItems(const char* file, bool take) {
  CDefinedItemCollection* collection = SharedDefinedItemCollection();
  // Once loaded, a later call ignores its file. After a failed load the flag is still down, so the
  // next call tries again, and types already entered keep their first definition.
  if (!collection->isLoaded()) collection->load(file, take);
  return collection->isLoaded();
}

}  // namespace KOV_CLIENT
