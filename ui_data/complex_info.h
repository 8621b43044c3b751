#pragma once
// The polymorphic base of many UI data records. It has no fields; the
// reflection library knows it as a base of UI_Room_Player_Info only, so no
// form of a record changes by it.
#include "core/reflection/type_code.h"

namespace KOV_CLIENT {

class ComplexInfo {
 public:
  ComplexInfo() = default;
  ComplexInfo(const ComplexInfo&) = default;
  ComplexInfo(ComplexInfo&&) = default;
  ComplexInfo& operator=(const ComplexInfo&) = default;
  ComplexInfo& operator=(ComplexInfo&&) = default;

  virtual ~ComplexInfo() = default;
  // Deletes the object.
  virtual void Release();
  // -1: no record answers a query.
  virtual int QueryInt();
  virtual long long QueryInt64();

  friend bool operator==(const ComplexInfo&, const ComplexInfo&) = default;
};

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::ComplexInfo, 2000, 930);
