#pragma once
// SharedRecord<T, Faces...>: the six operations of ISerializable for a record
// class T whose bases are Faces, in their declared order (ISerializable among
// them). T declares its identity with KOV_REFLECTED_CLASS: the type name and
// type id come from there. Each operation works on the whole T, whichever
// face it is reached through:
//   Release     deletes T (through its IPersistable face when it has one);
//   CopyFrom    T's assignment from the other record as a T;
//   Write/Read  T's codec: the generic walk of the class description under
//               the type id (nothing without one), or the record's own form
//               where its converter_helper is specialised (avatar_info).
// T is final or has a virtual destructor (through IPersistable).
#include <cstdint>
#include <type_traits>

#include "core/codec/converter.h"
#include "core/reflection/type_code.h"
#include "records/serializable.h"

template <class T, class... Faces>
class SharedRecord : public Faces... {
 public:
  void Release() override {
    if constexpr (std::is_base_of_v<IPersistable, T>) {
      delete static_cast<IPersistable*>(&Self());
    } else {
      delete &Self();
    }
  }
  const char* GetTypeName() const override { return oxa::reflection::ClassType<T>::name; }
  std::uint32_t GetTypeId() const override { return static_cast<std::uint32_t>(oxa::reflection::ClassType<T>::id); }
  void CopyFrom(const ISerializable& other) override { Self() = static_cast<const T&>(other); }
  void Write(COStream& out) const override { converter_helper<T>::Write(out, Self()); }
  void Read(CIStream& in) override { converter_helper<T>::Read(in, Self()); }

  // The faces hold nothing: a record's defaulted == compares its own members.
  bool operator==(const SharedRecord&) const { return true; }

 protected:
  SharedRecord() = default;
  SharedRecord(const SharedRecord&) = default;
  SharedRecord(SharedRecord&&) = default;
  SharedRecord& operator=(const SharedRecord&) = default;
  SharedRecord& operator=(SharedRecord&&) = default;
  ~SharedRecord() = default;

 private:
  T& Self() { return static_cast<T&>(*this); }
  const T& Self() const { return static_cast<const T&>(*this); }
};
