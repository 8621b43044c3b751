#include "core/variant/variant_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/class.h"
#include "core/variant/variant_getters.h"
#include "core/variant/variant_unknown.h"
#include "corekit/stand_in.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Ptr = std::unique_ptr<variant>;

const std::string kException = "Variant from stream exception.";
const std::string kNotMatched = "Variant from stream fields num not matched.";

Bytes Write(const variant* v, int* result = nullptr) {
  CDynamicStreamBuf buffer(128);
  COStream out(buffer);
  const int r = WriteVariant(out, v);
  if (result != nullptr) *result = r;
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}

// Reads from a copy of exactly these bytes, so that a read past their end
// is a heap overflow the address checker reports.
int Read(const Bytes& bytes, Ptr& out) {
  auto exact = std::make_unique<std::uint8_t[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), exact.get());
  CBorrowedStreamBuf buffer(exact.get(), static_cast<std::uint32_t>(bytes.size()));
  CIStream in(buffer);
  variant* v = reinterpret_cast<variant*>(1);
  const int result = ReadVariant(in, v);
  out.reset(v);
  EXPECT_LE(in.Position(), bytes.size());
  return result;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
Bytes U32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}
Bytes Text(const std::string& s) {
  Bytes b = U32(static_cast<std::uint32_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
  b.push_back(0);
  return b;
}

variant* Compound(std::initializer_list<std::pair<const char*, variant*>> children) {
  variant* node = variant_unknown::Create(VariantKind::Compound);
  for (const auto& [name, child] : children) node->AddChild(child, name);
  return node;
}
variant* Array(std::initializer_list<variant*> children) {
  variant* node = variant_unknown::Create(VariantKind::Array);
  for (variant* child : children) node->AddChild(child, "");
  return node;
}

TEST(VariantStream, BytesOfEveryKind) {
  CDynamicStreamBuf buffer(128);
  buffer.Write("\x01\x02\x03", 0, 3);
  const struct {
    const char* what;
    Ptr v;
    Bytes bytes;
  } cases[] = {
      {"bool", Ptr(variant_impl<0, bool>::Make(true)), {0, 0, 0, 0, 1}},
      {"char", Ptr(new variant_impl<0, char>('A')), {1, 0, 0, 0, 0x41}},
      {"unsigned char", Ptr(new variant_impl<0, unsigned char>(0xFE)), {2, 0, 0, 0, 0xFE}},
      {"short", Ptr(new variant_impl<0, short>(-2)), {3, 0, 0, 0, 0xFE, 0xFF}},
      {"unsigned short", Ptr(new variant_impl<0, unsigned short>(0x1234)), {4, 0, 0, 0, 0x34, 0x12}},
      {"int", Ptr(variant_impl<0, int>::Make(7)), {5, 0, 0, 0, 7, 0, 0, 0}},
      {"unsigned", Ptr(variant_impl<0, unsigned>::Make(0xDEADBEEF)), {6, 0, 0, 0, 0xEF, 0xBE, 0xAD, 0xDE}},
      {"long long",
       Ptr(variant_impl<0, long long>::Make(-2)),
       {7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"unsigned long long",
       Ptr(new variant_impl<0, unsigned long long>(0x0102030405060708ULL)),
       {8, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"float", Ptr(variant_impl<0, float>::Make(1.0f)), {9, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}},
      {"double", Ptr(new variant_impl<0, double>(1.0)), {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"text", Ptr(variant_impl<0, std::string>::Make("hi")), {11, 0, 0, 0, 2, 0, 0, 0, 'h', 'i', 0}},
      {"bytes", Ptr(variant_impl<0, CDynamicStreamBuf>::Make(buffer)), {12, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3}},
      {"array", Ptr(Array({variant_impl<0, int>::Make(1), variant_impl<0, std::string>::Make("")})),
       Cat({U32(14), U32(2), U32(5), U32(1), U32(11), Text("")})},
      {"compound", Ptr(Compound({{"a", variant_impl<0, int>::Make(7)}})), {0x0F, 0,    0, 0, 1, 0, 0, 0, 1, 0, 0,
                                                                           0,    0x61, 0, 5, 0, 0, 0, 7, 0, 0, 0}},
      {"empty compound", Ptr(Compound({})), {0x0F, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    int result = -2;
    const Bytes bytes = Write(c.v.get(), &result);
    EXPECT_EQ(result, 0) << c.what;
    EXPECT_EQ(bytes, c.bytes) << c.what;
    // Reading gives the same kind, and writing that gives the same bytes.
    Ptr back;
    ASSERT_EQ(Read(bytes, back), 0) << c.what;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Kind(), c.v->Kind()) << c.what;
    EXPECT_EQ(Write(back.get()), c.bytes) << c.what;
  }
}

TEST(VariantStream, ValuesWithoutStreamFormFail) {
  int result = 0;
  // A missing variant writes all ones; no reader accepts them.
  EXPECT_EQ(Write(nullptr, &result), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(result, -1);
  Ptr back;
  EXPECT_EQ(Read(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, back), -1);
  EXPECT_EQ(back, nullptr);
  // A raw pointer writes its tag alone.
  int object = 0;
  Ptr pointer(variant_impl<0, void*>::Make(&object));
  EXPECT_EQ(Write(pointer.get(), &result), U32(13));
  EXPECT_EQ(result, -1);
  // So does a scalar kind that holds no value.
  struct Empty final : variant {
    int Kind() const override { return VariantKind::Int; }
    int ByteSize() const override { return 0; }
  } empty;
  EXPECT_EQ(Write(&empty, &result), U32(5));
  EXPECT_EQ(result, -1);
  // Inside a tree the writing goes on after it.
  Ptr tree(Array({variant_impl<0, void*>::Make(&object), variant_impl<0, int>::Make(9)}));
  EXPECT_EQ(Write(tree.get(), &result), Cat({U32(14), U32(2), U32(13), U32(5), U32(9)}));
  EXPECT_EQ(result, 0);
}

TEST(VariantStream, NestedTreeRoundTripsWithNamesAndValues) {
  Ptr tree(Compound({{"id", variant_impl<0, long long>::Make(1234567890123LL)},
                     {"name", variant_impl<0, std::string>::Make("dancer")},
                     {"items", Array({Compound({{"n", variant_impl<0, int>::Make(1)}}),
                                      Compound({{"n", variant_impl<0, int>::Make(2)}})})},
                     {"on", variant_impl<0, bool>::Make(false)}}));
  const Bytes bytes = Write(tree.get());
  Ptr back;
  ASSERT_EQ(Read(bytes, back), 0);
  ASSERT_EQ(back->Count(), 4u);
  std::string text;
  EXPECT_EQ(converter_helper<std::string>::FromVariant(back->ChildByName("name"), &text), 0);
  EXPECT_EQ(text, "dancer");
  const variant* items = back->ChildByName("items");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->Kind(), 14);
  std::string name;
  EXPECT_EQ(items->NameAt(name, 1), 0);
  EXPECT_EQ(name, "1");
  int n = 0;
  EXPECT_EQ(converter_helper<int>::FromVariant(items->ChildAt(1)->ChildByName("n"), &n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Write(back.get()), bytes);
}

TEST(VariantStream, ReadKeepsBitZeroOfABool) {
  Ptr back;
  ASSERT_EQ(Read(Bytes{0, 0, 0, 0, 0xFE}, back), 0);
  bool value = true;
  EXPECT_EQ(converter_helper<bool>::FromVariant(back.get(), &value), 0);
  EXPECT_FALSE(value);
}

TEST(VariantStream, RefusedTagsAndEmptyStreamsFailWithoutAMessage) {
  corekit::LogCapture log;
  for (const Bytes& bytes : {Bytes{}, U32(13), U32(16), U32(0x80000000u)}) {
    Ptr back;
    EXPECT_EQ(Read(bytes, back), -1);
    EXPECT_EQ(back, nullptr);
  }
  EXPECT_TRUE(log.Texts().empty());
}

TEST(VariantStream, EveryTruncationFailsWithinTheBytes) {
  Ptr tree(Compound({{"list", Array({variant_impl<0, std::string>::Make("abc"), variant_impl<0, double>::Make(2.5)})},
                     {"bytes", variant_impl<0, CDynamicStreamBuf>::Make(CDynamicStreamBuf(8))},
                     {"n", variant_impl<0, short>::Make(3)}}));
  const Bytes bytes = Write(tree.get());
  for (std::size_t n = 1; n < bytes.size(); ++n) {
    corekit::LogCapture log;
    Ptr back;
    EXPECT_EQ(Read(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n)), back), -1) << n;
    EXPECT_EQ(back, nullptr) << n;
    // The end of the data is always found by a read that throws.
    const auto texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kException), 1) << n;
  }
}

TEST(VariantStream, FailuresInsideATreeLogAtEveryLevel) {
  {
    // A compound whose count says 3 but whose third child is a raw pointer.
    corekit::LogCapture log;
    const Bytes bytes =
        Cat({U32(15), U32(3), Text("a"), U32(5), U32(1), Text("b"), U32(5), U32(2), Text("c"), U32(13)});
    Ptr back;
    EXPECT_EQ(Read(bytes, back), -1);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{kNotMatched});
  }
  {
    // The data ends inside the last child of a compound nested in an array.
    corekit::LogCapture log;
    Bytes bytes = Cat({U32(14), U32(1), U32(15), U32(1), Text("x"), U32(5), U32(7)});
    bytes.resize(bytes.size() - 2);
    Ptr back;
    EXPECT_EQ(Read(bytes, back), -1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{kException, kNotMatched, kNotMatched}));
  }
  {
    // A text whose terminator is not 0.
    corekit::LogCapture log;
    Ptr back;
    EXPECT_EQ(Read(Cat({U32(11), U32(1), Bytes{'a', 'b'}}), back), -1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"invalid string", kException}));
  }
}

