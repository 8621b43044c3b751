// The UI data records through their codecs, in records per second: a bag
// item filled with nested records and vectors, and a record of scalars only,
// each beside a hand-written encoder and decoder of the same bytes (the limit
// of the stream form) and a plain rapidjson build of the same object, timed
// in the same benchmark; the counter x_anchor is codec time / anchor time.
// Last, one pass writing a default instance of every record.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "core/codec/converter.h"
#include "core/codec/json_converter.h"
#include "core/codec/record_codec.h"
#include "ui_data/activity_records.h"
#include "ui_data/bag_records.h"
#include "ui_data/tests/record_catalogue.h"
#include "ui_data/ui_data_reflection.h"

namespace {

using namespace KOV_CLIENT;

// Times kBatch runs of the codec, then kBatch runs of the anchor, per
// iteration; reports the codec's time and the ratio of the two.
template <class Codec, class Anchor>
void Compare(benchmark::State& state, Codec codec, Anchor anchor) {
  // Reading the clock costs time of its own, so each reading is spread over 64 runs and a short
  // record's time isn't drowned by it.
  constexpr int kBatch = 64;
  using Clock = std::chrono::steady_clock;
  double codec_seconds = 0;
  double anchor_seconds = 0;
  for (auto _ : state) {
    // Three readings bound two spans: t1 both ends the codec's batch and starts the anchor's.
    // Since the batches alternate within each iteration, a slow spell of the machine tends to fall
    // on both sides of the ratio.
    const auto t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) codec();
    const auto t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i) anchor();
    const auto t2 = Clock::now();
    const double c = std::chrono::duration<double>(t1 - t0).count();
    codec_seconds += c;
    anchor_seconds += std::chrono::duration<double>(t2 - t1).count();
    // Only the codec's span becomes the reported time. This takes effect just where the benchmark
    // is registered with UseManualTime, so every benchmark that goes through Compare needs it;
    // otherwise the anchor's batch would be counted too.
    state.SetIterationTime(c);
  }
  // An iteration is 64 records: 1000 iterations count as 64000 items. The ratio below is over the
  // summed times, so 3 ms of codec against 2 ms of anchor gives 1.5.
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["x_anchor"] = anchor_seconds > 0 ? codec_seconds / anchor_seconds : 0;
}

// The reflection set-up comes before the record is made. It runs again each time a benchmark
// function is entered, so it has to bear repeated calls.
UI_Bag_Item_Data FilledBagItem() {
  _InitZkUIReflection();
  UI_Bag_Item_Data item;
  // This value doesn't fit in 32 bits, so a side that narrowed the id would fail the equality
  // checks made before timing.
  item.m_id = 1LL << 40;
  item.m_persist_id = TGenericID<long long, 2>(77);
  item.m_item_type_id = 120034;
  item.m_bEquip = true;
  item.m_nItemType = 2;
  item.InitShowType();
  item.m_sTips = "a tip text long enough to leave the small buffer";
  item.m_image_item_data = UI_Image_Data("item_icon_120034");
  // Three elements here and one in the honour vector make both sides run their loops over nested
  // records, not only the count of an empty vector.
  for (const char* res : {"group_a", "group_b", "group_c"}) item.m_image_group_data.emplace_back(res);
  item.m_image_honour_data.emplace_back("honour");
  item.m_statictext_name_data = {true, "item name"};
  item.m_button_action_data.m_sCaption = "use";
  item.m_name_font = "font_12";
  item.m_bLockedByRank = true;
  item.idx = 12;
  item.m_honor = 3;
  item.weapon_lev = 5;
  item.m_special_background = "bg_gold";
  item.m_custom_btn_status = 1;
  return item;
}

AdjacentGridState FilledGrid() {
  _InitZkUIReflection();
  return {true, false, true, true, false, false, true, false};
}

