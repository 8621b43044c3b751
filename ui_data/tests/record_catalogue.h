#pragma once
// The catalogue of the UI data records, written out as the records are
// documented: class id, short name, reflected base, non-zero defaults and
// the reflected fields in registration order. Every row also carries the
// typed operations of its record, so that one loop over the table can make,
// compare, copy and delete each record as its own type.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/codec/converter.h"
#include "core/reflection/class.h"
#include "core/reflection/register.h"

namespace ui_data_tests {

struct FieldRow {
  const char* name;
  int code;
  const char* type_name;
};

// A default that is not zero, false or empty, by its path in the record's
// JSON form ("m_image_state_data.m_sResourceID") and its JSON text.
struct DefaultRow {
  const char* path;
  const char* json;
};

// What a test does with a record of a row's type, given only its address.
struct RecordOps {
  std::size_t size;
  oxa::reflection::Creator own_creator;  // the creator of exactly this type
  const converter_base* codec;
  bool (*equal)(const void* a, const void* b);
  void* (*copy)(const void* a);
  void (*assign)(void* to, const void* from);
  void (*destroy)(void* record);
  int declared_id;  // the id the type declares beside itself
};

struct RecordRow {
  const char* name;
  int id;
  int super_id;  // 0: none
  std::vector<DefaultRow> defaults;
  std::vector<FieldRow> fields;
  RecordOps ops;
};

template <class T>
RecordOps OpsOf() {
  return {sizeof(T),
          &oxa::reflection::New<T>,
          &converter<T>::instance(),
          [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); },
          [](const void* a) -> void* { return new T(*static_cast<const T*>(a)); },
          [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
          [](void* record) { delete static_cast<T*>(record); },
          oxa::reflection::ClassType<T>::id};
}

template <class T>
RecordRow Row(const char* name, int id, std::initializer_list<DefaultRow> defaults,
              std::initializer_list<FieldRow> fields) {
  return {name, id, 0, defaults, fields, OpsOf<T>()};
}
template <class T>
RecordRow Row(const char* name, int id, int super_id, std::initializer_list<DefaultRow> defaults,
              std::initializer_list<FieldRow> fields) {
  return {name, id, super_id, defaults, fields, OpsOf<T>()};
}

// A record of the row's type owned for a scope.
class Owned {
 public:
  Owned(const RecordRow& row, void* record) : row_(row), record_(record) {}
  ~Owned() { row_.ops.destroy(record_); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  void* get() const { return record_; }

 private:
  const RecordRow& row_;
  void* record_;
};

constexpr int Id(int group, int number) { return oxa::reflection::ClassId(group, number); }

// Every record, family by family (ComplexInfo first).
const std::vector<RecordRow>& Catalogue();
// The row of a class id, or null.
const RecordRow* FindRow(int id);

}  // namespace ui_data_tests
