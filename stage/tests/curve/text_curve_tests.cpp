// Curves whose values are texts: never blended, the surrounding texts
// joined instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/curve/curve_serializer.h"

namespace KOV_CLIENT {
namespace {

// The type and the nodes go into the text unescaped, so a caller wanting markup characters inside
// a value has to pass entities such as &lt; itself.
std::string Curve(const char* type, const std::string& nodes) {
  return std::string("<PropertySequence InterpretationType=\"") + type + "\">" + nodes + "</PropertySequence>";
}

// Neither node has handles, so the same two nodes serve the Point, Line and Bezier cases; read as
// a Bezier curve their handles are empty texts at frame 0.
const std::string kAB = "<PropertyNode Frame=\"0\" Value=\"a\" /><PropertyNode Frame=\"10\" Value=\"b\" />";

// The frame starts at -1, which is no frame of these curves, so a -1 afterwards shows that
// Calculate left the output alone.
struct At {
  std::string value;
  float frame = -1;
};

// Repeated calls act on the same curve object, so an earlier evaluation can influence a later one.
// EXPECT is used because the ASSERT macros return without a value and don't compile in a function
// that returns one.
At Evaluate(CalculatorT<std::string>& curve, float f) {
  At at;
  EXPECT_TRUE(curve.Calculate(f, &at.value, &at.frame)) << f;
  return at;
}

TEST(TextCurve, StepLineAndBezier) {
  const NormalCurvSerializer<std::string> serializer;
  auto step = serializer.ReadText(Curve("POINT", kAB).c_str());
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(Evaluate(*step, 5).value, "a");
  // A step reports the frame of the node it took, 0, and not the frame asked for.
  EXPECT_EQ(Evaluate(*step, 5).frame, 0);
  // 9.999995 is about 0.000005 short of 10, inside the tolerance of 0.00001, so the node at 10
  // counts as reached.
  EXPECT_EQ(Evaluate(*step, 9.999995f).value, "b");
  // Before the first node and after the last one the nearest end node holds.
  EXPECT_EQ(Evaluate(*step, -3).value, "a");
  EXPECT_EQ(Evaluate(*step, 20).value, "b");

  // Line: the later node's text, then the earlier's.
  auto line = serializer.ReadText(Curve("line", kAB).c_str());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Evaluate(*line, 5).value, "ba");
  // Inside a segment the frame given back is the one asked for, unlike the step's.
  EXPECT_EQ(Evaluate(*line, 5).frame, 5);
  // On the last node there is no segment left to join, so its text stands alone.
  EXPECT_EQ(Evaluate(*line, 10).value, "b");

  // Bezier: P0, P3, P2, P1 joined.
  auto bezier = serializer.ReadText(Curve("BEZIER",
                                          "<PropertyNode Frame=\"0\" Value=\"a\"><NextNode Frame=\"3\" Value=\"n\" />"
                                          "</PropertyNode><PropertyNode Frame=\"10\" Value=\"b\">"
                                          "<PreNode Frame=\"7\" Value=\"p\" /></PropertyNode>")
                                        .c_str());
  ASSERT_NE(bezier, nullptr);
  // At frame 5 the order is a (first node), b (second node), p (the second node's PreNode), n (the
  // first node's NextNode).
  EXPECT_EQ(Evaluate(*bezier, 5).value, "abpn");
  EXPECT_EQ(Evaluate(*bezier, 5).frame, 5);
  // Index -1 asks for the whole value instead of one component, and must agree with Calculate.
  EXPECT_STREQ(bezier->GetValueText(-1, 5), "abpn");

  // One node: its text everywhere.
  auto one = serializer.ReadText(Curve("BEZIER", "<PropertyNode Frame=\"4\" Value=\"only\" />").c_str());
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(Evaluate(*one, -9).value, "only");
  EXPECT_EQ(Evaluate(*one, 99).value, "only");