// The stream form written and read by hand: the limit of the codecs.
class Hand {
 public:
  // The cursor knows no end: whoever makes a Hand must supply room for the whole record when
  // writing, or a complete record when reading.
  explicit Hand(std::uint8_t* bytes) : p_(bytes) {}
  // Gives the bytes passed so far, provided start is the pointer the Hand was made with.
  std::size_t Done(const std::uint8_t* start) const { return static_cast<std::size_t>(p_ - start); }

  // The fallback for plain numbers, copied in the machine's own byte order. For bool, strings and
  // the nested records the non-template overloads win, so a new field type that isn't trivially
  // copyable needs an overload of its own.
  template <class T>
  void Put(T value) {
    // memcpy, since p_ is often unaligned: a single bool before a number already shifts it by one
    // byte.
    std::memcpy(p_, &value, sizeof value);
    p_ += sizeof value;
  }
  void Put(bool value) { *p_++ = value ? 1 : 0; }
  // A 32-bit length, the characters, then a zero byte that the length leaves out: "use" takes 4 +
  // 3 + 1 = 8 bytes, and an empty text 5.
  void Put(const std::string& text) {
    Put(static_cast<std::uint32_t>(text.size()));
    std::memcpy(p_, text.data(), text.size());
    p_ += text.size();
    *p_++ = 0;
  }
  void Put(const UI_Image_Data& image) {
    Put(image.m_bShow);
    Put(image.m_sResourceID);
    Put(image.m_sTips);
  }
  void Put(const UI_StaticText_Data& text) {
    Put(text.m_bShow);
    Put(text.m_sText);
  }
  void Put(const UI_Button_Data& button) {
    Put(button.m_bEnable);
    Put(button.m_bShow);
    Put(button.m_sResourceID);
    Put(button.m_sTips);
    Put(button.m_bNeedCaption);
    Put(button.m_sCaption);
  }
  // A 32-bit count and then the elements back to back, with no end mark; an empty vector is just
  // the four count bytes.
  void Put(const std::vector<UI_Image_Data>& images) {
    Put(static_cast<std::uint32_t>(images.size()));
    for (const UI_Image_Data& image : images) Put(image);
  }

  template <class T>
  void Get(T& value) {
    std::memcpy(&value, p_, sizeof value);
    p_ += sizeof value;
  }
  // Looks at the lowest bit alone: a byte of 3 reads as true, a byte of 2 as false.
  void Get(bool& value) { value = (*p_++ & 1) != 0; }
  void Get(std::string& text) {
    std::uint32_t n = 0;
    Get(n);
    text.assign(reinterpret_cast<const char*>(p_), n);
    // The extra one steps over the zero byte. For "use", n is 3 and the cursor moves on by 4, to
    // the first byte of the next field.
    p_ += n + 1;
  }
  void Get(UI_Image_Data& image) {
    Get(image.m_bShow);
    Get(image.m_sResourceID);
    Get(image.m_sTips);
  }
  void Get(UI_StaticText_Data& text) {
    Get(text.m_bShow);
    Get(text.m_sText);
  }
  void Get(UI_Button_Data& button) {
    Get(button.m_bEnable);
    Get(button.m_bShow);
    Get(button.m_sResourceID);
    Get(button.m_sTips);
    Get(button.m_bNeedCaption);
    Get(button.m_sCaption);
  }
  // Appends without clearing, so the target has to be a freshly made record; reading twice into
  // the same one would double its images.
  void Get(std::vector<UI_Image_Data>& images) {
    std::uint32_t n = 0;
    Get(n);
    for (std::uint32_t i = 0; i < n; ++i) Get(images.emplace_back());
  }

