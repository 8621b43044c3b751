#pragma once
// CDefinedItemCollection: the defined stage-object types of the
// defined-object file ("DefinedDynamicEffectObjectList"), each a tree of
// DefinedItem records (stage/object/defined_item.h) keyed by its defined
// type (exact bytes). One collection serves the whole process: the first
// stage player makes it (SharedDefinedItemCollection) and it is loaded
// once; every stage's DefinedObjectFactory points at it.
#include <map>
#include <memory>
#include <string>

#include "stage/object/defined_item.h"

class RuXmlElement;

namespace KOV_CLIENT {

class CDefinedItemCollection {
 public:
  CDefinedItemCollection() = default;
  // clear.
  virtual ~CDefinedItemCollection();
  CDefinedItemCollection(const CDefinedItemCollection&) = delete;
  CDefinedItemCollection& operator=(const CDefinedItemCollection&) = delete;

  // Reads the document that the caller opened into the XML cache under
  // file (taken out of it with take, else left there). Every
  // "DynamicEffectObject" of the root goes through readTopObject; false
  // without the document, without the root or at the first type that
  // fails, the types read before staying. True sets the loaded flag.
  virtual bool load(const char* file, bool take);

  // The top-level item of that defined type; null when unknown.
  DefinedItem* find(const char* definedType) const;
  // Every item goes; not loaded.
  void clear();
  bool isLoaded() const { return m_loaded; }
  const std::map<std::string, std::unique_ptr<DefinedItem>>& items() const { return m_items; }

  // One defined type: entered under its type unless the type is there
  // already (the first definition stays). False when the item fails.
  bool readTopObject(RuXmlElement* element);
  // An object and, below it, its sub-entities and nested objects (to any
  // depth): "defined_type" makes it kind 1 with an empty path, else it is
  // kind 2 under parentPath + "/" + its "id". Null at the first failure,
  // nothing of the item kept.
  static std::unique_ptr<DefinedItem> readItem(RuXmlElement* element, const std::string& parentPath);
  // One "Property" into item: its texts ("value", else "default"), its
  // address (path, entity name, key, fixed parameter, flag clear) and
  // key + fixed parameter in the key list. Absent texts stay empty.
  static bool readProperty(RuXmlElement* element, const std::string& path, const std::string& entityName,
                           DefinedItem* item);

 private:
  std::map<std::string, std::unique_ptr<DefinedItem>> m_items;
  bool m_loaded = false;
};

// The process's collection, made empty on the first call; never deleted.
CDefinedItemCollection* SharedDefinedItemCollection();
// The stage player's load of the defined objects: the shared collection
// loads file (see load) unless it is loaded already. Whether it is loaded.
bool LoadSharedDefinedItems(const char* file, bool take);

}  // namespace KOV_CLIENT
