#pragma once
// RewardInfo: one reward (its kind, the item a male and a female character
// get, how many) and further carried values. Its stream form is its own, a
// fixed chain that consults no class description:
//   type i32, boy_type_id i64, girl_type_id i64, item_count i32, m_value_5
//   to m_value_8 i32, m_text (u32 length, bytes, 0), m_value_11 i32,
//   m_value_13 i32, m_data (u32 length, bytes), m_value_15 i32.
// m_value_9, m_scale, m_flag and m_values_17 are in no stream form; a read
// leaves them. A stream that ends inside it throws stream_error with the
// members read before it stored; a buffer length beyond the remaining bytes
// fails before anything is allocated. Vectors of rewards are a count and the
// chains (the generic vector codec over this one). Its variant view, fill
// and JSON form go through its class description.
#include <cstdint>
#include <string>

#include "core/codec/converter.h"
#include "core/reflection/type_code.h"
#include "core/stream/stream_buf.h"
#include "records/shared_record.h"

class RewardInfo;
KOV_REFLECTED_CLASS(RewardInfo, 2550, 100);

template <>
struct converter_helper<RewardInfo> {
  static constexpr bool kFundamental = false;
  static constexpr std::uint32_t kMinSize = 61;  // a default chain
  static void Write(COStream& out, const RewardInfo& reward);
  static void Read(CIStream& in, RewardInfo& reward);
  static variant* NewVariant();
  static variant* MakeVariant(const RewardInfo& reward);
  static int FromVariant(const variant* v, RewardInfo* out);
};

class RewardInfo final : public SharedRecord<RewardInfo, ISerializable> {
 public:
  RewardInfo() { Reset(); }

  // Every member back to its default; the text and the buffer keep their
  // storage.
  void Reset();

  std::int32_t type;
  long long boy_type_id;
  long long girl_type_id;
  std::int32_t item_count;
  std::int32_t m_value_5;
  std::int32_t m_value_6;
  std::int32_t m_value_7;
  std::int32_t m_value_8;
  std::int32_t m_value_9;
  std::string m_text;
  std::int32_t m_value_11;
  float m_scale;
  std::int32_t m_value_13;
  std::uint8_t m_flag;
  std::int32_t m_value_15;
  CDynamicStreamBuf m_data{128};
  std::int32_t m_values_17[4];

  friend bool operator==(const RewardInfo&, const RewardInfo&) = default;
};