  // Every field of the bag item, in its field order.
  template <bool kWrite, class Item>
  void Fields(Item& m) {
    // One list of fields serves both directions, so the writer and the reader can't drift apart in
    // order. if constexpr drops the unused branch, which lets the writing form take a const record
    // that Get could not fill.
    const auto f = [&](auto& value) {
      if constexpr (kWrite)
        Put(value);
      else
        Get(value);
    };
    // The comma operator runs its operands from left to right, so this list is the byte order
    // itself. A field added to the record has to be put here at the codec's position, and in
    // PlainJson too, or the checks skip the benchmarks. The persistent id goes in as its bare
    // value.
    f(m.m_id), f(m.m_persist_id.value), f(m.m_item_type_id), f(m.m_bEquip), f(m.m_bShow), f(m.m_nItemType);
    f(m.m_nStaticTextStateHeight), f(m.m_nStaticTextNameHeight), f(m.m_nImageHonourHeight);
    f(m.m_nButtonActionHeight), f(m.m_sTips), f(m.m_image_state_data), f(m.m_image_item_data);
    f(m.m_image_group_data), f(m.m_image_honour_data), f(m.m_statictext_state_data), f(m.m_statictext_name_data);
    f(m.m_button_action_data), f(m.m_button_delete_data), f(m.m_name_font), f(m.m_bLockedByNobility);
    f(m.m_bLockedByLover), f(m.m_bLockedByRank), f(m.m_bLockedByCareer), f(m.m_bLockedByUpgradeSeat);
    f(m.m_bLockedNoConformHorse), f(m.idx), f(m.m_flag_choose), f(m.m_honor), f(m.slot_count), f(m.weapon_lev);
    f(m.item_sub_type), f(m.m_ring_invalid), f(m.for_luckcard_suit), f(m.m_from_lucky), f(m.real_precious);
    f(m.m_bIsDismantle), f(m.isPet2D), f(m.m_is_coloration), f(m.m_had_coloration), f(m.m_ann_best);
    f(m.m_special_background), f(m.m_preview), f(m.m_custom_btn_status);
  }
  template <bool kWrite, class Grid>
  void GridFields(Grid& g) {
    // Eight bools, one byte each, so the whole record is 8 bytes with no lengths or counts.
    for (auto* b : {&g.left_up, &g.up, &g.right_up, &g.left, &g.right, &g.left_down, &g.down, &g.right_down}) {
      if constexpr (kWrite)
        Put(*b);
      else
        Get(*b);
    }
  }

 private:
  // Shared by Put and Get, hence not const; this is why the readers are handed mutable bytes even
  // though they change none.
  std::uint8_t* p_;
};

// Used outside the timed runs: as the reference in SameBytes and as the input that StreamRead
// decodes.
template <class T>
CDynamicStreamBuf CodecBytes(const T& record) {
  CDynamicStreamBuf buffer(1024);
  COStream out(buffer);
  converter<T>::instance().Write(out, &record);
  return buffer;
}

// The hand-written bytes must be the codec's, or the comparison says nothing.
template <class T, class HandWrite>
bool SameBytes(const T& record, HandWrite hand_write) {
  // Has to hold the largest record written by hand, as Hand checks no bound. If the filled records
  // grow, enlarge this array together with the one in StreamWrite.
  std::uint8_t bytes[2048];
  const CDynamicStreamBuf codec = CodecBytes(record);
  const std::size_t n = hand_write(record, bytes);
  // The lengths are compared first, so memcmp never reads past the codec's bytes when the
  // hand-written form is longer.
  return n == codec.Size() && std::memcmp(bytes, codec.Data(), n) == 0;
}

std::size_t HandWriteBag(const UI_Bag_Item_Data& m, std::uint8_t* bytes) {
  Hand hand(bytes);
  hand.Fields<true>(m);
  return hand.Done(bytes);
}
std::size_t HandWriteGrid(const AdjacentGridState& g, std::uint8_t* bytes) {
  Hand hand(bytes);
  hand.GridFields<true>(g);
  return hand.Done(bytes);
}

template <class T, class HandWrite>
void StreamWrite(benchmark::State& state, const T& record, HandWrite hand_write) {
  // Checked once before any timing; on a mismatch the benchmark ends with an error instead of a
  // meaningless ratio.
  if (!SameBytes(record, hand_write)) return state.SkipWithError("the hand-written form differs from the codec's");
  CDynamicStreamBuf buffer(1024);
  std::uint8_t bytes[2048];
  Compare(
      state,
      [&] {
        // Without this the records of successive runs would pile up one behind another in the
        // buffer.
        buffer.Clear();
        COStream out(buffer);
        converter<T>::instance().Write(out, &record);
        benchmark::DoNotOptimize(buffer.Data());
      },
      [&] {
        benchmark::DoNotOptimize(hand_write(record, bytes));
        // Only the length is returned, so the compiler could otherwise drop the stores into bytes;
        // this makes it assume that memory is read.
        benchmark::ClobberMemory();
      });
}

