/*
 * Decides whether a class declaration creates a record and links a new record to its base.
 */
#include "core/reflection/register.h"

#include "core/log/log.h"

namespace oxa::reflection {

Class* RegisterReflectedClass(const char* name, int id, std::uint32_t size, const BaseClass* base, Cast cast_a,
                              Cast cast_b) {
  if (FindClassByName(name) != nullptr) return nullptr;
  // A Class_Holder under this id is not returned, so the class it stands for can still register.
  if (const Class* holder = FindClassById(id)) {
    if (holder->Name() != (name != nullptr ? name : "")) {
      g_Log<LogCat::SystemLog, LogLevel::error>("REFELCTION_SUPPORT repeat id ", id, " for ", name, " exist ",
                                                holder->Name());
    }
    return nullptr;
  }
  Class* base_record = nullptr;
  if (base != nullptr) {
    base_record = FindClassById(base->id);
    if (base_record == nullptr) base_record = new Class_Holder(base->id, base->type_name);
  }
  // The creator starts null, so NewInstance gives null until SetCreator is called.
  return new Class(name, base_record, size, nullptr, cast_a, cast_b, id);
}

}  // namespace oxa::reflection