  // Letter case is ignored in a type name, but an unknown name yields no curve at all, not a
  // default type.
  EXPECT_EQ(serializer.ReadText(Curve("Linear", kAB).c_str()), nullptr);
}

TEST(TextCurve, TheFallbackGivesTheNodesTextThenTheLastFound) {
  // A handle frame at the end of float's range leaves no parameter to find.
  auto bezier = NormalCurvSerializer<std::string>().ReadText(
      Curve("BEZIER",
            "<PropertyNode Frame=\"0\" Value=\"a\"><NextNode Frame=\"3.4e38\" /></PropertyNode>"
            "<PropertyNode Frame=\"10\" Value=\"b\" />")
          .c_str());
  ASSERT_NE(bezier, nullptr);
  // The order of these calls matters. Nothing has been found yet, so the text of the segment's
  // first node, a, is given and the frame stays unwritten. The call at 10 then finds b, and the
  // next call at 5 fails to find a parameter again but now gives b, the last text found.
  EXPECT_EQ(Evaluate(*bezier, 5).value, "a");
  EXPECT_EQ(Evaluate(*bezier, 5).frame, -1);
  EXPECT_EQ(Evaluate(*bezier, 10).value, "b");
  EXPECT_EQ(Evaluate(*bezier, 5).value, "b");
}

TEST(TextCurve, FramesOptimizeAndTheWrittenForm) {
  const NormalCurvSerializer<std::string> serializer;
  auto same =
      serializer.ReadText(Curve("POINT",
                                "<PropertyNode Frame=\"0\" Value=\"x\" /><PropertyNode Frame=\"4\" Value=\"x\" />"
                                "<PropertyNode Frame=\"4\" Value=\"x\" />")
                              .c_str());
  ASSERT_NE(same, nullptr);
  int count = 0;
  // Without a buffer the call returns 0 and only reports how many frames there are. Both nodes at
  // frame 4 are counted, so equal frames aren't merged on reading.
  EXPECT_EQ(same->GetFrames(-1, nullptr, &count), 0);
  EXPECT_EQ(count, 3);
  same->Optimize();
  same->GetFrames(-1, nullptr, &count);
  // All three nodes hold x, so a single node gives the same text at every frame.
  EXPECT_EQ(count, 1);

  auto differ = serializer.ReadText(Curve("LINE", kAB).c_str());
  differ->Optimize();
  differ->GetFrames(-1, nullptr, &count);
  // Texts a and b differ, so dropping either node would change the curve.
  EXPECT_EQ(count, 2);

  // A Bezier curve is straight when both handles hold the Line text.
  auto straight =
      serializer.ReadText(Curve("BEZIER",
                                "<PropertyNode Frame=\"0\" Value=\"a\"><NextNode Value=\"ba\" /></PropertyNode>"
                                "<PropertyNode Frame=\"10\" Value=\"b\"><PreNode Value=\"ba\" /></PropertyNode>")
                              .c_str());
  ASSERT_NE(straight, nullptr);
  straight->Optimize();
  // For a and b the Line text is ba, later text first. Both handles hold it, so the curve may
  // become a Line.
  EXPECT_EQ(straight->GetInterpretationType(-1), kCurvLine);
  auto bent = serializer.ReadText(Curve("BEZIER", kAB).c_str());
  bent->Optimize();
  // The handles of kAB are empty, not ba, so the type has to stay Bezier.
  EXPECT_EQ(bent->GetInterpretationType(-1), kCurvBezier);
  // Handles that the source text didn't have are written out all the same, with frame 0 and an
  // empty value.
  EXPECT_EQ(serializer.WriteText(bent->CreateCurvData().get()),
            "<PropertySequence InterpretationType=\"BEZIER\">"
            "<PropertyNode Frame=\"0.000000\" Value=\"a\"><PreNode Frame=\"0.000000\" Value=\"\" />"
            "<NextNode Frame=\"0.000000\" Value=\"\" /></PropertyNode>"
            "<PropertyNode Frame=\"10.000000\" Value=\"b\"><PreNode Frame=\"0.000000\" Value=\"\" />"
            "<NextNode Frame=\"0.000000\" Value=\"\" /></PropertyNode></PropertySequence>");

  // Texts stand verbatim, markup characters and all.
  auto marked = serializer.ReadText(Curve("POINT", "<PropertyNode Frame=\"0\" Value=\"&lt;a&amp;b&quot;\" />").c_str());
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(Evaluate(*marked, 0).value, "<a&b\"");
  // The value now holds raw markup characters, so WriteText has to escape them again for this
  // second read to give the same text.
  auto back = serializer.ReadText(serializer.WriteText(marked->CreateCurvData().get()).c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Evaluate(*back, 0).value, "<a&b\"");
}

// Every case reads its curve text afresh and evaluates it once, so that no
// walk carries over from another frame. On a segment's first node a Line
// curve is in the segment already: it joins the texts.
TEST(TextCurve, EvaluationTable) {
  // The handles have frames but no values, so the joined text is a, b and two empty texts: ab.
  // Their frames still shape the curve's course in time.
  const std::string bezier_ab =
      "<PropertyNode Frame=\"0\" Value=\"a\"><NextNode Frame=\"3\" /></PropertyNode>"
      "<PropertyNode Frame=\"10\" Value=\"b\"><PreNode Frame=\"7\" /></PropertyNode>";
  // Where two nodes share a frame, the later one in the list wins: y at 5. Just before, at 4.9,
  // the step still holds a.
  const std::string same_frame =
      "<PropertyNode Frame=\"0\" Value=\"a\" /><PropertyNode Frame=\"5\" Value=\"x\" />"
      "<PropertyNode Frame=\"5\" Value=\"y\" />";
  const struct {
    const char* type;
    const std::string& nodes;
    float frame;
    const char* text;
    float out_frame;  // -1: not written
  } cases[] = {
      {"POINT", kAB, 5, "a", 0},        {"Point", kAB, 9.999995f, "b", 10}, {"point", kAB, -3, "a", 0},
      {"POINT", kAB, 20, "b", 10},      {"LINE", kAB, 5, "ba", 5},          {"line", kAB, 10, "b", 10},
      {"Line", kAB, 0, "ba", 0},        {"BEZIER", bezier_ab, 5, "ab", 5},  {"bezier", bezier_ab, 10, "b", 10},
      {"POINT", same_frame, 5, "y", 5}, {"LINE", same_frame, 5, "y", 5},    {"POINT", same_frame, 4.9f, "a", 0},
  };
  for (const auto& c : cases) {
    // The trace adds type and frame to a failure message, since the checks below don't print which
    // case they belong to.
    SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.frame));
    auto curve = NormalCurvSerializer<std::string>().ReadText(Curve(c.type, c.nodes).c_str());
    ASSERT_NE(curve, nullptr);
    At at;
    ASSERT_TRUE(curve->Calculate(c.frame, &at.value, &at.frame));
    EXPECT_EQ(at.value, c.text);
    EXPECT_EQ(at.frame, c.out_frame);
  }
  // The whole name must match: a longer word, an empty one and a trailing blank are all refused.
  for (const char* unknown : {"Linear", "", "Points", "BEZIER "}) {
    EXPECT_EQ(NormalCurvSerializer<std::string>().ReadText(Curve(unknown, kAB).c_str()), nullptr) << unknown;
  }
  // A known type without nodes is still a curve; it merely has no value to give, hence the null
  // text.
  auto none = NormalCurvSerializer<std::string>().ReadText(Curve("POINT", "").c_str());
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetValueText(-1, 0), nullptr);
}