template <class T, class HandRead>
void StreamRead(benchmark::State& state, const T& record, HandRead hand_read) {
  CDynamicStreamBuf buffer = CodecBytes(record);
  // Hand works on a plain mutable pointer, so it gets its own copy of the codec's bytes, while the
  // codec keeps reading from the stream buffer.
  std::vector<std::uint8_t> bytes(buffer.Data(), buffer.Data() + buffer.Size());
  T check;
  // Proves the hand-written reader on one record before it is timed: it must rebuild a record
  // equal to the one encoded.
  hand_read(bytes.data(), check);
  if (!(check == record)) return state.SkipWithError("the hand-written reader reads another record");
  Compare(
      state,
      [&] {
        // The buffer is filled once and read on every run, so each run opens a new stream to begin
        // at the first byte again.
        CIStream in(buffer);
        T back;
        converter<T>::instance().Read(in, &back);
        benchmark::DoNotOptimize(back);
      },
      [&] {
        // A new record per run, as the vectors are appended to. Both sides build and destroy one,
        // so that cost is in both times and draws the ratio towards 1.
        T back;
        hand_read(bytes.data(), back);
        benchmark::DoNotOptimize(back);
      });
}

void BM_BagItemStreamWrite(benchmark::State& state) { StreamWrite(state, FilledBagItem(), HandWriteBag); }
BENCHMARK(BM_BagItemStreamWrite)->UseManualTime();

void BM_BagItemStreamRead(benchmark::State& state) {
  StreamRead(state, FilledBagItem(), [](std::uint8_t* bytes, UI_Bag_Item_Data& m) { Hand(bytes).Fields<false>(m); });
}
BENCHMARK(BM_BagItemStreamRead)->UseManualTime();

void BM_ScalarRecordStreamWrite(benchmark::State& state) { StreamWrite(state, FilledGrid(), HandWriteGrid); }
BENCHMARK(BM_ScalarRecordStreamWrite)->UseManualTime();

void BM_ScalarRecordStreamRead(benchmark::State& state) {
  StreamRead(state, FilledGrid(), [](std::uint8_t* bytes, AdjacentGridState& g) { Hand(bytes).GridFields<false>(g); });
}
BENCHMARK(BM_ScalarRecordStreamRead)->UseManualTime();