TEST(VariantStream, HugeChildCountsStopAtTheFirstFailedChild) {
  {
    // 2^31 - 1 children announced, one present: one exception, one count
    // line, instead of a failed read for every announced child.
    corekit::LogCapture log;
    Ptr back;
    EXPECT_EQ(Read(Cat({U32(14), U32(0x7FFFFFFF), U32(5), U32(1)}), back), -1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{kException, kNotMatched}));
  }
  {
    // A count with the top bit set reads no child and is not matched.
    corekit::LogCapture log;
    Ptr back;
    EXPECT_EQ(Read(Cat({U32(15), U32(0xFFFFFFFF), Text("a"), U32(5), U32(1)}), back), -1);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{kNotMatched});
  }
}

TEST(VariantStream, NestingDeeperThanTheLimitIsRefused) {
  const auto nested = [](int depth) {
    Bytes bytes;
    for (int i = 0; i < depth; ++i) bytes = Cat({bytes, U32(14), U32(1)});
    return Cat({bytes, U32(5), U32(42)});
  };
  Ptr back;
  EXPECT_EQ(Read(nested(kMaxVariantDepth), back), 0);
  corekit::LogCapture log;
  EXPECT_EQ(Read(nested(kMaxVariantDepth + 1), back), -1);
  EXPECT_EQ(back, nullptr);
  const auto texts = log.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), kException), 0);
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(kMaxVariantDepth));
}

