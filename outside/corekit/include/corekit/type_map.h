#pragma once
// The process-wide reflection type map: class records by name and by id, so
// that records registered by every module of the process see each other.

// What the type map needs to know of a class record. A placeholder stands for
// a class that may register later under the same name or id; the real record
// then takes its place in both maps.
class IReflectedClass {
 public:
  virtual const char* ReflectedName() const = 0;
  virtual int ReflectedId() const = 0;
  virtual bool IsPlaceholder() const = 0;

 protected:
  ~IReflectedClass() = default;
};

class ITypeMap {
 public:
  // Null when nothing is registered under the name (compared byte for byte)
  // or the id.
  virtual IReflectedClass* FindByName(const char* name) = 0;
  virtual IReflectedClass* FindById(int id) = 0;
  // Removes every reference to the record (a placeholder about to be destroyed).
  virtual void Forget(IReflectedClass* record) = 0;

 protected:
  ~ITypeMap() = default;
};