// The same objects built with plain rapidjson calls.
class PlainJson {
 public:
  // The values built here keep their strings and members in this allocator's memory, so it must
  // outlive them.
  explicit PlainJson(rjson::Allocator& a) : a_(a) {}
  rjson::Value Text(const std::string& s) {
    // Passing the allocator makes rapidjson copy the characters, and the explicit size spares a
    // strlen. The member names below are literals, which it merely points to.
    return rjson::Value(s.data(), static_cast<rapidjson::SizeType>(s.size()), a_);
  }
  rjson::Value Of(const UI_Image_Data& image) {
    rjson::Value o(rapidjson::kObjectType);
    o.AddMember("m_bShow", image.m_bShow, a_);
    o.AddMember("m_sResourceID", Text(image.m_sResourceID), a_);
    o.AddMember("m_sTips", Text(image.m_sTips), a_);
    return o;
  }
  rjson::Value Of(const UI_StaticText_Data& text) {
    rjson::Value o(rapidjson::kObjectType);
    o.AddMember("m_bShow", text.m_bShow, a_);
    o.AddMember("m_sText", Text(text.m_sText), a_);
    return o;
  }
  rjson::Value Of(const UI_Button_Data& b) {
    rjson::Value o(rapidjson::kObjectType);
    o.AddMember("m_bEnable", b.m_bEnable, a_).AddMember("m_bShow", b.m_bShow, a_);
    o.AddMember("m_sResourceID", Text(b.m_sResourceID), a_).AddMember("m_sTips", Text(b.m_sTips), a_);
    o.AddMember("m_bNeedCaption", b.m_bNeedCaption, a_).AddMember("m_sCaption", Text(b.m_sCaption), a_);
    return o;
  }
  rjson::Value Of(const std::vector<UI_Image_Data>& images) {
    rjson::Value array(rapidjson::kArrayType);
    // rapidjson moves values rather than copying them: the temporary object is handed over to the
    // array whole.
    for (const UI_Image_Data& image : images) array.PushBack(Of(image), a_);
    return array;
  }
  rjson::Value Of(const UI_Bag_Item_Data& m) {
    rjson::Value o(rapidjson::kObjectType);
    // Where std::int64_t is long, a long long matches none of rapidjson's number constructors
    // exactly and the call would be ambiguous; the cast picks the 64-bit one.
    const auto i64 = [](long long v) { return static_cast<std::int64_t>(v); };
    o.AddMember("m_id", i64(m.m_id), a_).AddMember("m_persist_id", i64(m.m_persist_id.value), a_);
    o.AddMember("m_item_type_id", i64(m.m_item_type_id), a_).AddMember("m_bEquip", m.m_bEquip, a_);
    o.AddMember("m_bShow", m.m_bShow, a_).AddMember("m_nItemType", m.m_nItemType, a_);
    o.AddMember("m_nStaticTextStateHeight", m.m_nStaticTextStateHeight, a_);
    o.AddMember("m_nStaticTextNameHeight", m.m_nStaticTextNameHeight, a_);
    o.AddMember("m_nImageHonourHeight", m.m_nImageHonourHeight, a_);
    o.AddMember("m_nButtonActionHeight", m.m_nButtonActionHeight, a_);
    o.AddMember("m_sTips", Text(m.m_sTips), a_);
    o.AddMember("m_image_state_data", Of(m.m_image_state_data), a_);
    o.AddMember("m_image_item_data", Of(m.m_image_item_data), a_);
    o.AddMember("m_image_group_data", Of(m.m_image_group_data), a_);
    o.AddMember("m_image_honour_data", Of(m.m_image_honour_data), a_);
    o.AddMember("m_statictext_state_data", Of(m.m_statictext_state_data), a_);
    o.AddMember("m_statictext_name_data", Of(m.m_statictext_name_data), a_);
    o.AddMember("m_button_action_data", Of(m.m_button_action_data), a_);
    o.AddMember("m_button_delete_data", Of(m.m_button_delete_data), a_);
    o.AddMember("m_name_font", Text(m.m_name_font), a_);
    o.AddMember("m_bLockedByNobility", m.m_bLockedByNobility, a_).AddMember("m_bLockedByLover", m.m_bLockedByLover, a_);
    o.AddMember("m_bLockedByRank", m.m_bLockedByRank, a_).AddMember("m_bLockedByCareer", m.m_bLockedByCareer, a_);
    o.AddMember("m_bLockedByUpgradeSeat", m.m_bLockedByUpgradeSeat, a_);
    o.AddMember("m_bLockedNoConformHorse", m.m_bLockedNoConformHorse, a_);
    o.AddMember("idx", m.idx, a_).AddMember("m_flag_choose", m.m_flag_choose, a_).AddMember("m_honor", m.m_honor, a_);
    o.AddMember("slot_count", m.slot_count, a_).AddMember("weapon_lev", m.weapon_lev, a_);
    o.AddMember("item_sub_type", m.item_sub_type, a_).AddMember("m_ring_invalid", m.m_ring_invalid, a_);
    o.AddMember("for_luckcard_suit", m.for_luckcard_suit, a_).AddMember("m_from_lucky", m.m_from_lucky, a_);
    o.AddMember("real_precious", m.real_precious, a_).AddMember("m_bIsDismantle", m.m_bIsDismantle, a_);
    o.AddMember("isPet2D", m.isPet2D, a_).AddMember("m_is_coloration", m.m_is_coloration, a_);
    o.AddMember("m_had_coloration", m.m_had_coloration, a_).AddMember("m_ann_best", m.m_ann_best, a_);
    o.AddMember("m_special_background", Text(m.m_special_background), a_);
    o.AddMember("m_preview", m.m_preview, a_).AddMember("m_custom_btn_status", m.m_custom_btn_status, a_);
    return o;
  }
  rjson::Value Of(const AdjacentGridState& g) {
    rjson::Value o(rapidjson::kObjectType);
    o.AddMember("left_up", g.left_up, a_).AddMember("up", g.up, a_).AddMember("right_up", g.right_up, a_);
    o.AddMember("left", g.left, a_).AddMember("right", g.right, a_).AddMember("left_down", g.left_down, a_);
    o.AddMember("down", g.down, a_).AddMember("right_down", g.right_down, a_);
    return o;
  }