TEST(VariantClone, CopiesTakeTheShapeOfTheStreamForm) {
  oxa::reflection::Class cls("CloneShape", nullptr, 4, nullptr, nullptr, nullptr, oxa::reflection::ClassId(9500, 10));
  // A node shaped after a class comes back as a free compound.
  Ptr shaped(variant_unknown::CreateForClass(&cls));
  Ptr copy(shaped->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetClass(), nullptr);
  EXPECT_EQ(copy->Kind(), 15);
  EXPECT_EQ(copy->AddChild(variant_impl<0, int>::Make(1), "free"), 0);

  Ptr tree(Compound({{"t", variant_impl<0, std::string>::Make("x")}, {"n", variant_impl<0, int>::Make(5)}}));
  copy.reset(tree->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Write(copy.get()), Write(tree.get()));
  // Nothing is shared.
  static_cast<std::string*>(copy->ChildAt(0)->ValuePtr())->assign("changed");
  std::string text;
  converter_helper<std::string>::FromVariant(tree->ChildAt(0), &text);
  EXPECT_EQ(text, "x");

  // A raw pointer or a null child anywhere makes the copy fail.
  int object = 0;
  Ptr with_pointer(Compound({{"deep", Array({variant_impl<0, int>::Make(1), variant_impl<0, void*>::Make(&object)})}}));
  EXPECT_EQ(with_pointer->Clone(), nullptr);
  Ptr with_null(Array({nullptr}));
  EXPECT_EQ(with_null->Clone(), nullptr);
}

}  // namespace
