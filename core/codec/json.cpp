/*
 * Holds the non-template half of the JSON layer: scalar reads, byte buffers, ids, member lookup,
 * and the text, pair and record helpers that the header's templates call. Reads test a value's
 * kind before calling the rapidjson getter, because those getters only assert it; a mismatch
 * becomes an exception instead. Records are handled through type-erased pointers: the class id
 * selects the field list, and each field's own JSON converter does the work on its member.
 */
#include "core/codec/json.h"

#include <limits>

#include "core/component_user_id.h"
#include "core/reflection/class.h"
#include "core/reflection/codec_base.h"
#include "core/text/str_to_number.h"

namespace rjson {

namespace {
// The largest finite float.
constexpr double kFloatMax = 3.4028234e38;
}  // namespace

int GetInt(const Value& in) {
  if (!in.IsInt()) throw bad_value_exception();
  return in.GetInt();
}

long long GetInt64(const Value& in) {
  if (!in.IsInt64()) throw bad_value_exception();
  return in.GetInt64();
}

std::string GetString(const Value& in) {
  if (!in.IsString()) throw bad_value_exception();
  // The explicit length keeps 0 bytes inside the string, whereas GetText stops at the first one.
  return std::string(in.GetString(), in.GetStringLength());
}

void json_form<bool>::From(const Value& in, bool& out) {
  if (!in.IsBool()) throw bad_value_exception();
  out = in.GetBool();
}

void json_form<float>::From(const Value& in, float& out) {
  if (!in.IsDouble()) throw bad_value_exception();
  const double value = in.GetDouble();
  // Written so that NaN fails too.
  if (!(value >= -kFloatMax && value <= kFloatMax)) throw bad_value_exception();
  out = static_cast<float>(value);
}

void json_form<unsigned long long>::From(const Value& in, unsigned long long& out) {
  if (!in.IsUint64()) throw bad_value_exception();
  out = in.GetUint64();
}

void json_form<CDynamicStreamBuf>::To(Value& out, const CDynamicStreamBuf& bytes, Allocator& allocator) {
  out.SetArray();
  out.Reserve(bytes.Size(), allocator);
  for (std::uint32_t i = 0; i < bytes.Size(); ++i) out.PushBack(static_cast<unsigned>(bytes.Data()[i]), allocator);
}

void json_form<CDynamicStreamBuf>::From(const Value& in, CDynamicStreamBuf& out) {
  if (!json_detail::ArrayToRead(in)) return;
  // This pass only checks, so a bad item throws before Clear; the loop below can then call GetInt
  // untested.
  for (const Value& item : in.GetArray()) json_detail::GetIntIn(item, 0, 255);
  out.Clear();
  std::uint32_t at = 0;
  for (const Value& item : in.GetArray()) {
    const auto byte = static_cast<std::uint8_t>(item.GetInt());
    at += out.Write(&byte, at, 1);
  }
}

void json_form<ComponentUserID>::To(Value& out, const ComponentUserID& id, Allocator& allocator) {
  out.SetObject();
  out.AddMember("kind", static_cast<unsigned>(id.kind), allocator);
  out.AddMember("zone", static_cast<unsigned>(id.zone), allocator);
  out.AddMember("value", static_cast<std::int64_t>(id.value), allocator);
}

void json_form<ComponentUserID>::From(const Value& in, ComponentUserID& out) {
  if (in.IsNull()) return;
  if (!in.IsObject()) throw bad_node_exception();
  // Members are stored one at a time: if "zone" is bad, the new kind has already been written when
  // the exception leaves.
  if (const Value* kind = FindMember(in, "kind")) FromJson(*kind, out.kind);
  if (const Value* zone = FindMember(in, "zone")) FromJson(*zone, out.zone);
  if (const Value* value = FindMember(in, "value")) out.value = GetInt64(*value);
}

const Value* FindMember(const Value& object, const std::string& name) {
  if (!object.IsObject()) throw bad_node_exception();
  // The key borrows name's bytes without a copy, which is enough because it is gone when the
  // lookup ends.
  const Value key(rapidjson::StringRef(name.data(), static_cast<rapidjson::SizeType>(name.size())));
  const auto member = object.FindMember(key);
  return member != object.MemberEnd() ? &member->value : nullptr;
}

void AddMember(Value& object, const std::string& name, Value& value, Allocator& allocator) {
  if (!object.IsObject()) throw bad_node_exception();
  if (value.IsNull()) return;
  // Unlike the lookup key, this one is copied into the allocator, since the member outlives name.
  // Existing names are not checked: adding a name twice stores two members, and FindMember returns
  // the first.
  Value key(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator);
  object.AddMember(key, value, allocator);
}

namespace json_detail {

std::uintptr_t GetAddress(const Value& in) {
  if (!in.IsUint64()) throw bad_value_exception();
  return static_cast<std::uintptr_t>(in.GetUint64());
}

bool GetText(const Value& in, char* text, std::size_t room) {
  if (in.IsNull()) return false;
  if (!in.IsString()) throw bad_value_exception();
  // text must have room + 1 bytes, as the rest is filled with zeros. For a char[8], room is 7:
  // "abc" copies 3 bytes and clears 5, while a ten-character text copies 7 and clears 1.
  const std::size_t n = std::min<std::size_t>(::strnlen(in.GetString(), in.GetStringLength()), room);
  std::memcpy(text, in.GetString(), n);
  std::memset(text + n, 0, room + 1 - n);
  return true;
}

bool ArrayToRead(const Value& in) {
  if (in.IsNull()) return false;
  if (!in.IsArray()) throw bad_value_exception();
  return true;
}

const Value::Member* PairMember(const Value& in) {
  if (in.IsNull()) return nullptr;
  if (!in.IsObject() || in.MemberCount() == 0) throw bad_value_exception();
  // Points into in, so it is valid only while that object lives and is not changed.
  return &*in.MemberBegin();
}

void PairName(Value& out, const std::string& first, Allocator& allocator) {
  // The copy into the allocator matters: the number overload passes a temporary string.
  out.SetString(first.data(), static_cast<rapidjson::SizeType>(first.size()), allocator);
}

void PairName(Value& out, long long first, Allocator& allocator) { PairName(out, std::to_string(first), allocator); }

void PairFirst(const Value& name, std::string& first) { first = GetString(name); }

void PairFirst(const Value& name, long long& first) {
  first = g_LeadingNumberOrZero<long long>(GetString(name).c_str());
}

// Goes through the 64-bit overload so that an excess shows before narrowing: "3000000000" throws
// and leaves first alone, while "abc" reads as 0 and is accepted.
void PairFirst(const Value& name, int& first) {
  long long value = 0;
  PairFirst(name, value);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw bad_value_exception();
  }
  first = static_cast<int>(value);
}

// Both limits are inclusive: with 0 and 255, 255 passes and 256 or -1 throws. Numbers held as
// doubles fail the kind test, even 5.0.
long long GetIntIn(const Value& in, long long low, long long high) {
  if (!in.IsInt64()) throw bad_value_exception();
  const long long value = in.GetInt64();
  if (value < low || value > high) throw bad_value_exception();
  return value;
}

// record must point to an object of the class that class_id names, as nothing here can check the
// pointer.
void RecordToJson(Value& out, int class_id, const void* record, Allocator& allocator) {
  out.SetObject();
  oxa::reflection::Class* cls = oxa::reflection::FindClassById(class_id);
  if (cls == nullptr) return;
  oxa::reflection::ForEachField(*cls, [&](const oxa::reflection::Field& field) {
    field.JsonConverter()->WriteMember(field.Name(), out, field.In(record), allocator);
  });
}

void RecordFromJson(const Value& in, int class_id, void* record) {
  if (in.IsNull()) return;
  // Tested before the class lookup, so a non-object throws even when the class is not registered.
  if (!in.IsObject()) throw bad_node_exception();
  oxa::reflection::Class* cls = oxa::reflection::FindClassById(class_id);
  if (cls == nullptr) return;
  oxa::reflection::ForEachField(*cls, [&](const oxa::reflection::Field& field) {
    field.JsonConverter()->ReadMember(field.Name(), in, field.In(record));
  });
}

}  // namespace json_detail
}  // namespace rjson
