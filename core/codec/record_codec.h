#pragma once
// The typed layer of reflected records (see converter_helper). Every form of
// a record goes through the class record registered under its class id
// (FindClassOf: looked up until found, then kept), in the one field order:
// the class's own fields in registration order, then each base's up the
// chain. A class that is not registered writes and reads nothing, so a
// writer and a reader that disagree on registration fall out of step
// silently. SuperClassError passes after the fields before the unresolvable
// base were handled.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/codec/container_codecs.h"
#include "core/reflection/class.h"
#include "core/stream/stream.h"
#include "core/variant/variant_getters.h"
#include "core/variant/variant_views.h"

class converter_base;

namespace converter_detail {

// Each field by its codec, no count, name or tag: the reader must know the
// type. A read that fails throws stream_error at once; the fields already
// read keep their values.
void WriteRecord(COStream& out, oxa::reflection::Class* cls, const void* record);
void ReadRecord(CIStream& in, oxa::reflection::Class* cls, void* record);
// Fills the fields by position from v's children, never by name: -1 when v
// is null, 1 when the class (cls) is not registered, else the first non-zero
// result of a field (the fields before it stay filled), else 0. Children
// beyond the fields are ignored; fields beyond the children keep their
// values.
int FillRecord(const variant* v, oxa::reflection::Class* cls, void* record);

// The same by class id, looked up on every call.
inline void WriteRecord(COStream& out, int class_id, const void* record) {
  WriteRecord(out, oxa::reflection::FindClassById(class_id), record);
}
inline void ReadRecord(CIStream& in, int class_id, void* record) {
  ReadRecord(in, oxa::reflection::FindClassById(class_id), record);
}
inline int FillRecord(const variant* v, int class_id, void* record) {
  return FillRecord(v, oxa::reflection::FindClassById(class_id), record);
}

// The stream form of a class chain flattened once the chain resolves: the
// same bytes as the walk, with the fields of walked member records in their
// place (Field::IsWalkedRecord), adjacent fields whose stream form is their
// memory form (packed numbers; bools) copied in one piece, and texts written
// by the stream itself: only the other fields go through their codecs. A
// stream that ends inside a run is read field by field, so that the fields
// before the end keep their new values as in the walk. It stands for the
// descriptions as they are when it is built: they are complete once declared.
class RecordPlan {
 public:
  // The plan of cls's chain; null while a base, or the class of a walked
  // member record, is not registered.
  static std::unique_ptr<RecordPlan> Build(oxa::reflection::Class& cls);

  void Write(COStream& out, const void* record) const;
  void Read(CIStream& in, void* record) const;
  // The record's one run when its whole form is one (for containers, which
  // then copy elements without a step each), else a run of size 0.
  const MemoryRun& WholeRun() const { return whole_run_; }

 private:
  // The field a step begins with, chosen once per field when the plan is built.
  enum class Kind : std::uint8_t {
    kNone,    // none: the step is its run
    kString,  // a std::string
    kText,    // a char[text_size]
    kCodec,   // a field through its codec
  };
  // One field in its own form, then the run of packed fields that follows
  // it in both the stream and the record (the run may be empty), so that a
  // record of mixed fields takes about one step per field that is not packed.
  struct Step {
    Kind kind;
    std::uint32_t offset;
    std::uint32_t text_size;
    const converter_base* codec;
    std::uint32_t run_offset;
    std::uint32_t run_size;
    std::uint32_t first_field;  // the run's fields in fields_
    std::uint32_t field_count;
    std::uint32_t first_bool;  // the run's bools in bools_, whose read keeps bit 0 of their bytes
    std::uint32_t bool_count;
  };
  struct RunField {
    std::uint32_t offset;
    const converter_base* codec;
  };

  // Adds cls's chain, its object at base within the record; false when a
  // class is missing.
  bool Add(oxa::reflection::Class& cls, std::uint32_t base);
  void AddToRun(const oxa::reflection::Field& field, std::uint32_t offset, std::uint32_t size, bool is_bool);
  void ReadRun(CIStream& in, const Step& step, std::uint8_t* base) const;
  // The fields of a run one by one, for a stream that ends inside it.
  void ReadFieldByField(CIStream& in, const Step& step, std::uint8_t* base) const;

  std::vector<Step> steps_;
  std::vector<RunField> fields_;
  std::vector<std::uint32_t> bools_;  // offsets
  MemoryRun whole_run_;
};

// T's plan, built once T's class and its bases are registered, then kept;
// null until then.
template <oxa::reflection::ReflectedType T>
const RecordPlan* PlanOf() {
  static std::atomic<const RecordPlan*> kept{nullptr};
  const RecordPlan* plan = kept.load(std::memory_order_acquire);
  if (plan != nullptr) return plan;
  oxa::reflection::Class* cls = oxa::reflection::FindClassOf<T>();
  if (cls == nullptr) return nullptr;
  std::unique_ptr<RecordPlan> built = RecordPlan::Build(*cls);
  if (built == nullptr) return nullptr;
  const RecordPlan* expected = nullptr;
  if (kept.compare_exchange_strong(expected, built.get(), std::memory_order_acq_rel)) return built.release();
  return expected;  // another thread's plan won
}

}  // namespace converter_detail

template <oxa::reflection::ReflectedType T>
struct converter_helper<T> {
  static constexpr bool kFundamental = false;
  static constexpr bool kWalked = true;
  static constexpr std::uint32_t kMinSize = 0;  // a class without fields takes none
  // Through T's plan once there is one; the walk meanwhile (nothing without
  // a class, SuperClassError for a base not registered).
  static void Write(COStream& out, const T& record) {
    if (const converter_detail::RecordPlan* plan = converter_detail::PlanOf<T>()) {
      plan->Write(out, &record);
    } else {
      converter_detail::WriteRecord(out, oxa::reflection::FindClassOf<T>(), &record);
    }
  }
  static void Read(CIStream& in, T& record) {
    if (const converter_detail::RecordPlan* plan = converter_detail::PlanOf<T>()) {
      plan->Read(in, &record);
    } else {
      converter_detail::ReadRecord(in, oxa::reflection::FindClassOf<T>(), &record);
    }
  }
  // T's run when its whole form is one piece of its bytes (see RecordPlan).
  static converter_detail::MemoryRun MemoryRun() {
    const converter_detail::RecordPlan* plan = converter_detail::PlanOf<T>();
    return plan != nullptr ? plan->WholeRun() : converter_detail::MemoryRun{};
  }
  // A compound of the fields' new variants, or of their values.
  static variant* NewVariant() { return new variant_impl<0, T>(); }
  static variant* MakeVariant(const T& record) { return new variant_impl<0, T>(&record); }
  static int FromVariant(const variant* v, T* out) {
    return converter_detail::FillRecord(v, oxa::reflection::FindClassOf<T>(), out);
  }
};