 private:
  rjson::Allocator& a_;
};

template <class T>
void JsonWrite(benchmark::State& state, const T& record) {
  {
    rapidjson::Document doc;
    rjson::Value codec;
    rjson::ToJson(codec, record, doc.GetAllocator());
    // rapidjson compares objects by member count and by name, not by position, so a missing, extra
    // or differing member is caught here but another order is not.
    if (!(codec == PlainJson(doc.GetAllocator()).Of(record))) {
      return state.SkipWithError("the plain build differs from the codec's");
    }
  }
  // 64 KiB shared by both sides, which run in turn. Being static, it would also be shared by
  // threads, so these benchmarks can't be registered to run with several.
  static char pool[1 << 16];
  Compare(
      state,
      [&] {
        // A new allocator per run starts again at the front of the pool, so memory doesn't build
        // up from run to run; the heap is needed only if a record's JSON outgrows the pool.
        // Declared before json, it also outlives it.
        rjson::Allocator allocator(pool, sizeof pool);
        rjson::Value json;
        rjson::ToJson(json, record, allocator);
        benchmark::DoNotOptimize(json.MemberCount());
      },
      [&] {
        rjson::Allocator allocator(pool, sizeof pool);
        const rjson::Value json = PlainJson(allocator).Of(record);
        benchmark::DoNotOptimize(json.MemberCount());
      });
}

void BM_BagItemJsonWrite(benchmark::State& state) { JsonWrite(state, FilledBagItem()); }
BENCHMARK(BM_BagItemJsonWrite)->UseManualTime();

void BM_ScalarRecordJsonWrite(benchmark::State& state) { JsonWrite(state, FilledGrid()); }
BENCHMARK(BM_ScalarRecordJsonWrite)->UseManualTime();

// Each record's default instance written once per pass.
void BM_EveryDefaultRecordStreamWrite(benchmark::State& state) {
  _InitZkUIReflection();
  // A deque grows at its end without moving the elements it already holds.
  std::deque<ui_data_tests::Owned> records;
  for (const ui_data_tests::RecordRow& row : ui_data_tests::Catalogue()) {
    // The lookup's result is used at once, so every id in the catalogue must be registered by now,
    // which is why the reflection set-up comes first.
    records.emplace_back(row, oxa::reflection::FindClassById(row.id)->NewInstance());
  }
  CDynamicStreamBuf buffer(1 << 16);
  for (auto _ : state) {
    buffer.Clear();
    COStream out(buffer);
    for (std::size_t i = 0; i < records.size(); ++i) {
      // The loop above added exactly one instance per row, so index i names the same record in
      // both, as long as the catalogue's order stays the same.
      converter_detail::WriteRecord(out, ui_data_tests::Catalogue()[i].id, records[i].get());
    }
    benchmark::DoNotOptimize(buffer.Data());
  }
  // One iteration is a pass over all records, so with 200 records 50 iterations count as 10000
  // items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
  state.counters["records"] = static_cast<double>(records.size());
}
// No UseManualTime here: this loop has no anchor and sets no time of its own, so the library's
// clock applies.
BENCHMARK(BM_EveryDefaultRecordStreamWrite);

}  // namespace
