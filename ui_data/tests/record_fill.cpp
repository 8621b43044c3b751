/*
 * Builds JSON in which the reflected fields of a record get values derived from a seed, and turns
 * that JSON into a record. FilledJson walks the fields and FilledValue sends each to the vector or
 * the scalar routine; a nested record goes back into FilledJson with its own seed. DefaultJson
 * supplies the defaults that flags must differ from. FillStop uses the same type names to report
 * where filling stops. Classes are looked up by id, so they have to be registered first.
 */
#include "ui_data/tests/record_fill.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/reflection/class.h"

namespace ui_data_tests {
namespace {

using oxa::reflection::Class;
using oxa::reflection::Field;
using rjson::Allocator;
using rjson::Value;

// The constructor with an allocator copies the characters, so text may be a temporary; without the
// copy the value would point into freed memory.
Value Text(const std::string& text, Allocator& allocator) { return Value(text.c_str(), allocator); }

Value FilledValue(const Field& field, const Value* default_value, int seed, bool with_pairs, Allocator& allocator);

// Two elements of the type named element (or the record class element_id).
Value FilledVector(std::string_view element, int element_id, int seed, bool with_pairs, Allocator& allocator) {
  Value array(rapidjson::kArrayType);
  for (int i = 0; i < 2; ++i) {
    const int s = seed + i;
    Value item;
    if (element == "int")
      item.SetInt(100 * s + 7);
    else if (element == "long long")
      item.SetInt64((1LL << 40) + s);
    else if (element == "bool")
      item.SetBool(i == 0);
    else if (element == "string")
      item = Text("element " + std::to_string(s), allocator);
    else if (element == "pair<string,bool>") {
      // Leaves on the first pass, so the field gets an empty array.
      if (!with_pairs) return array;
      item.SetObject();
      item.AddMember(Text("switch " + std::to_string(s), allocator), Value(i == 0), allocator);
    } else if (element == "pair<long long,long long>") {
      if (!with_pairs) return array;
      item.SetObject();
      // Seed 3 gives key "-8" with value 10, then "-9" with 11.
      item.AddMember(Text(std::to_string(-5 - s), allocator), Value(static_cast<std::int64_t>(7 + s)), allocator);
    } else {
      item = FilledJson(element_id, s, with_pairs, allocator);
    }
    array.PushBack(item, allocator);
  }
  return array;
}

// A value of the named type (a record, or the class code for a record
// type), or a null value when the type is none of the scalars and arrays.
Value FilledScalar(std::string_view type, const std::string& name, const Value* default_value, int seed,
                   Allocator& allocator) {
  // Stays null when no branch matches. FilledValue takes null to mean a record type, so no branch
  // may produce null.
  Value value;
  if (type == "bool") {
    // The opposite of the default, so a filled flag differs from a fresh record; with no known
    // default it becomes true.
    value.SetBool(!(default_value != nullptr && default_value->IsBool() && default_value->GetBool()));
  } else if (type == "int") {
    value.SetInt(1000 + seed);
  } else if (type == "short" || type == "unsigned short" || type == "signed char" || type == "unsigned char") {
    // Gives 1 to 100 for seeds from 0 up, which fits even a signed char; seed 250 gives 51.
    value.SetInt(1 + seed % 100);
  } else if (type == "long long") {
    // Needs more than 32 bits, so a value cut down to an int would show.
    value.SetInt64((1LL << 40) + seed);
  } else if (type == "unsigned long long") {
    value.SetUint64((1ULL << 63) + static_cast<unsigned>(seed));
  } else if (type == "float") {
    value.SetDouble(0.25 + seed);
  } else if (type == "string") {
    value = Text(name + " " + std::to_string(seed), allocator);
  } else if (type == "char[13]") {
    // Has to be tested before the general char[ branch, which would match as well. Twelve
    // characters and the terminator fill the array exactly.
    value = Text("twelve chars", allocator);
  } else if (type.starts_with("char[")) {
    // As many characters as the array keeps.
    const int size = std::stoi(std::string(type.substr(5)));
    value = Text(std::string(static_cast<std::size_t>(size - 1), static_cast<char>('a' + seed % 26)), allocator);
  } else if (type == "void*" || type == "*") {
    value.SetUint64(0xFFFFFFFF80000000ULL + 16ULL * static_cast<unsigned>(seed));
  } else if (type == "CDynamicStreamBuf") {
    value.SetArray();
    for (int i = 0; i < 3; ++i) value.PushBack(Value((seed + i) % 256), allocator);
  } else if (type == "ComponentUserID") {
    value.SetObject();
    value.AddMember("kind", Value(51), allocator);
    value.AddMember("zone", Value(1 + seed % 100), allocator);
    value.AddMember("value", Value(static_cast<std::int64_t>(-seed - 1)), allocator);
  } else if (type.ends_with("]")) {
    // A fixed array: each element filled alike.
    const std::size_t open = type.rfind('[');
    const int count = std::stoi(std::string(type.substr(open + 1)));
    value.SetArray();
    for (int i = 0; i < count; ++i) {
      // For "int[4]" and seed 7 the element seeds are 700 to 703 and the values 1700 to 1703.
      value.PushBack(FilledScalar(type.substr(0, open), name, nullptr, seed * 100 + i, allocator), allocator);
    }
  }
  return value;
}

Value FilledValue(const Field& field, const Value* default_value, int seed, bool with_pairs, Allocator& allocator) {
  const std::string& type = field.TypeName();
  if (type.starts_with("vector<")) {
    // Drops the 7 characters of "vector<" and the closing bracket: "vector<int>" has 11, so 3
    // remain, "int".
    const std::string_view element = std::string_view(type).substr(7, type.size() - 8);
    return FilledVector(element, field.TypeCode() - 2, seed, with_pairs, allocator);
  }
  Value value = FilledScalar(type, field.Name(), default_value, seed, allocator);
  if (value.IsNull()) value = FilledJson(field.TypeCode(), seed, with_pairs, allocator);
  return value;
}

}  // namespace

Value DefaultJson(int class_id, Allocator& allocator) {
  // Only a row knows how to delete what the creator made.
  const RecordRow* row = FindRow(class_id);
  Class* cls = oxa::reflection::FindClassById(class_id);
  // An id without a row or class gives an empty object, so FilledJson then finds no defaults.
  if (row == nullptr || cls == nullptr) return Value(rapidjson::kObjectType);
  const Owned record(*row, cls->NewInstance());
  Value json;
  rjson::json_detail::RecordToJson(json, class_id, record.get(), allocator);
  return json;
}

Value FilledJson(int class_id, int seed, bool with_pairs, Allocator& allocator) {
  Value json(rapidjson::kObjectType);
  Class* cls = oxa::reflection::FindClassById(class_id);
  if (cls == nullptr) return json;
  const Value defaults = DefaultJson(class_id, allocator);
  int n = 0;
  oxa::reflection::ForEachField(*cls, [&](const Field& field) {
    const Value* default_value = rjson::FindMember(defaults, field.Name());
    // Field position n enters the seed, so neighbouring fields differ: seed 3 at position 2 gives
    // 95. The remainder keeps seeds small enough for the multiplications in nested records.
    Value value = FilledValue(field, default_value, (seed * 31 + n++) % 100000, with_pairs, allocator);
    rjson::AddMember(json, field.Name(), value, allocator);
  });
  return json;
}

// Returns the position, from 0, of the first field that is a fixed array not named char[, or that
// reaches one through a nested record or vector; -1 means none. A record type that contained
// itself through a vector would recurse without end, here and in FilledJson.
int FillStop(int class_id) {
  Class* cls = oxa::reflection::FindClassById(class_id);
  // An unknown class gives 0, not -1, so a field that refers to one counts as a stop in the calls
  // below.
  if (cls == nullptr) return 0;
  int index = 0;
  int stop = -1;
  oxa::reflection::ForEachField(*cls, [&](const Field& field) {
    const std::string& type = field.TypeName();
    bool stops = false;
    if (type.ends_with("]")) {
      stops = !type.starts_with("char[");
    } else if (type.starts_with("vector<")) {
      // Vectors of scalars and (empty) pair vectors fill.
      stops = field.TypeCode() > 2 && FillStop(field.TypeCode() - 2) >= 0;
    } else if (field.TypeCode() > 1) {
      stops = FillStop(field.TypeCode()) >= 0;
    }
    if (stops) stop = index;
    ++index;
    return !stops;
  });
  return stop;
}

// The caller owns the result and has to delete it by its real type, through row.ops.destroy or an
// Owned. The row's class must be registered, because the look-up result is used directly.
void* NewFilled(const RecordRow& row, int seed, bool with_pairs) {
  rapidjson::Document doc;
  const Value json = FilledJson(row.id, seed, with_pairs, doc.GetAllocator());
  void* record = oxa::reflection::FindClassById(row.id)->NewInstance();
  rjson::json_detail::RecordFromJson(json, row.id, record);
  return record;
}

}  // namespace ui_data_tests
