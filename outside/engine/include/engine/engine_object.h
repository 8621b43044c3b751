#pragma once
// The root face of the engine's objects and interfaces: an object hands out
// its interfaces by id, and an interface handed out holds a reference that
// its holder gives back with Release.
#include <cstdint>

namespace ZARO {

class IEngineObject {
 public:
  // Stores the interface of that id in *out with a reference taken, or
  // leaves *out as it is when the object has none; 0 on success.
  virtual int QueryInterface(std::uint32_t iid, void** out) = 0;
  virtual int AddRef() = 0;
  virtual int Release() = 0;

 protected:
  ~IEngineObject() = default;
};

}  // namespace ZARO