// The nodes are listed as 8, 0, 4 on purpose: reading has to put them in frame order and keep each
// node's handles with it.
TEST(TextCurve, TheFrameCapacityProtocolAndABezierWrittenAndReadBack) {
  const NormalCurvSerializer<std::string> serializer;
  auto three = serializer.ReadText(
      Curve("BEZIER",
            "<PropertyNode Frame=\"8\" Value=\"c\"><PreNode Frame=\"7\" Value=\"p8\" /></PropertyNode>"
            "<PropertyNode Frame=\"0\" Value=\"a\"><NextNode Frame=\"1.5\" Value=\"n0\" /></PropertyNode>"
            "<PropertyNode Frame=\"4\" Value=\"b\"><PreNode Frame=\"3\" Value=\"p4\" />"
            "<NextNode Frame=\"5\" Value=\"n4\" /></PropertyNode>")
          .c_str());
  ASSERT_NE(three, nullptr);
  float frames[3] = {-1, -1, -1};
  // On entry count is the buffer's capacity, on return the number of frames. Two places are too
  // few for three, so nothing is written and count becomes 3, which makes the same call succeed
  // the second time.
  int count = 2;
  EXPECT_EQ(three->GetFrames(-1, frames, &count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(frames[0], -1);
  EXPECT_EQ(three->GetFrames(-1, frames, &count), 3);
  EXPECT_EQ(std::vector<float>(frames, frames + 3), (std::vector<float>{0, 4, 8}));
  count = 3;
  // The capacity is enough here, so the 0 comes from the index: a text has no component 0.
  EXPECT_EQ(three->GetFrames(0, frames, &count), 0);

  const std::string text = serializer.WriteText(three->CreateCurvData().get());
  EXPECT_NE(text.find("InterpretationType=\"BEZIER\""), std::string::npos);
  EXPECT_NE(text.find("<PropertyNode Frame=\"4.000000\" Value=\"b\"><PreNode Frame=\"3.000000\" Value=\"p4\" />"
                      "<NextNode Frame=\"5.000000\" Value=\"n4\" /></PropertyNode>"),
            std::string::npos)
      << text;
  auto back = serializer.ReadText(text.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetInterpretationType(-1), kCurvBezier);
  // Writing the curve that was read back must give the identical text, so a load and save cycle
  // changes nothing.
  EXPECT_EQ(serializer.WriteText(back->CreateCurvData().get()), text);
}

}  // namespace
}  // namespace KOV_CLIENT
