#pragma once
// The host's table of resource names: a resource name as the item
// configuration gives it, to the file the engine loads for it.
#include <string>

class IResourceNameEntry {
 public:
  // Never null.
  virtual const char* GetFileName() const = 0;

 protected:
  ~IResourceNameEntry() = default;
};

class IResourceNameTable {
 public:
  // The host root answers it under this id; it lives as long as the host.
  static constexpr int kInterfaceId = 30976;
  // The held entry of name, or null for an unknown name; the held entry
  // may itself be null. Both stay the table's.
  virtual IResourceNameEntry* const* Find(const std::string& name) const = 0;

 protected:
  ~IResourceNameTable() = default;
};
