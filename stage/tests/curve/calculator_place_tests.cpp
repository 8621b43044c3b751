/*
 * Checks where CalculatorSlot puts the calculator a serializer reads: in the slot's own bytes, or
 * on the heap when it cannot go there. Small helpers build the curve XML, a serializer reads it
 * into a slot, and the tests then look at InRoom, the calculator's address and its computed
 * values. The tests also cover reading into a slot that is already filled, and emptying one.
 */
#include "stage/curve/calculator_place.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stage/curve/composite_serializer.h"
#include "stage/curve/curve_serializer.h"

namespace KOV_CLIENT {
namespace {

std::string Sequence(const char* type, const std::string& nodes) {
  return std::string("<PropertySequence InterpretationType=\"") + type + "\">" + nodes + "</PropertySequence>";
}
// The frame goes through std::to_string and so has six decimals, while the value is put in as
// given: Key(10, "3") writes Frame="10.000000" Value="3". Nothing is escaped, so values must not
// hold quotes or markup.
std::string Key(float frame, const std::string& value) {
  return "<PropertyNode Frame=\"" + std::to_string(frame) + "\" Value=\"" + value + "\" />";
}
// Both handles sit on the key's own frame and value, so the curve between two such keys runs
// straight from one to the other.
std::string BezierKey(float frame, float value) {
  const std::string f = std::to_string(frame), v = std::to_string(value);
  return "<PropertyNode Frame=\"" + f + "\" Value=\"" + v + "\"><PreNode Frame=\"" + f + "\" Value=\"" + v +
         "\"/><NextNode Frame=\"" + f + "\" Value=\"" + v + "\"/></PropertyNode>";
}
// Rises from 1 at frame 0 to 3 at frame 10, so frame 5 gives 2.
std::string FloatLine() { return Sequence("LINE", Key(0, "1") + Key(10, "3")); }

// Whether calculator lies inside slot's own bytes.
template <class Slot>
bool Inside(const Slot& slot, const ICalculator* calculator) {
  const auto* begin = reinterpret_cast<const unsigned char*>(&slot);
  const auto* at = reinterpret_cast<const unsigned char*>(calculator);
  // The range is half open: the slot's first byte counts as inside, the byte just past its end
  // does not.
  return at >= begin && at < begin + sizeof(Slot);
}

// Each kind a serializer reads fits the room it names, and evaluates there
// as the calculator read onto the heap does.
template <class S, class T>
void ExpectReadInPlace(const std::string& text, float frame) {
  // The room is the size the serializer itself declares, so a calculator that outgrows
  // kCalculatorBytes fails the InRoom check below.
  CalculatorSlot<T, S::kCalculatorBytes> slot;
  ASSERT_NE(slot.Read(S(), text.c_str()), nullptr) << text;
  EXPECT_TRUE(slot.InRoom()) << text;
  EXPECT_TRUE(Inside(slot, slot.get())) << text;
  const std::unique_ptr<CalculatorT<T>> heap = S().ReadText(text.c_str());
  ASSERT_NE(heap, nullptr);
  // Comparing the values as text lets one helper serve floats, strings, matrices, colors and
  // vectors alike.
  EXPECT_STREQ(slot.get()->GetValueText(-1, frame), heap->GetValueText(-1, frame)) << text;
}

TEST(CalculatorSlot, EveryKindOfTheSerializersIsMadeInsideTheSlot) {
  ExpectReadInPlace<NormalCurvSerializer<float>, float>(Sequence("POINT", Key(0, "1") + Key(10, "3")), 5);
  ExpectReadInPlace<NormalCurvSerializer<float>, float>(FloatLine(), 5);
  ExpectReadInPlace<NormalCurvSerializer<float>, float>(Sequence("BEZIER", BezierKey(0, 1) + BezierKey(10, 3)), 5);
  ExpectReadInPlace<NormalCurvSerializer<std::string>, std::string>(Sequence("BEZIER", Key(0, "a") + Key(10, "b")), 5);
  ExpectReadInPlace<NormalCurvSerializer<KOVMat4>, KOVMat4>(
      Sequence("BEZIER", Key(0, "{1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1}") + Key(10, "{2,0,0,0,0,2,0,0,0,0,2,0,0,0,0,2}")),
      5);
  // A line from 0 to 1, used for each of the color's four parts and again as the sequence that
  // follows the path in the percent curve.
  const std::string channel = Sequence("LINE", Key(0, "0") + Key(10, "1"));
  ExpectReadInPlace<CompositeCurvSerializer<KOVColor>, KOVColor>(
      Sequence("BEZIER", channel + channel + channel + channel), 5);
  const std::string path = Sequence("LINE", Key(0, "{0,0,0}") + Key(0, "{10,0,0}"));
  ExpectReadInPlace<PercentCompositeCurvSerializer<KOVVec3>, KOVVec3>(Sequence("BEZIER", path + channel), 5);
}

TEST(CalculatorSlot, ANewReadEndsTheCalculatorHeldAndATextOfNoCurveLeavesNone) {
  CalculatorSlot<float, NormalCurvSerializer<float>::kCalculatorBytes> slot;
  ASSERT_NE(slot.Read(NormalCurvSerializer<float>(), FloatLine().c_str()), nullptr);
  // Reads over the LINE calculator without a reset; the type checked next can only be POINT if the
  // new one took its place.
  ASSERT_NE(slot.Read(NormalCurvSerializer<float>(), Sequence("POINT", Key(0, "7")).c_str()), nullptr);
  EXPECT_EQ(slot.get()->GetInterpretationType(-1), kCurvPoint);
  // A failed read does not keep the previous calculator: the POINT curve is gone as well.
  EXPECT_EQ(slot.Read(NormalCurvSerializer<float>(), "<Other/>"), nullptr);
  EXPECT_EQ(slot.get(), nullptr);
  // InRoom is false for an empty slot as well as for a calculator on the heap; get() tells the two
  // apart.
  EXPECT_FALSE(slot.InRoom());
}

// A serializer that only reads onto the heap, and a room too small for the
// kind read: both leave the calculator on the heap, deleted as it was made.
class HeapOnlySerializer final : public ICurvSerializer<float> {
 public:
  using ICurvSerializer<float>::ReadText;
  // This override alone would hide the base's other ReadText overloads, so the using declaration
  // above keeps them visible.
  std::unique_ptr<CalculatorT<float>> ReadText(const char* text) const override {
    return NormalCurvSerializer<float>().ReadText(text);
  }
  std::string WriteText(const CurvData*) const override { return {}; }
};

TEST(CalculatorSlot, ACalculatorWithoutRoomStaysOnTheHeap) {
  CalculatorSlot<float, 64> heap_only;
  ASSERT_NE(heap_only.Read(HeapOnlySerializer(), FloatLine().c_str()), nullptr);
  EXPECT_FALSE(heap_only.InRoom());
  EXPECT_FALSE(Inside(heap_only, heap_only.get()));
  // This serializer can build in place, as the first test shows, so here it is the eight bytes of
  // room that send the calculator to the heap.
  CalculatorSlot<float, 8> small;
  ASSERT_NE(small.Read(NormalCurvSerializer<float>(), FloatLine().c_str()), nullptr);
  EXPECT_FALSE(small.InRoom());
  float value = 0;
  EXPECT_TRUE(small.get()->Calculate(5, &value, nullptr));
  // Halfway between the keys: 1 + (3 - 1) * 5 / 10 = 2, so the calculator works the same outside
  // the slot.
  EXPECT_EQ(value, 2.0f);
  heap_only.reset();
  EXPECT_EQ(heap_only.get(), nullptr);
}

}  // namespace
}  // namespace KOV_CLIENT
